/*
 * Runs the launch scene and the way out of the game through clicks, keys and stored preferences.
 * The entity system tells whether a game has been entered: it is empty until a difficulty is
 * known, from the button or from the preference kept across a restart. The other tests start at
 * home or from a world left over by a two-player game.
 */
#include "core/client_global.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/preferences.h"
#include "engine/scene/engine.h"
#include "lan/network_lobby_manager.h"
#include "online/account_mgr.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "world/scene_system.h"

namespace {

using LaunchScene = GameTest;

TEST_F(LaunchScene, AsksForTheDifficultyOnTheFirstRunOnly) {
    game.Launch();
    game.Screenshot("launch");
    EXPECT_FALSE(Systems().entitySystem);

    game.Click("Bt_Easy");
    EXPECT_TRUE(Systems().entitySystem);
    EXPECT_FALSE(game.IsShown("Panel_Difficulty"));
    EXPECT_EQ(CAccountMgr::Instance().GetUserID(), CAccountMgr::kLocalUserID);
    game.StepUntil([] { return Systems().sceneSystem->GetCurSceneID() == kHome; });

    // The preference outlives the restart: the click on Bt_Easy left 1 in it, so the second launch
    // enters the game without the panel.
    game.Restart();
    game.Launch();
    EXPECT_EQ(engine::Preferences::Shared().GetInt(DPlayerPrefs::GAME_DIFFICULTY), 1);
    EXPECT_TRUE(Systems().entitySystem);
    EXPECT_FALSE(game.IsShown("Panel_Difficulty"));
}

// The loading screen keeps the key to itself, so the question waits until the player is home.
TEST_F(LaunchScene, EscapeAsksBeforeTheGameEnds) {
    game.ArriveHome();

    game.Press(engine::Key::Escape);
    game.Step(30);
    game.Screenshot("quit_dialog");
    EXPECT_TRUE(game.Sees("是否退出游戏？"));
    EXPECT_FALSE(engine::Engine::IsQuitRequested());

    game.Click("UI_Game_TipsWnd/Bt_Yes");
    EXPECT_TRUE(engine::Engine::IsQuitRequested());
}

TEST_F(LaunchScene, TheQuestionBeforeQuittingSpeaksTheLanguageOfTheGame) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.ArriveHome();

    game.Press(engine::Key::Escape);
    game.Step(30);
    EXPECT_TRUE(game.Sees("Quit the game?"));
    EXPECT_FALSE(game.Sees("是否退出游戏"));
}

TEST_F(LaunchScene, AfterATwoPlayerGameItEntersAFreshWorld) {
    // A stored 0 counts as an answer, not as a missing one, so no click is needed below.
    engine::Preferences::Shared().SetInt(DPlayerPrefs::GAME_DIFFICULTY, 0);
    CClientGlobal::Instance().EnterGameWorld();
    // This handle must notice the death of its object: it is never assigned again, yet has to read
    // empty after the launch. A bare pointer would stay non-null and prove nothing.
    const auto pOldSystem = Systems().entitySystem;
    LAN::CNetworkLobbyManager::State().WasActiveLAN = true;

    game.Launch();
    game.StepUntil([] { return bool(Systems().entitySystem); });

    EXPECT_FALSE(pOldSystem);
    EXPECT_FALSE(LAN::CNetworkLobbyManager::State().WasActiveLAN);
}

}  // namespace
