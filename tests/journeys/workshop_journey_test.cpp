#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "windows/buildings/production_windows.h"
#include "windows/character/worker_windows.h"
#include "yard_building.h"

namespace {

/// Ahe at home on the evening that she has put up the anvil, as the story leaves her, with Dashu the logger on her
/// books holding the stone axe that she handed him. She puts a lumber yard up on its plot past the east fence.
class WorkshopJourney : public SettingOutJourney {
protected:
    WorkshopJourney() : SettingOutJourney(sKept{"after_the_anvil"}) {
        Give(kPlank, 4);
        Give(kRope, 2);
        nYard = BuildOnTheYardPlot(game, kLumberYard);
    }

    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
    engine::Node& ProductRow() const {
        return game.Shown("UI_Game_Produce/ScrollList_Target").GetInChildren<CUIProduceItem>()->GetNode();
    }

    int nYard = 0;
};

TEST_F(WorkshopJourney, StaffsTheLumberYardAndCollectsTheWood) {
    OperateTheYardBuilding(game, kLumberYard);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Produce));
    game.Screenshot("journeys/workshop_1_empty");

    ClickAndStep("UI_Game_Produce/Bt_Worker");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_SelectIdleWorker));
    ClickAndStep(
        game.Shown("UI_Game_SelectIdleWorker/ScrollList_Worker").GetInChildren<CUIIdleWorkerItem>()->GetNode());
    EXPECT_THAT(Systems().buildingSystem->GetWorkerList(nYard), testing::ElementsAre(kLogger));
    EXPECT_TRUE(game.IsShown("UI_Game_Produce/Bt_Worker/Panel_NotEmpty"));
    game.Screenshot("journeys/workshop_2_staffed");

    // The axe does the work, so the window closes without a word.
    game.Press(engine::Key::Escape);
    game.Step(3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Produce));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));

    // With the axe and his talent a log takes 34 seconds.
    const int nWood = InBag(kWood);
    game.PassGameTime(std::chrono::seconds(75 * 30));
    OperateTheYardBuilding(game, kLumberYard);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Produce));
    game.Screenshot("journeys/workshop_3_wood_waiting");
    ClickAndStep(ProductRow());

    EXPECT_EQ(InBag(kWood), nWood + 2);
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, FindConfig<sMaterialConfig>(kWood)->szStringName, 2)));
    EXPECT_TRUE(Systems().buildingSystem->GetWorkingOutputDataList(nYard).empty());
}

/// Ahe at home on the evening of the anvil, with a plank for a bee box.
class BeeBoxJourney : public SettingOutJourney {
protected:
    BeeBoxJourney() : SettingOutJourney(sKept{"after_the_anvil"}) { Give(kPlank); }
};

// The bee box stood in the yard and did nothing: bees move into it once it is up, and in ten minutes of the clock a
// pot of honey waits in it, to be taken with a click in its window.
TEST_F(BeeBoxJourney, BeesMoveInAndHoneyWaitsToBeTaken) {
    const int nBox = BuildOnTheYardPlot(game, kBeeBox);
    const int nHoney = InBag(kHoney);
    game.PassGameTime(std::chrono::seconds(610 * 30));

    OperateTheYardBuilding(game, kBeeBox);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ProduceWithoutWorker));
    game.Pass(0.5f);
    game.Screenshot("journeys/bee_box_honey_waiting");
    game.Click(game.Shown("UI_Game_ProduceWithoutWorker/ScrollList_Target").GetInChildren<CUIProduceItem>()->GetNode());
    game.Step(3);

    EXPECT_EQ(InBag(kHoney), nHoney + 1);
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, FindConfig<sMaterialConfig>(kHoney)->szStringName, 1)));
    EXPECT_TRUE(Systems().buildingSystem->GetWorkingOutputDataList(nBox).empty());
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_ProduceWithoutWorker); }, 3);
}

/// Ahe at home on the evening of the anvil, with the planks and the ingots that a refit bench takes, and a spare club
/// in her bag.
class RefitBenchJourney : public SettingOutJourney {
protected:
    RefitBenchJourney() : SettingOutJourney(sKept{"after_the_anvil"}) {
        Give(kPlank, 4);
        Give(kIngot, 2);
        Give(kClub);
    }
};

// The refit bench was offered only on the workbench's plot, where it could stand in the bench's place. It has a plot
// of its own west of the house: she puts it up there with what it takes, the workbench stands on, and the bench that
// she has put up opens on the club in her bag.
TEST_F(RefitBenchJourney, GoesUpOnItsOwnPlotWhileTheWorkbenchStandsAndOpensOnTheClubInHerBag) {
    const int nBench = Systems().buildingSystem->GetBuildingID(kHome, 10101);
    ASSERT_NE(nBench, 0);
    const int nIngots = InBag(kIngot);
    const int nRefit = BuildOnTheYardPlot(game, kRefitBench);
    EXPECT_EQ(Systems().buildingSystem->GetBuildingConfigID(nRefit), kRefitBench);
    EXPECT_EQ(Systems().buildingSystem->GetBuildingID(kHome, 10101), nBench);
    EXPECT_EQ(InBag(kPlank), 0);
    EXPECT_EQ(InBag(kIngot), nIngots - 2);
    game.Pass(0.5f);
    game.Screenshot("journeys/refit_bench_standing");

    OperateTheYardBuilding(game, kRefitBench);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Refit));
    EXPECT_TRUE(game.Sees(Tr(13802)));
    int nWeapons = 0;
    for (const auto* pRow : game.Shown("UI_Game_Refit/ScrollList_Warehouse").GetAllInChildren<CScrollListItem>())
        if (pRow->GetNode().IsActiveInHierarchy()) ++nWeapons;
    EXPECT_GT(nWeapons, 0) << "the refit bench does not list the club in her bag";
    game.Pass(0.5f);
    game.Screenshot("journeys/refit_bench_window");
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Refit); }, 3);
}

}  // namespace
