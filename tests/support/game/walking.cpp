#include "support/game/walking.h"

#include "ai/ai_fsm.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "story/fsm/fsm_part.h"
#include "support/game/game_test.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

void WalkWithKeys(Game& game, const engine::Node& walker, engine::Vec2 v2To, const sKeyWalk& walk) {
    for (const bool bAlongX : {walk.bAcrossFirst, !walk.bAcrossFirst}) {
        const auto gap = [&] { return bAlongX ? v2To.x - walker.Position().x : v2To.y - walker.Position().y; };
        const float fGap = gap();
        if (std::abs(fGap) < walk.fReach) continue;
        using engine::Key;
        const Key key = bAlongX ? (fGap > 0 ? Key::D : Key::A) : (fGap > 0 ? Key::W : Key::S);
        game.Hold(key);
        game.StepUntil(
            [&] {
                const float fLeft = gap();
                return std::abs(fLeft) < walk.fReach || (fLeft > 0) != (fGap > 0) || (walk.stop && walk.stop());
            },
            8);
        game.Release(key);
    }
}

void StrikeWithStick(Game& game, const engine::Node& striker, const engine::Node& target, float fChargeSeconds) {
    const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
    engine::Vec2 v2Aim =
        game.PositionOf(const_cast<engine::Node&>(target)) - game.PositionOf(const_cast<engine::Node&>(striker));
    v2Aim = glm::length(v2Aim) > 0 ? glm::normalize(v2Aim) * 60.0f : engine::Vec2{60, 0};
    game.PressPointer(v2Stick);
    game.MovePointer(v2Stick + v2Aim * 0.5f);
    game.MovePointer(v2Stick + v2Aim);
    game.Pass(fChargeSeconds);
    game.ReleasePointer();
    game.Pass(0.5f);
}

void TravelTo(Game& game, int nSceneID) {
    Systems().sceneSystem->LoadScene(nSceneID, 0, true, false, eLoadingColor::Black);
    game.StepUntil([nSceneID] {
        return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == nSceneID &&
               !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
    });
}

namespace {

constexpr engine::Vec2 kSignpost{17.2f, 9.9f};

engine::Node& PinOf(int nSceneID) {
    for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points()) {
        if (pPin->nSceneID == nSceneID && pPin->GetNode().IsActiveInHierarchy()) return pPin->GetNode();
    }
    throw std::runtime_error("the map does not show that place");
}

}  // namespace

void TravelByMap(Game& game, int nSceneID) {
    WalkWithKeys(game, CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(), kSignpost, {.fReach = 0.15f});
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMap); }, 2);
    game.Pass(0.5f);
    game.Click(PinOf(nSceneID));
    game.Step(2);
    game.Click(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation) ? "UI_Game_GoOutMapInformation/Bt_Go"
                                                                 : "UI_Game_GoOutMapDesc/Bt_Go");
    game.Step(2);
    if (IsWndVisible(eUIWnd::UI_Game_GoOutTeamate)) game.Click("UI_Game_GoOutTeamate/Bt_Go");
    game.StepUntil([nSceneID] { return IsPlayingIn(nSceneID); }, 15);
}

bool IsPlayingIn(int nSceneID) {
    return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == nSceneID &&
           !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
}

std::multiset<int> LivingCreatureKinds() {
    std::multiset<int> setKind;
    for (CAIFSM* pMachine : engine::Scenes::FindAll<CAIFSM>()) {
        const CEntity* pEntity = pMachine->GetNode().Get<CEntity>();
        if (!pEntity || !pMachine->GetNode().IsActiveInHierarchy() || !pMachine->GetCurState()) continue;
        if (pEntity->fightObj && !pEntity->fightObj->IsDead()) setKind.insert(pEntity->nConfigID);
    }
    return setKind;
}

int StoryStateOf(int nCustomID) {
    for (CFSMPart* pPart : engine::Scenes::FindAll<CFSMPart>()) {
        const CEntity* pEntity = pPart->GetNode().Get<CEntity>();
        if (pEntity && pEntity->nCustomID == nCustomID) return pPart->GetCurrentStateID();
    }
    return -1;
}
