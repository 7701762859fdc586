/*
 * Follows a stall from queued goods to sold ones. A sale time is worked out from the building, its
 * worker's talents and clothes; once the first row has waited that long, one unit of the dearest
 * goods moves from the inputs to the outputs and the waiting starts again. The tests read the sale
 * time from the building itself and the goods from its rows, over ticks, jumps, a save, changes of
 * worker and unpaid days.
 */
#include "building_test.h"

#include <set>
#include "buildings/kinds/sale_building.h"

#include "support/game/event_log.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;

namespace {

constexpr int kApron = 2104;  ///< Sales take 25 percent less time.

class SaleBuilding : public BuildingTest {
protected:
    /// A stall staffed by that worker, with these goods queued.
    int OpenStall(std::initializer_list<Stack> listGoods, int nWorkerID = kLogger) {
        // Goods and worker are in place before the stall is switched on, because a stall with
        // nothing left to sell switches itself off.
        const int nID = Build(kStall);
        for (const Stack& goods : listGoods) buildings().AddWorkingInputData(nID, goods.nConfigID, goods.nNum, -1);
        Staff(nID, nWorkerID);
        buildings().StartWorking(nID);
        return nID;
    }
    static int SaleTime(int nID) {
        // The ID must belong to a sale building, as the cast gives null for another kind.
        return dynamic_cast<CBuilding_Sale*>(buildings().GetBuilding(nID))->GetTargetRealTime();
    }
};

// The dearest goes first, the later of two equal prices before the earlier; the stall closes when all is sold.
TEST_F(SaleBuilding, SellsTheDearestGoodsFirstTickByTickAndAcrossAJump) {
    for (bool bJump : {false, true}) {
        SCOPED_TRACE(bJump ? "jump" : "ticks");
        const int nID = OpenStall({{kEgg, 2}, {kHoney, 1}, {kRoastMeat, 1}});
        EXPECT_EQ(SaleTime(nID), 600);
        const CEventLog log({eMSG::Notify_Add});

        // A sale takes 600 game seconds, or 20 real ones. After 59 seconds two sales are done and
        // the third lacks one second.
        PassRealSeconds(20 * 3 - 1, bJump);
        EXPECT_THAT(Outputs(nID), ElementsAre(Stack{kRoastMeat, 1}, Stack{kHoney, 1}));
        EXPECT_THAT(Inputs(nID), ElementsAre(Stack{kEgg, 2}));
        // The fourth and last unit goes at second 80; the remaining 20 seconds must add neither a
        // sale nor a notice.
        PassRealSeconds(1 + 20 * 2, bJump);

        EXPECT_THAT(Outputs(nID), ElementsAre(Stack{kRoastMeat, 1}, Stack{kHoney, 1}, Stack{kEgg, 2}));
        EXPECT_THAT(Inputs(nID), IsEmpty());
        EXPECT_FALSE(buildings().GetBuilding(nID)->IsSwitchedOn());
        // One notice for each unit sold, so the two eggs count twice.
        ASSERT_EQ(log.listPayload.size(), 4u);
        EXPECT_EQ(log.listPayload[0].Get<eMSG::sNotify_Add>()->szIcon, "ui_tongzhi_wupinshouchu.png");
        buildings().UnBindBuilding(nID);
    }
}

TEST_F(SaleBuilding, TakesTheTimeOfItsWorkersTalentsAndClothes) {
    const int nID = OpenStall({{kEgg, 20}}, kShopkeeper);
    // 100 percent less 20 up to 6, of 600 game seconds.
    std::set<int> setTime;
    for (int i = 0; i < 10; ++i) {
        EXPECT_THAT(SaleTime(nID), AllOf(Ge(480), Le(564)));
        setTime.insert(SaleTime(nID));
        // 20 ticks are 600 game seconds, more than the longest time of 564, so at least one sale,
        // and with it a new draw, falls into each pass.
        Tick(20);
    }
    EXPECT_GT(setTime.size(), 1u) << "drawn anew after each sale";

    const int nDrawn = SaleTime(nID);
    buildings().RemoveWorker(nID, kShopkeeper);
    Staff(nID, kLogger);
    EXPECT_EQ(SaleTime(nID), nDrawn) << "a new worker is not asked until something changes";
    Dress(kLogger, kApron);
    buildings().StopWorking(nID);
    const int nSold = Outputs(nID).front().nNum;
    // Starting again works out the time with the apron: 600 less 25 percent is 450, or 15 ticks.
    // The wait also begins at zero, so 14 ticks sell nothing.
    buildings().StartWorking(nID);
    EXPECT_EQ(SaleTime(nID), 450);
    Tick(14);
    EXPECT_EQ(Outputs(nID).front().nNum, nSold);
    Tick();
    EXPECT_EQ(Outputs(nID).front().nNum, nSold + 1);
}

// 53 percent of 100 game seconds is 52.99 in float, cut to 52.
TEST_F(SaleBuilding, CutsTheSaleTimeTowardZero) {
    AddTableRows(eGameConfigType::Building, "Id,Class,Name_Text,WorkingInputNum,Param\n98,6,小摊,1,1+100");
    AddTableRows(eGameConfigType::Unit, "Id,Name_Text,Desc_Text,AvatarID,Class\n1098,阿福,,21,3");
    AddTableRows(eGameConfigType::Worker, "Id,Enum,Price,Talent\n1098,1,20,1498=1");
    // The upper end of the range is not drawn, which leaves -47 as the one possible value and
    // makes the result fixed.
    AddTableRows(eGameConfigType::Talent, "Id,Level,Name_Text,OperateProperty,OperateParam\n1498,1,快手,101,3=-47|-46");
    const int nID = Build(98);
    buildings().AddWorkingInputData(nID, kEgg, 1, -1);
    Staff(nID, 1098);
    buildings().StartWorking(nID);
    EXPECT_EQ(SaleTime(nID), 52);
}

TEST_F(SaleBuilding, WorksItOutAgainWhenItsWorkerChangesClothes) {
    const int nID = OpenStall({{kEgg, 5}});
    // Dressing the worker is enough here, without stopping the stall, whereas a change of worker
    // leaves the old time standing.
    Dress(kLogger, kApron);
    EXPECT_EQ(SaleTime(nID), 450);
}

// Only row 0's time decides, and every row starts again after a sale.
TEST_F(SaleBuilding, SellsWhenItsFirstRowHasWaitedLongEnough) {
    const int nID = OpenStall({{kEgg, 3}});
    Tick(10);
    buildings().AddWorkingInputData(nID, kHoney, 1, -1);
    // The eggs have now waited 20 ticks and the honey 10. The eggs' wait sets off the sale, but
    // the price picks the honey.
    Tick(10);
    EXPECT_THAT(Outputs(nID), ElementsAre(Stack{kHoney, 1}));
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nID, 0).fProgress, 0);

    buildings().AddWorkingInputData(nID, kRoastMeat, 1, 0);
    Tick(19);
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nID, 0).fProgress, 19.0f / 20);
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nID, 1).fProgress, 19.0f / 20);
}

TEST_F(SaleBuilding, ThrowsAwayGoodsItCannotSellOnlyWhenNothingElseIsLeft) {
    const int nID = OpenStall({{kStone, 4}, {kEgg, 1}});
    Tick(20);
    EXPECT_THAT(Inputs(nID), ElementsAre(Stack{kStone, 4}));
    // With the egg gone, the next full wait clears the whole stack of four stones at once, without
    // any output.
    Tick(20);
    EXPECT_THAT(Inputs(nID), IsEmpty());
    EXPECT_THAT(Outputs(nID), ElementsAre(Stack{kEgg, 1}));
    EXPECT_FALSE(buildings().GetBuilding(nID)->IsSwitchedOn());
}

// Payday comes in the morning: the shop stays open but stands still until its worker is paid again.
TEST_F(SaleBuilding, StandsStillWhileItsWorkerIsUnpaidOrGone) {
    JumpToBeforeMorning(25);
    const int nID = OpenStall({{kEgg, 9}});
    // 20 ticks sell one egg and 5 are left over, the tick that crosses the morning included.
    Tick(25);
    const std::vector<Stack> listSold = Outputs(nID);
    EXPECT_THAT(listSold, ElementsAre(Stack{kEgg, 1}));
    Tick(100);
    EXPECT_TRUE(buildings().GetBuilding(nID)->IsSwitchedOn());
    // Unlike the lumber yard, the stall keeps its started wait while the worker is unpaid.
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nID, 0).fProgress, 5.0f / 20);
    EXPECT_EQ(Outputs(nID), listSold);

    // He is paid first, so that his absence alone explains why nothing is sold.
    workers().GetWorker(kLogger)->SetPayState(true);
    buildings().RemoveWorker(nID, kLogger);
    Tick(100);
    EXPECT_TRUE(buildings().GetBuilding(nID)->IsSwitchedOn());
    EXPECT_EQ(Outputs(nID), listSold);
}

TEST_F(SaleBuilding, GoesOnSellingAfterTheGameComesBack) {
    const int nID = OpenStall({{kEgg, 3}});
    Tick(12);

    SaveAndComeBack();

    EXPECT_EQ(SaleTime(nID), 600);
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nID, 0).fProgress, 12.0f / 20);
    // The 12 ticks from before the save still count, so 8 more complete the 20.
    Tick(8);
    EXPECT_THAT(Outputs(nID), ElementsAre(Stack{kEgg, 1}));
}

}  // namespace
