#include "story_journey.h"
#include "support/game/ids.h"

namespace {

/// The Rotmother dead and her heart in the bag, as the story leaves it: Ahe goes back to the waterworks.
class WaterworksAfterJourney : public StoryChapter {};

TEST_F(WaterworksAfterJourney, TheEngineersNoticeWarnsAndTheServiceRoadTakesHerHome) {
    ComeBackFrom("after_the_rotmother");
    WalkTo({17.2f, 10.6f});
    SetOutFor(kLair, "灰枯巢穴", 600);
    WaitForTheHud();

    // The engineers' board by the broken wall still warns whoever comes in.
    WalkTo({13.4f, 6.1f});
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
    EXPECT_TRUE(game.Sees("灰枯从沉淀池里长出来了"));
    game.Pass(0.5f);
    game.Screenshot("journeys/waterworks_after_1_notice");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);

    // The works are hers, and the service road behind the signpost takes her straight home.
    WalkTo({17.6f, 5.6f});
    Operate();
    game.StepUntil([] { return IsIn(kHome); }, 15);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    game.Pass(1);
    game.Screenshot("journeys/waterworks_after_2_home");
}

}  // namespace
