/*
 * Opens the tent's window to read its level and beds, enlarges the tent and takes it down. Changes
 * made by clicks are checked both in the window's info line and in the building and worker
 * systems, which have to agree. The price has to be in the bag before the upgrade is confirmed.
 */
#include "farming_test.h"

#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "windows/buildings/tent_window.h"

using testing::ElementsAre;

namespace {

class TentWindow : public FarmingTest {
protected:
    void Open(int nBuildingID) {
        ShowWnd(eUIWnd::UI_Game_Tent, sUI_Game_Tent{.nBuildingID = nBuildingID});
        game.Pass(0.5f);
    }
    std::string Info() const { return game.Shown("Lb_Info").Get<engine::Text>()->GetText(); }
};

TEST_F(TentWindow, ShowsItsLevelAndBedsAndHousesMoreWorkersOnceEnlarged) {
    const int nTent = Build(kTent);
    Give(kCloth, 3);
    Give(kPlank, 3);
    Open(nTent);
    game.Screenshot("buildings/tent");
    // The arguments are level and beds: 2 beds at level 0, then 3 at level 1 and 4 at level 2.
    EXPECT_EQ(Info(), Tr(kTextInfo, 0, 2));
    EXPECT_TRUE(game.IsShown("Bt_Upgrade"));
    EXPECT_EQ(engine::Time::Scale(), 0) << "the game stands still";

    ClickAndStep("Bt_Upgrade");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
    game.Click("Panel_SliderButton/Bt_ButtonConfirm");
    game.Pass(1.5f);

    EXPECT_EQ(buildings().GetBuildingLevel(nTent), 1);
    EXPECT_EQ(Info(), Tr(kTextInfo, 1, 3));
    // The limit on workers rises with the beds shown, as this is the only tent.
    EXPECT_EQ(Systems().workerSystem->GetWorkerLimitUpper(), 3);
    EXPECT_EQ(BagCount(kCloth), 0);
}

// The box that asks for the price of the next level said what it gives in Chinese in an English game: it reads the
// level's own text.
TEST_F(TentWindow, InEnglishTheBoxThatAsksThePriceSaysWhatTheNextLevelGives) {
    // Switched before the window opens, so that its texts are fetched in English from the start.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    const int nTent = Build(kTent);
    Open(nTent);
    ClickAndStep("Bt_Upgrade");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
    EXPECT_TRUE(game.Sees("Sleeps three workers."));
    game.Screenshot("buildings/tent_upgrade_en");
}

TEST_F(TentWindow, SaysThatTheLastLevelIsReached) {
    const int nTent = Build(kTent);
    buildings().SetBuildingLevel(nTent, 2);
    Open(nTent);
    EXPECT_FALSE(game.IsShown("Bt_Upgrade"));
    EXPECT_EQ(Info(), Tr(kTextInfo, 2, 4));

    // The button is hidden at the last level, so the handler is called directly to show that it
    // gives a tip and opens no price box.
    FindWnd<CUI_Game_Tent>()->OnClickUpgrade();
    game.Step(3);
    EXPECT_TRUE(game.Sees(Tr(kTextLastLevel)));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
}

TEST_F(TentWindow, AsksBeforeTakingTheTentDownAndKeepsItsLevel) {
    const int nTent = Build(kTent);
    buildings().SetBuildingLevel(nTent, 1);
    Open(nTent);
    ClickAndStep("Bt_UnBind");
    ClickAndStep("UI_Game_TipsWnd/Bt_No");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Tent));
    EXPECT_EQ(buildings().GetBuildingID(kHome, 1), nTent);

    ClickAndStep("Bt_UnBind");
    ClickAndStep("UI_Game_TipsWnd/Bt_Yes");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Tent));
    // The tent is kept among the unbound buildings with its level of 1.
    EXPECT_THAT(buildings().GetUnBindBuildingAll(), ElementsAre(nTent));
    EXPECT_EQ(buildings().GetBuildingLevel(nTent), 1);
    // Closing the window ends the standstill that it brought about.
    EXPECT_EQ(engine::Time::Scale(), 1);
}

}  // namespace
