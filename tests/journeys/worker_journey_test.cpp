#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "core/events.h"
#include "data/tables/equipment_config.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/character/worker_windows.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Key;

/// Ahe at home with a tent pitched, coins in the purse and a club in the bag.
class WorkerJourney : public GameTest {
protected:
    WorkerJourney() {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        Systems().buildingSystem->CreateBuilding(kTent);
        Containers().ReduceZCoinNum(kPlayer, Containers().GetZCoinNum(kPlayer));
        Containers().AddZCoinNum(kPlayer, 60);
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kClub, 1, true);
    }

    static int Coins() { return Containers().GetZCoinNum(kPlayer); }
    template <class TItem>
    engine::Node& FirstRow(std::string_view szList) const {
        for (auto* pRow : game.Shown(szList).GetAllInChildren<TItem>())
            if (pRow->GetNode().IsActiveInHierarchy()) return pRow->GetNode();
        throw std::runtime_error("the list is empty");
    }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
};

TEST_F(WorkerJourney, HiresArmsRenamesAndPaysAWorker) {
    // The fighter offers himself; a story talk opens this window in the game.
    ShowWnd(eUIWnd::UI_Game_WorkerInviteSingle, sUI_Game_WorkerInviteSingle{.nWorkerID = kFighter});
    game.Step(3);
    ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");
    ASSERT_TRUE(Systems().workerSystem->IsOwnWorker(kFighter));
    EXPECT_EQ(Coins(), 35);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));

    ClickAndStep("UI_Game_Worker/Slot_Shortcut");
    ClickAndStep(FirstRow<CUIWorkerChangeItem>("ScrollList_Change"));
    const CEquipment* pHeld =
        Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kFighter);
    ASSERT_NE(pHeld, nullptr);
    EXPECT_EQ(pHeld->nConfigID(), kClub);

    ClickAndStep("UI_Game_Worker/Bt_Rename");
    ClickAndStep("UI_Game_Worker_Name/InputField_Name");
    for (int n = 0; n < 8; ++n) game.Press(Key::Backspace);
    game.Type("阿虎");
    ClickAndStep("UI_Game_Worker_Name/Bt_Confirm");
    EXPECT_EQ(Systems().workerSystem->GetWorker(kFighter)->szName(), "阿虎");
    game.Press(Key::Escape);
    game.Step(3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Worker));

    // Morning comes, and the wage is due.
    Events::Fire(eMSG::Clock_Day_Enter);
    game.Step(3);
    ASSERT_FALSE(Systems().workerSystem->GetWorker(kFighter)->IsPayed());

    ClickAndStep("Bt_Worker");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    EXPECT_TRUE(game.Sees("阿虎"));
    ClickAndStep("UI_Game_Worker/Bt_Pay");
    ClickAndStep("UI_Game_WorkerPay/Bt_Pay");

    EXPECT_TRUE(Systems().workerSystem->GetWorker(kFighter)->IsPayed());
    EXPECT_EQ(Coins(), 10);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_WorkerPay));
    EXPECT_FALSE(game.IsShown("UI_Game_Worker/Bt_Pay"));
}

}  // namespace
