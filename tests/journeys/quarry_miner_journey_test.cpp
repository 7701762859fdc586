#include "buildings/staff/worker_system.h"
#include "story_journey.h"
#include "support/game/ids.h"

namespace {

/// With the quarry hers and the anvil made, as the story leaves her: Ahe comes back to the quarry.
class QuarryMinerJourney : public StoryChapter {};

TEST_F(QuarryMinerJourney, TheMinersNoticeCountsWhatLivesThereAndOldShiComesOutToDig) {
    ComeBackFrom("after_the_anvil");
    SetOutFrom(kQuarry, "老采石场");
    game.StepUntil([] { return StoryState(kMinerStory) == 20; }, 2);

    // The notice by the signpost: the glowing beetle and the rock spider, each still about.
    WalkTo({14.4f, 5.6f});
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_SceneDetail115); }, 3);
    game.Pass(1);
    EXPECT_TRUE(game.Sees("还剩 1 只"));
    game.Screenshot("journeys/quarry_miner_1_notice");
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_SceneDetail115); }, 3);

    // Old Shi waits before the hut, and comes to dig for her at her word.
    ASSERT_FALSE(Systems().workerSystem->IsOwnWorker(kOldShi));
    WalkTo({27.2f, 5.6f});
    Operate();
    game.Pass(1.5f);
    EXPECT_TRUE(game.Sees("出来帮我挖铁矿吧"));
    game.Screenshot("journeys/quarry_miner_2_old_shi");
    EXPECT_TRUE(Systems().workerSystem->IsOwnWorker(kOldShi));
    EXPECT_EQ(StoryState(kMinerStory), 30);
    EXPECT_FALSE(engine::Scenes::FindNode("OldShi")->IsActiveInHierarchy()) << "he has gone to work";
}

}  // namespace
