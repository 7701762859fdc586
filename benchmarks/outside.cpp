// What frame_timer/outside_timing.py needs to play the installed game from outside: where to click and how long to
// hold the keys, found by playing the same way in the harness, and a save with a full bag.

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "figure.h"
#include "items/containers/container_system.h"
#include "save/db_server.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTown = 150;
constexpr int kFullBag = 2000;
constexpr int kSingleItems[] = {1001, 1004, 1101, 3001, 3002};
constexpr engine::Vec2 kSignpost{17.2f, 9.9f};
constexpr float kReach = 0.15f;

bool IsIn(int nSceneID) {
    return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == nSceneID &&
           !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
}

/// A place for a pointer from outside: from the top left of the window.
void Note(Readings& readings, const std::string& szName, engine::Vec2 v2Pixels) {
    readings[szName + "_x"] = v2Pixels.x;
    readings[szName + "_y"] = kHeight - v2Pixels.y;
}

/// Holds a key until the walker has come within reach of the place along one axis, and gives the seconds held.
float HoldUntil(Game& game, engine::Key key, const std::function<bool()>& there) {
    game.Hold(key);
    int nFrames = 0;
    while (!there() && nFrames < 20 * engine::kFramesPerSecond) {
        game.Step();
        ++nFrames;
    }
    game.Release(key);
    return static_cast<float>(nFrames) / engine::kFramesPerSecond;
}

/// From a new game at home to the town: the difficulty chosen, a walk to the signpost, the map and its card.
Readings Route() {
    Game game;
    game.ResizeScreen(kWidth, kHeight);
    game.Launch();
    game.StepUntil([&] { return game.IsShown("Bt_Normal"); });
    Readings readings;
    Note(readings, "normal", game.PositionOf("Bt_Normal"));
    game.Click("Bt_Normal");
    game.StepUntil([] { return IsIn(CGameSceneMgr::Instance() ? CGameSceneMgr::Instance()->nSceneID : 0); }, 20);
    game.Pass(1);
    const engine::Node& hero = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
    Note(readings, "bag", game.PositionOf("Bt_Bag"));
    readings["left_s"] = HoldUntil(game, engine::Key::A, [&] { return hero.Position().x <= kSignpost.x + kReach; });
    readings["down_s"] = HoldUntil(game, engine::Key::S, [&] { return hero.Position().y <= kSignpost.y + kReach; });
    game.Pass(0.3f);
    Note(readings, "operate", game.PositionOf("Joystick_Operate"));
    game.Click("Joystick_Operate");
    game.Step(3);
    if (!IsWndVisible(eUIWnd::UI_Game_GoOutMap)) throw std::runtime_error("the signpost opens no map");
    game.Pass(1);
    for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points()) {
        if (pPin->nSceneID == kTown && pPin->GetNode().IsActiveInHierarchy())
            Note(readings, "town", game.PositionOf(pPin->GetNode()));
    }
    game.Click(engine::Vec2(readings.at("town_x"), kHeight - readings.at("town_y")));
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc); });
    game.Pass(1);
    Note(readings, "go", game.PositionOf("UI_Game_GoOutMapDesc/Bt_Go"));
    game.Click("UI_Game_GoOutMapDesc/Bt_Go");
    game.StepUntil([] { return IsIn(kTown); }, 20);
    return readings;
}

/// A returning player's data folder, with two thousand things in the bag, copied to SHELTER_SAVE_COPY.
Readings FullBagSave() {
    const char* szTo = std::getenv("SHELTER_SAVE_COPY");
    if (!szTo) throw std::runtime_error("SHELTER_SAVE_COPY names no folder");
    Game game;
    game.ArriveHome();
    game.StepUntil([] { return IsIn(CGameSceneMgr::Instance() ? CGameSceneMgr::Instance()->nSceneID : 0); }, 20);
    const int nOwner = CGameSceneMgr::GetCurrentCharacterEntity()->nCustomID;
    constexpr int nKinds = std::size(kSingleItems);
    for (int i = 0; i < nKinds; ++i) {
        Systems().containerSystem->AddMaterialToContainer(nOwner, eContainerTypeEnum::Bag, kSingleItems[i],
                                                          kFullBag / nKinds, false);
    }
    bool bSaved = false;
    CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
    CDBServer::Instance().WaitForSave();
    if (!bSaved) throw std::runtime_error("the save failed");
    game.Quit();
    std::filesystem::copy(game.DataFolder().Path(), szTo, std::filesystem::copy_options::recursive);
    return {{"items", kFullBag}};
}

}  // namespace

std::vector<Probe> OutsideProbes() {
    return {{"outside_route", Route}, {"outside_save", FullBagSave}};
}
