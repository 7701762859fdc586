#include "buildings/staff/worker_system.h"
#include "engine/canvas/text.h"
#include "story_journey.h"
#include "support/game/ids.h"
#include "windows/character/worker_windows.h"

namespace {

/// With the quarry hers and the anvil made, as the story leaves her: Ahe comes back to the quarry.
class QuarryMinerJourney : public StoryChapter {
protected:
    void HireOldShi() {
        WalkTo({27.2f, 5.6f});
        Operate();
        game.Pass(1.5f);
    }
};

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

TEST_F(QuarryMinerJourney, OldShiLetGoAtHomeHandsBackHisGearAndWaitsAtTheHutAgain) {
    ComeBackFrom("after_the_anvil");
    SetOutFrom(kQuarry, "老采石场");
    game.StepUntil([] { return StoryState(kMinerStory) == 20; }, 2);
    HireOldShi();
    ASSERT_TRUE(Systems().workerSystem->IsOwnWorker(kOldShi));
    BackHome();

    // In the workers' window she picks him and lets him go, asked first.
    game.Click("Bt_Worker");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Worker); }, 2);
    const std::string szOldShi = Systems().workerSystem->GetWorker(kOldShi)->szName();
    for (auto* pRow : game.Shown("ScrollList_Worker").GetAllInChildren<CUIWorkerItem>()) {
        const engine::Text* pName = pRow->m_pLb_Name.Get();
        if (pRow->GetNode().IsActiveInHierarchy() && pName && pName->GetText() == szOldShi) game.Click(pRow->GetNode());
    }
    game.Step(3);
    ASSERT_EQ(FindWnd<CUI_Game_Worker>()->GetSelectID(), kOldShi);
    game.Click("UI_Game_Worker/Bt_Dismiss");
    game.StepUntil([&] { return game.IsShown("UI_Game_TipsWnd/Bt_Yes"); }, 2);
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("让" + szOldShi + "走吗"));
    game.Screenshot("journeys/quarry_miner_3_let_go");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Step(3);
    EXPECT_FALSE(Systems().workerSystem->IsOwnWorker(kOldShi));
    EXPECT_FALSE(game.Sees(szOldShi)) << "the list has lost him";
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Worker); }, 3);

    // The next time she comes to the quarry he is back before the hut, and digs for her again at her word.
    SetOutFrom(kQuarry, "老采石场");
    game.StepUntil([] { return StoryState(kMinerStory) == 20; }, 2);
    EXPECT_TRUE(engine::Scenes::FindNode("OldShi")->IsActiveInHierarchy());
    // Up the way to the hut as she came the first time, past the handcart rather than into it.
    WalkTo({27.2f, 5.6f});
    WalkTo({27.2f, 5.0f});
    game.Screenshot("journeys/quarry_miner_4_back_at_the_hut");
    HireOldShi();
    EXPECT_TRUE(Systems().workerSystem->IsOwnWorker(kOldShi));
    EXPECT_EQ(StoryState(kMinerStory), 30);
}

}  // namespace
