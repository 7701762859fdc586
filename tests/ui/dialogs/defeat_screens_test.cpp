/*
 * Shows the death and defeat screens in a running game, clicks their buttons, and compares the
 * journeys and tips noted by the DialogTest recorders with what each button should cause. No scene
 * is really loaded, so a test fires Scene_Init_Finish itself where it needs the arrival. The pause
 * is checked throughout, because a screen that leaves it behind would freeze the game.
 */
#include "ui/dialogs/defeat_screens.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/client_global.h"
#include "core/events.h"
#include "core/game_config.h"
#include "dialog_test.h"
#include "engine/base/preferences.h"
#include "world/game_scene_mgr.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr eUIWnd kDead = eUIWnd::UI_Game_Dead;
constexpr eUIWnd kDefeat = eUIWnd::UI_Game_Defeat;
constexpr sUI_Game_Dead kBothWays{.bShowHome = true, .bShowLoad = true};

class DefeatScreens : public DialogTest {
protected:
    // Spawns a fighter and makes it the player's character, which the way home heals. Tests that
    // skip this call run without a character.
    IFightObj& Hero() {
        engine::Node& hero = Spawn("from: combat/fighter");
        CGameSceneMgr::SetCharacterEntity(hero.Get<CEntity>());
        return *hero.Get<CEntity>()->fightObj;
    }
    void ShowDead(const sUI_Game_Dead& record = kBothWays) {
        ShowWnd(kDead, record);
        game.Step(2);
    }
};

TEST_F(DefeatScreens, DeathsAreCountedAcrossRestarts) {
    for (const char* szShown : {"x1", "x2", "x3"}) {
        ShowDead();
        EXPECT_TRUE(game.Sees(szShown));
        // The restart is followed by Arrive, which puts the recorders back in place. The count has
        // to come from the stored preferences to go on from x1 to x2 and x3.
        game.Restart();
        Arrive();
    }
    EXPECT_EQ(engine::Preferences::Shared().GetInt(DPlayerPrefs::DEAD_COUNT), 3);
}

TEST_F(DefeatScreens, GoingHomeAsksThenHealsBeforeTheHomeSceneLoads) {
    IFightObj& hero = Hero();
    hero.SetHP(1);
    ShowDead();
    EXPECT_TRUE(IsPaused());

    game.Click("Bt_Home");
    EXPECT_EQ(hero.GetCurHP(), 1) << "nothing happens before the yes";
    EXPECT_THAT(Tips().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Warning, Tr(2529)}));
    SayYes();
    // No frame is stepped between the yes and these checks, so healing and the request for the
    // scene both happen inside the answer.
    EXPECT_EQ(hero.GetCurHP(), hero.GetMaxHP());
    // The recorder's text for shelter scene 100 at spawn point 0, with the loading screen, a fade
    // in and white as the colour.
    EXPECT_THAT(Scenes().listWay, ElementsAre("scene 100 at 0 loading fading white"));
    game.Step(2);
    EXPECT_FALSE(IsPaused());
    EXPECT_TRUE(IsWndVisible(kDead)) << "it stays under the loading screen";

    Events::Fire(eMSG::Scene_Init_Finish);
    EXPECT_FALSE(IsWndVisible(kDead));
}

TEST_F(DefeatScreens, WithoutACharacterTheGameRunsOnBehindTheScreen) {
    ShowDead();
    game.Click("Bt_Home");
    SayYes();
    // Home without a character asks for no scene, yet the pause ends and the screen stays up, so
    // its load button can still be clicked.
    game.Step(2);
    EXPECT_FALSE(IsPaused());
    EXPECT_THAT(Scenes().listWay, IsEmpty());
    game.Click("Bt_Load");
    SayYes();
    EXPECT_THAT(Scenes().listWay, ElementsAre("reload"));
}

TEST_F(DefeatScreens, AScreenWithNoWayOnWaitsForTheNextScene) {
    // An empty record offers neither button, and Escape does not close the screen either, so the
    // next scene's arrival is what ends the pause.
    ShowDead({});
    EXPECT_FALSE(game.IsShown("Bt_Home"));
    EXPECT_FALSE(game.IsShown("Bt_Load"));
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(IsWndVisible(kDead));
    Events::Fire(eMSG::Scene_Init_Finish);
    game.Step(2);
    EXPECT_FALSE(IsPaused());
}

TEST_F(DefeatScreens, TheDefeatScreenGoesWithoutAsking) {
    IFightObj& hero = Hero();
    hero.SetHP(1);
    ShowWnd(kDefeat);
    game.Step(2);
    game.Click("Bt_Home");
    EXPECT_EQ(hero.GetCurHP(), hero.GetMaxHP());
    game.Click("Bt_Load");
    EXPECT_THAT(Scenes().listWay, ElementsAre("scene 100 at 0 loading fading white", "reload"));
    EXPECT_THAT(Tips().listTip, IsEmpty());
}

TEST_F(DefeatScreens, LeavingTheWorldWithAScreenShownLeavesNoPause) {
    // Two screens are up at once, so leaving the world has to release the pause for both.
    ShowWnd(kDefeat);
    ShowDead();
    CClientGlobal::Instance().ExitGameWorld();
    game.Step(2);
    EXPECT_FALSE(IsPaused());
}

}  // namespace
