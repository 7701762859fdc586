#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "story_journey.h"
#include "support/game/ids.h"
#include "windows/character/worker_windows.h"

namespace {

/// With the quarry hers and the anvil made, as the story leaves her, her stone pick and what an iron pit costs in her
/// bag.
class PitWorkJourney : public StoryChapter {
protected:
    /// The figure of the quarry that stands for that worker at work.
    static engine::Node* AtWork(int nWorkerID) {
        for (auto* pEntity : engine::Scenes::FindNode("Miners")->GetAllInChildren<CEntity>())
            if (pEntity->nCustomID == nWorkerID && !pEntity->GetNode().IsDoomed()) return &pEntity->GetNode();
        return nullptr;
    }
};

// Old Shi comes out to dig for her; she sinks an iron pit by the track and sets him to it, and there he is at its
// mouth with his pick, carrying what he digs to the cart.
TEST_F(PitWorkJourney, OldShiDigsAtTheIronPitThatSheSinks) {
    ComeBackFrom("after_the_anvil");
    Give(kPlank, 6);
    Give(kStone, 10);
    SetOutFrom(kQuarry, "老采石场");
    game.StepUntil([] { return StoryState(kMinerStory) == 20; }, 2);

    WalkTo({27.2f, 5.6f});
    Operate();
    game.Pass(1.5f);
    ASSERT_TRUE(Systems().workerSystem->IsOwnWorker(kOldShi));
    // She hands him the stone pick that she made for the quarry, from the workers' window.
    const int nPicks = InBag(kStonePick);
    ASSERT_GT(nPicks, 0);
    if (!IsWndVisible(eUIWnd::UI_Game_Worker)) {
        game.Click("Bt_Worker");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Worker); }, 3);
        game.Click(game.Labelled(Systems().workerSystem->GetWorker(kOldShi)->szName()));
        game.Step(3);
    }
    game.Click("UI_Game_Worker/Slot_Shortcut");
    game.Step(3);
    for (auto* pRow : game.Shown("ScrollList_Change").GetAllInChildren<CUIWorkerChangeItem>()) {
        if (!pRow->GetNode().IsActiveInHierarchy() || !pRow->m_pLb_Name ||
            pRow->m_pLb_Name->GetText().find("石镐") == std::string::npos)
            continue;
        game.Click(pRow->m_pBt_Select ? pRow->m_pBt_Select->GetNode() : pRow->GetNode());
        break;
    }
    game.Step(3);
    EXPECT_EQ(InBag(kStonePick), nPicks - 1) << "Old Shi has her pick";
    // And pays him for the day, or he would not work.
    game.Click("UI_Game_Worker/Bt_Pay");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_WorkerPay); }, 3);
    game.Click("UI_Game_WorkerPay/Bt_Pay");
    game.Step(3);
    EXPECT_TRUE(Systems().workerSystem->GetWorker(kOldShi)->IsPayed());
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Worker); }, 3);

    WalkTo({9.4f, 8.8f});
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Build); }, 3);
    game.Click("UI_Game_Build/Bt_ButtonConfirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Build); }, 5);
    game.Step(3);
    ASSERT_NE(Systems().buildingSystem->GetBuildingID(kQuarry, kIronPitPlot), 0);
    EXPECT_EQ(AtWork(kOldShi), nullptr) << "nobody digs at a pit that has no worker";

    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Produce); }, 3);
    game.Click("UI_Game_Produce/Bt_Worker");
    game.Step(3);
    game.Click(game.Shown("UI_Game_SelectIdleWorker/ScrollList_Worker").GetInChildren<CUIIdleWorkerItem>()->GetNode());
    game.Step(3);
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Produce); }, 3);

    game.StepUntil([] { return AtWork(kOldShi) != nullptr; }, 3);
    const engine::Vec2 v2Mouth{9.4f, 8.4f};
    game.StepUntil([&] { return glm::distance(engine::Vec2(AtWork(kOldShi)->Position()), v2Mouth) < 1.2f; }, 20);
    WalkTo({11, 6.4f});
    game.Pass(1.5f);
    game.Screenshot("journeys/reach_quarry_1_old_shi_at_the_pit");
}

}  // namespace
