/*
 * Shows the screens that end a journey and the two short-lived challenge notices, and checks how
 * each goes away. The end screens wait for a click and send the player to the launch scene, which
 * the DialogTest recorder notes; the notices close after a time of their own.
 */
#include "ui/dialogs/end_screens.h"
#include "dialog_test.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"

namespace {

using testing::ElementsAre;

class EndScreens : public DialogTest {};

TEST_F(EndScreens, ConfirmingTheEndLetsTheGameRunAgainAndGoesBackWithoutSaving) {
    // The one that stands the game still is shown when the world cannot be set up; the other ends the journey.
    for (const auto& [eWnd, nTitle] :
         {std::pair{eUIWnd::UI_Common_End_NoSave, 13173}, std::pair{eUIWnd::UI_Common_End_NoSaveExit, 13170}}) {
        // Both rounds note the same "launch", so the list is emptied to keep the first from
        // counting in the second.
        Scenes().listWay.clear();
        ShowWnd(eWnd);
        game.Pass(1);
        EXPECT_EQ(IsPaused(), eWnd == eUIWnd::UI_Common_End_NoSave);
        EXPECT_TRUE(game.Sees(Tr(nTitle)));

        game.Click("Bt_Confirm");
        game.Step(2);
        EXPECT_FALSE(IsPaused());
        EXPECT_THAT(Scenes().listWay, ElementsAre("launch"));
        HideWnd(eWnd);
    }
}

TEST_F(EndScreens, TheTrophyBannerShowsItsCupAndGoesByItself) {
    ShowWnd(eUIWnd::UI_Common_GetChallege,
            sUI_Common_GetChallege{.szIcon = CUI_Common_GetChallege::kSilverTrophy, .szName = "狼王"});
    game.Step(2);
    EXPECT_TRUE(game.Sees("狼王"));
    EXPECT_EQ(game.Shown("Img_BG").Get<engine::Image>()->GetSprite()->key, CUI_Common_GetChallege::kSilverTrophy);

    // StepUntil gives back the time it took, so the banner must close about 3 seconds after it
    // came, within 0.2.
    EXPECT_NEAR(game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_GetChallege); }), 3, 0.2);
}

TEST_F(EndScreens, TheRisingWordGoesByItselfAndAWindowWithoutItsRecordShowsNothing) {
    ShowWnd(eUIWnd::UI_Common_GetChallegeText, sUI_Common_GetChallegeText{.text = "连斩", .pos = {}});
    game.Step(2);
    EXPECT_TRUE(game.Sees("连斩"));
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_GetChallegeText); }, 2);

    // Without a record the window counts as visible but keeps its panel hidden. It also stays open
    // for the 3 seconds passed here, while the one with a record had to go within 2.
    ShowWnd(eUIWnd::UI_Common_GetChallegeText);
    game.Pass(3);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Common_GetChallegeText));
    EXPECT_FALSE(game.IsShown("Panel_Tips"));
}

}  // namespace
