/*
 * Tests the furnace: what lights it, how long fuel burns, how materials turn into products, and
 * what puts it out. Lighting takes a unit of fuel at once, each unit burns for 45 real seconds,
 * and the input rows are worked through from the first. The furnace goes out when the fuel or the
 * queue is used up, or when its world ends. Time passes by ticks or by one jump of the clock, with
 * the same result expected. Later tests follow a burning furnace through a save and back.
 */
#include "building_test.h"

#include "support/game/event_log.h"
#include "support/game/ids.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kCharcoal = 5106;
constexpr int kAsh = 5109;

class Furnace : public BuildingTest {
protected:
    // Loads ore and fuel but does not light the furnace; the test calls StartWorking itself.
    int BuildFurnace(int nOre, int nFuel) {
        const int nID = Build(kFurnace);
        buildings().AddWorkingInputData(nID, kIronOre, nOre, -1);
        buildings().AddFuel(nID, nFuel);
        return nID;
    }
};

// Two units of wood give 90 real seconds of fire: six ingots of 15 seconds each, the last one smelted in the very
// step in which the fire goes out.
TEST_F(Furnace, SmeltsWhileItsFuelLastsTickByTickAndAcrossAJump) {
    for (bool bJump : {false, true}) {
        SCOPED_TRACE(bJump ? "jump" : "ticks");
        const int nID = BuildFurnace(10, 2);
        buildings().StartWorking(nID);
        EXPECT_EQ(buildings().GetFuelNum(nID), 1);

        if (bJump) {
            // The 600 game seconds beyond the 90 real ones must smelt nothing, as the fire is out
            // by then.
            clock().AddGameTime(90 * kGameSecondsPerTick + 600);
        } else {
            // The first unit burns for 45 ticks. At 44 the second is still in store; the next tick
            // takes it and the fire goes on.
            Tick(44);
            EXPECT_EQ(buildings().GetFuelNum(nID), 1);
            Tick();
            EXPECT_EQ(buildings().GetFuelNum(nID), 0);
            EXPECT_TRUE(buildings().IsWorking(nID));
            Tick(45);
            Tick(20);
        }

        EXPECT_FALSE(buildings().IsWorking(nID));
        EXPECT_FALSE(buildings().GetBuilding(nID)->IsSwitchedOn());
        EXPECT_THAT(Outputs(nID), ElementsAre(Stack{kIngot, 6}));
        EXPECT_THAT(Inputs(nID), ElementsAre(Stack{kIronOre, 4}));
        EXPECT_EQ(buildings().GetFuelKeepTimeLeft(nID), 0);
    }
}

TEST_F(Furnace, ShowsTheProgressOfWholeRealSecondsAndMovesOnToTheNextMaterial) {
    const int nID = BuildFurnace(1, 1);
    buildings().AddWorkingInputData(nID, kScrap, 2, -1);
    buildings().StartWorking(nID);

    // 29 game seconds are one short of a real second, so they do not show and the progress stays
    // at 5 of 15.
    clock().AddGameTime(5 * kGameSecondsPerTick + 29);
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nID, 0).fProgress, 5.0f / 15);
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nID, 1).fProgress, 0);

    // Now 479 game seconds have passed, enough for the 450 of one ingot. The ore row is gone, the
    // scrap has moved up to row 0, and the 29 left over are again too few to show.
    clock().AddGameTime(10 * kGameSecondsPerTick);
    EXPECT_THAT(Inputs(nID), ElementsAre(Stack{kScrap, 2}));
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nID, 0).fProgress, 0);
    Tick(20);
    EXPECT_THAT(Outputs(nID), ElementsAre(Stack{kIngot, 2}));
    EXPECT_THAT(Inputs(nID), ElementsAre(Stack{kScrap, 1}));
}

TEST_F(Furnace, GivesBothProductsIntoTheirRowsAndAnnouncesOnlyNewRows) {
    const int nID = Build(kFurnace);
    buildings().AddWorkingInputData(nID, kWood, 3, -1);
    buildings().AddFuel(nID, 1);
    buildings().StartWorking(nID);
    const CEventLog log({eMSG::Building_AddOutput});

    // The three pieces of wood are done after 30 of the unit's 45 seconds. Three rounds of
    // products fill two rows, so two messages are sent, and the empty queue puts the fire out
    // early.
    Tick(30);

    EXPECT_THAT(Outputs(nID), ElementsAre(Stack{kCharcoal, 3}, Stack{kAsh, 3}));
    EXPECT_EQ(log.listEvent.size(), 2u);
    EXPECT_FALSE(buildings().IsWorking(nID));
}

TEST_F(Furnace, ThrowsAwayAMaterialWithoutARecipeAndGoesOutOnAnEmptyQueue) {
    const int nID = Build(kFurnace);
    buildings().AddWorkingInputData(nID, kStone, 4, -1);
    buildings().AddFuel(nID, 3);
    buildings().StartWorking(nID);

    Tick();

    EXPECT_THAT(Inputs(nID), IsEmpty());
    EXPECT_THAT(Outputs(nID), IsEmpty());
    EXPECT_FALSE(buildings().IsWorking(nID));
    // The unit taken when the furnace was lit is not given back, though nothing was smelted.
    EXPECT_EQ(buildings().GetFuelNum(nID), 2);
}

TEST_F(Furnace, NeedsFuelToLightAndStandsStillAwayFromItsPoint) {
    const int nID = BuildFurnace(3, 0);
    buildings().StartWorking(nID);
    EXPECT_FALSE(buildings().GetBuilding(nID)->IsSwitchedOn());

    buildings().AddFuel(nID, 2);
    buildings().StartWorking(nID);
    buildings().UnBindBuilding(nID);
    Tick(100);

    // Away from its point the furnace stays switched on but burns no fuel and makes no progress.
    EXPECT_TRUE(buildings().GetBuilding(nID)->IsSwitchedOn());
    EXPECT_EQ(buildings().GetFuelNum(nID), 1);
    EXPECT_THAT(Inputs(nID), ElementsAre(Stack{kIronOre, 3}));
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nID, 0).fProgress, 0);
}

// The save has no stamp of the unit burning, so coming back lights a fresh one.
TEST_F(Furnace, TakesAFreshUnitWhenTheGameComesBack) {
    const int nID = BuildFurnace(10, 3);
    buildings().StartWorking(nID);
    Tick(10);
    SaveAndComeBack();

    // Of three units, one went at lighting and one on coming back, which leaves one. The progress
    // of the ingot was saved, so five more ticks finish it.
    EXPECT_EQ(buildings().GetFuelNum(nID), 1);
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nID, 0).fProgress, 10.0f / 15);
    Tick(5);
    EXPECT_THAT(Outputs(nID), ElementsAre(Stack{kIngot, 1}));

    buildings().StopWorking(nID);
    SaveAndComeBack();
    // A furnace that was stopped before the save does not light on return and so takes no fuel.
    EXPECT_EQ(buildings().GetFuelNum(nID), 1);
    EXPECT_FALSE(buildings().IsWorking(nID));
}

TEST_F(Furnace, IsPutOutWhenTheGameWorldEnds) {
    const int nID = BuildFurnace(10, 3);
    buildings().StartWorking(nID);
    const CEventLog log({eMSG::Building_StopWorking});

    CClientGlobal::Instance().ExitGameWorld();

    ASSERT_THAT(log.listEvent, ElementsAre(eMSG::Building_StopWorking));
    EXPECT_EQ(log.listPayload[0].Get<eMSG::sBuilding_StopWorking>()->nBuildingID, nID);
}

// A save that names one id twice keeps the later building; the earlier one, already burning, is put out.
TEST_F(Furnace, ThatASaveReplacesIsPutOut) {
    const int nID = BuildFurnace(10, 3);
    buildings().StartWorking(nID);
    sDBGameWorld world = SaveBuildings();
    // The copy has the same id but another config id, and stands after the furnace in the list, so
    // it is loaded later.
    world.list_Building.push_back(world.list_Building[0]);
    world.list_Building.back().nConfigID = 1;
    CClientGlobal::Instance().ExitGameWorld();
    CClientGlobal::Instance().EnterGameWorld();
    // The log starts only now, so that it misses the message sent when the old world ended and
    // counts just the furnace that is replaced.
    const CEventLog log({eMSG::Building_StopWorking});

    buildings().LoadFromDB(world);
    // 20 ticks are more than the 15 seconds of one ingot, so a furnace still burning unseen would
    // have left something in the output.
    Tick(20);

    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Building_StopWorking));
    EXPECT_THAT(buildings().GetBuildingAll(), ElementsAre(nID));
    EXPECT_EQ(buildings().GetBuildingConfigID(nID), 1);
    EXPECT_THAT(Outputs(nID), IsEmpty());
}

}  // namespace
