#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "windows/buildings/sale_windows.h"
#include "windows/character/worker_windows.h"
#include "yard_building.h"

namespace {

constexpr int kPlayer = 1;
constexpr int kStallPoint = 8;
constexpr int kStall = 11;
constexpr int kShopkeeper = 1001;
constexpr int kMeat = 4002;  ///< 5 coins a piece at the stall.
constexpr int kTextPaid = 5072;

/// Ahe at home with a stall built in the west of the yard, a shopkeeper hired for the day and meat in the bag.
class ShopJourney : public GameTest {
protected:
    ShopJourney() {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        nStall = BuildInTheYard(kStall, kStallPoint);
        Systems().workerSystem->AddWorker(kShopkeeper);
        Systems().workerSystem->GetWorker(kShopkeeper)->SetPayState(true);
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kMeat, 4, true);
        game.Step(3);
    }

    static int Coins() { return Containers().GetZCoinNum(kPlayer); }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }

    int nStall = 0;
};

TEST_F(ShopJourney, StocksAndOpensTheStallThenTakesTheTakings) {
    OperateTheYardBuilding(game);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_BuildingSale));

    ClickAndStep(game.Shown("UI_Game_BuildingSale/ScrollList_Warehouse").GetInChildren<CUIMaterialItem>()->GetNode());
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_PickNumber));
    ClickAndStep("UI_Game_PickNumber/Bt_All");
    EXPECT_EQ(Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kMeat), 0);

    ClickAndStep("UI_Game_BuildingSale/Bt_Worker");
    ClickAndStep(
        game.Shown("UI_Game_SelectIdleWorker/ScrollList_Worker").GetInChildren<CUIIdleWorkerItem>()->GetNode());
    ClickAndStep("UI_Game_BuildingSale/Bt_Start");
    ASSERT_TRUE(Systems().buildingSystem->IsWorking(nStall));
    game.Screenshot("journeys/shop_1_open");

    // An open stall lets the player go without a question.
    game.Press(engine::Key::Escape);
    game.Step(3);
    ASSERT_FALSE(IsWndVisible(eUIWnd::UI_Game_BuildingSale));

    // The shopkeeper's patter sells a piece in 480 to 564 game seconds: two pieces by now.
    game.PassGameTime(std::chrono::seconds(1300));
    const int nBefore = Coins();
    OperateTheYardBuilding(game);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_BuildingSaleEarn)) << "the takings wait on top of the counter";
    game.Screenshot("journeys/shop_2_takings");
    const float fPercent = FindWnd<CUI_Game_BuildingSaleEarn>()->Percent();
    ClickAndStep("UI_Game_BuildingSaleEarn/Bt_Confirm");

    const int nPaid = engine::FloorToInt(fPercent * 10.0f);
    EXPECT_EQ(Coins(), nBefore + nPaid) << "two pieces at 5 coins with the bargaining talent";
    EXPECT_TRUE(game.Sees(Tr(kTextPaid, nPaid)));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_BuildingSale));
    EXPECT_EQ(Systems().buildingSystem->GetWorkingInputData(nStall, 0).nNum, 2) << "two pieces still to sell";
}

}  // namespace
