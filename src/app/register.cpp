#include "app/register.h"

#include "ai/register.h"
#include "app/game_systems.h"
#include "buildings/register.h"
#include "combat/register.h"
#include "core/register.h"
#include "data/register.h"
#include "engine/scene/registry.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/fight/track_position.h"
#include "hud/head_talk.h"
#include "hud/register.h"
#include "items/register.h"
#include "lan/lobby/register.h"
#include "lan/register.h"
#include "online/register.h"
#include "player/register.h"
#include "presentation/register.h"
#include "story/register.h"
#include "ui/register.h"
#include "windows/register.h"
#include "world/register.h"

void RegisterGame(engine::Registry& registry) {
    RegisterCore(registry);
    RegisterData(registry);
    RegisterPresentation(registry);
    RegisterUI(registry);
    RegisterCombat(registry);
    RegisterWorld(registry);
    RegisterItems(registry);
    RegisterPlayer(registry);
    RegisterHUD(registry);
    RegisterAI(registry);
    RegisterStory(registry);
    RegisterBuildings(registry);
    RegisterGameWindows(registry);
    RegisterOnline(registry);
    RegisterLan(registry);
    RegisterLanLobby(registry);
    // A speech bubble climbs over the names as they are drawn: after the camera has moved and every play screen has
    // put the names in their places, which the steps registered above do.
    registry.AddStep(engine::Phase::Cameras, &CUIHeadTalk::ClimbOverPlacedNames);
    // The task's pin keeps off the bubbles where they have come to stand, however they moved in the frame.
    registry.AddStep(engine::Phase::Cameras, &CUI_Game_TrackPosition::PlaceAfterTheWords);
    // The numbers of blows that come to rest keep clear of the names, bars and bubbles where these now stand.
    registry.AddStep(engine::Phase::Cameras, &CUIFightFlyText::PlaceThoseComingToRest);
    CGameSystem::SetSystemList(GameSystemList());
}
