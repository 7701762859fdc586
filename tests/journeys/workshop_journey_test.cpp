#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/production_windows.h"
#include "windows/character/worker_windows.h"
#include "yard_building.h"

namespace {

constexpr int kYardPoint = 7;

/// Ahe at home with a lumber yard built in the west of the yard, and a logger hired who holds his axe.
class WorkshopJourney : public GameTest {
protected:
    WorkshopJourney() {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        nYard = BuildInTheYard(kLumberYard, kYardPoint);
        Systems().workerSystem->AddWorker(kLogger);
        Systems().workerSystem->GetWorker(kLogger)->SetPayState(true);
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kStoneAxe, 1, false);
        const auto listAxe = Containers().GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, kStoneAxe);
        Systems().equipmentSystem->EquipEquipment(listAxe.back()->UID(), kLogger, kPlayer);
        game.Step(3);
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
    OperateTheYardBuilding(game);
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
    game.PassGameTime(std::chrono::seconds(75 * 30));
    OperateTheYardBuilding(game);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Produce));
    game.Screenshot("journeys/workshop_3_wood_waiting");
    ClickAndStep(ProductRow());

    EXPECT_EQ(Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kWood), 2);
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, FindConfig<sMaterialConfig>(kWood)->szStringName, 2)));
    EXPECT_TRUE(Systems().buildingSystem->GetWorkingOutputDataList(nYard).empty());
}

}  // namespace
