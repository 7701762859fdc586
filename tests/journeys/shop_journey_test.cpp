#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/sale_system.h"
#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "windows/buildings/sale_windows.h"
#include "windows/character/worker_windows.h"
#include "yard_building.h"

namespace {

/// Ahe at home with a shopkeeper hired for the day and meat in the bag, and the planks and cloth of a stall. No one in
/// the valley offers himself as a shopkeeper to a player alone, so the harness hires him.
class ShopJourney : public GameTest {
protected:
    ShopJourney() {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kPlank, 5, true);
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kCloth, 2, true);
        Systems().workerSystem->AddWorker(kShopkeeper);
        Systems().workerSystem->GetWorker(kShopkeeper)->SetPayState(true);
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kRawMeat, 4, true);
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
    // She puts the stall up on its plot by the lane outside the gate.
    nStall = BuildOnTheYardPlot(game, kStall);
    OperateTheYardBuilding(game, kStall);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_BuildingSale));

    ClickAndStep(game.Shown("UI_Game_BuildingSale/ScrollList_Warehouse").GetInChildren<CUIMaterialItem>()->GetNode());
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_PickNumber));
    ClickAndStep("UI_Game_PickNumber/Bt_All");
    EXPECT_EQ(Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kRawMeat), 0);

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
    OperateTheYardBuilding(game, kStall);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_BuildingSaleEarn)) << "the takings wait on top of the counter";
    game.Screenshot("journeys/shop_2_takings");
    const float fPercent = FindWnd<CUI_Game_BuildingSaleEarn>()->Percent();
    ClickAndStep("UI_Game_BuildingSaleEarn/Bt_Confirm");

    const int nPaid = engine::FloorToInt(fPercent * 10.0f);
    EXPECT_EQ(Coins(), nBefore + nPaid) << "two pieces at 5 coins with the bargaining talent";
    EXPECT_TRUE(game.Sees(Tr(kTextTakingsReceived, nPaid)));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_BuildingSale));
    EXPECT_EQ(Systems().buildingSystem->GetWorkingInputData(nStall, 0).nNum, 2) << "two pieces still to sell";
}

/// A market counter at the west of the yard where the player lists goods, and the townsfolk who come up the lane
/// to buy what is listed.
TEST_F(ShopJourney, ListsGoodsAtTheCounterAndTheCustomersPayForThem) {
    Spawn(R"(
children:
  Counter:
    at: [11, 15]
    CircleCollider: {radius: 1.5, trigger: true}
    CFSMFunction_OpenUI_SaleSelect: {}
    COperatePoint: {StringTipsID: 175604, UIIcon: ui_icon_coin.png, onClickVantorEvent: [{call: CFSMFunction_OpenUI_SaleSelect.Trigger, on: ., with: 0}]}
  Spot: {at: [9.6, 13.6]}
  Lane: {at: [19.5, 5]}
  Customers:
    CPrefabTemplatePool: {listPrefabTemplateInfo: [{szTemplateName: yard_customer, pTemplateGO: Customer}]}
    children:
      Customer:
        from: combat/creatures/customer
        active: false
        CAIData: {Custom_arrayStayPoint: [Spot], Custom_pStayLookAtPoint: Counter, Custom_arrayExitPoint: [Lane], Custom_pRandomNum: {Min: 1, Max: 1, Gap: 0}}
  Visitors:
    CFSMSpecialFunction_Business: {m_pRandomNum: {Min: 3, Max: 3, Gap: 0}, m_szPrefabTemplate: yard_customer, m_listSpawnPoint: [Lane]}
)");
    Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kHoney, 3, true);
    game.Step(3);

    OperateTheYardBuilding(game);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_SaleSelect));
    ClickAndStep(game.Shown("UI_Game_SaleSelect/ScrollList_Warehouse").GetInChildren<CUIMaterialItem>()->GetNode());
    ClickAndStep("UI_Game_PickNumber/Bt_All");
    ClickAndStep("UI_Game_SaleSelect/Bt_Confirm");
    ASSERT_EQ(Systems().saleSystem->GetItemNum(kHoney), 3);
    ASSERT_FALSE(IsWndVisible(eUIWnd::UI_Game_SaleSelect));

    const int nBefore = Coins();
    game.StepUntil([] { return Systems().saleSystem->GetItemNum(kHoney) == 0; }, 90);
    game.Screenshot("journeys/shop_3_customers");
    EXPECT_EQ(Coins(), nBefore + 3 * kHoneyPrice);
    EXPECT_EQ(Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kHoney), 0);
}

}  // namespace
