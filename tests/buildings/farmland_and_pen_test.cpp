/*
 * Tests how fields and pens bear their products over time, singly by ticks or in one jump of the
 * clock, and how a speed-up changes that. A tick is one real second, or 30 game seconds, and a
 * recipe's time is in real seconds. Each planted row has its own progress and its own speed-up
 * with an end time, and it stays in place after bearing. A building bound to no point does not
 * advance, and the last test carries a growing crop through a save.
 */
#include "building_test.h"

#include "core/clock_listeners.h"
#include "support/game/event_log.h"
#include "support/game/ids.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class FarmlandAndPen : public BuildingTest {
protected:
    // Passing -1 leaves the choice of row to the building. The result is the index of the last
    // row, which is the new one as long as the plant was added at the end.
    static int Plant(int nBuildingID, int nConfigID) {
        buildings().AddWorkingInputData(nBuildingID, nConfigID, 1, -1);
        return static_cast<int>(buildings().GetWorkingInputDataList(nBuildingID).size()) - 1;
    }
    static float Progress(int nBuildingID, int nIndex) {
        return buildings().GetWorkingInputData(nBuildingID, nIndex).fProgress;
    }
    static int SpeedUp(int nBuildingID, int nIndex) {
        return buildings().GetWorkingInputData(nBuildingID, nIndex).nSpeedUpPercent;
    }
};

TEST_F(FarmlandAndPen, BearAgainAndAgainTickByTickAndAcrossAJump) {
    for (bool bJump : {false, true}) {
        SCOPED_TRACE(bJump ? "jump" : "ticks");
        const int nField = Build(kFarmland, 1);
        const int nPen = Build(kPen, 2);
        Plant(nField, kPotatoSeed);
        Plant(nPen, kHen);
        PassRealSeconds(120, bJump);
        Plant(nField, kCornSeed);
        // The log starts after the planting and before the first product is ready, so it catches
        // each new output row.
        const CEventLog log({eMSG::Building_AddOutput});

        PassRealSeconds(600, bJump);

        // Potatoes at 240, 480 and 720; corn at 480, 360 seconds after its planting; eggs at 180, 360, 540 and 720.
        EXPECT_THAT(Outputs(nField), ElementsAre(Stack{kPotato, 6}, Stack{kCorn, 3}));
        EXPECT_THAT(Outputs(nPen), ElementsAre(Stack{kEgg, 4}));
        EXPECT_EQ(log.listEvent.size(), 3u) << "one for each new row";
        EXPECT_THAT(Inputs(nField), ElementsAre(Stack{kPotatoSeed, 1}, Stack{kCornSeed, 1}));
        EXPECT_FLOAT_EQ(Progress(nField, 0), 0);
        // The corn went in at 120 seconds and has had 600: one harvest at 360, then 240 towards
        // the next.
        EXPECT_FLOAT_EQ(Progress(nField, 1), 240.0f / 360);
        EXPECT_FLOAT_EQ(Progress(nPen, 0), 0);
    }
}

TEST_F(FarmlandAndPen, KeepARowWithoutARecipeThatYieldsNothing) {
    const int nField = Build(kFarmland);
    Plant(nField, kStone);
    Tick(500);
    EXPECT_THAT(Inputs(nField), ElementsAre(Stack{kStone, 1}));
    EXPECT_FLOAT_EQ(Progress(nField, 0), 0);
    EXPECT_THAT(Outputs(nField), IsEmpty());
}

// Half as fast again while the fertiliser lasts; the step that ends exactly at its end still counts.
TEST_F(FarmlandAndPen, GrowFasterUntilTheSpeedUpIsOver) {
    const int nField = Build(kFarmland);
    Plant(nField, kPotatoSeed);
    buildings().SpeedUpInputData(nField, 0, 50, Clock::Now() + 60);
    EXPECT_EQ(SpeedUp(nField, 0), 50);

    // Two ticks are exactly the 60 game seconds of the speed-up, which is still listed then; the
    // third tick removes it and counts at the plain rate.
    Tick(2);
    EXPECT_EQ(SpeedUp(nField, 0), 50);
    Tick();
    EXPECT_EQ(SpeedUp(nField, 0), 0);
    EXPECT_FLOAT_EQ(Progress(nField, 0), 4.0f / 240) << "45 + 45 + 30 game seconds";

    buildings().SpeedUpInputData(nField, 0, 50, Clock::Now() + 1000 * kGameSecondsPerTick);
    // 157 ticks at 45 make 7065 of the 7080 game seconds needed, so the potatoes are one tick
    // short.
    Tick(157);
    EXPECT_THAT(Outputs(nField), IsEmpty());
    Tick();
    EXPECT_THAT(Outputs(nField), ElementsAre(Stack{kPotato, 2})) << "the 7080 game seconds left at 45 a tick";
}

// A field away from its point stands still; on its return, fertilising a plot ends the other plot's speed-up that
// ran out meanwhile, and adds no time.
TEST_F(FarmlandAndPen, StandStillAwayFromTheirPointAndKeepTheirSpeedUps) {
    const int nField = Build(kFarmland);
    Plant(nField, kPotatoSeed);
    Plant(nField, kCornSeed);
    Tick(10);
    buildings().SpeedUpInputData(nField, 0, 100, Clock::Now() + 30 * kGameSecondsPerTick);
    buildings().UnBindBuilding(nField);
    // These ticks run far past the 30 for which the speed-up was set, yet nothing updates a field
    // that is away, so it is still listed.
    Tick(100);
    EXPECT_EQ(SpeedUp(nField, 0), 100);
    EXPECT_FLOAT_EQ(Progress(nField, 0), 10.0f / 240);

    buildings().BindBuilding(nField, kHome, 1);
    buildings().SpeedUpInputData(nField, 1, 50, Clock::Now() + 30 * kGameSecondsPerTick);

    EXPECT_EQ(SpeedUp(nField, 0), 0);
    EXPECT_EQ(SpeedUp(nField, 1), 50);
    EXPECT_FLOAT_EQ(Progress(nField, 0), 10.0f / 240);
    EXPECT_FLOAT_EQ(Progress(nField, 1), 10.0f / 360);
}

TEST_F(FarmlandAndPen, PenWaitsForTheNextTickToEndASpeedUp) {
    const int nPen = Build(kPen);
    Plant(nPen, kHen);
    // The end time is already past, but the call itself does not clear it in a pen. The tick does,
    // and counts at the plain rate of one second out of 180.
    buildings().SpeedUpInputData(nPen, 0, 100, Clock::Now() - 1);
    EXPECT_EQ(SpeedUp(nPen, 0), 100);
    Tick();
    EXPECT_EQ(SpeedUp(nPen, 0), 0);
    EXPECT_FLOAT_EQ(Progress(nPen, 0), 1.0f / 180);
}

// Passed time is rounded up in the save: 39.9 game seconds come back as 40.
TEST_F(FarmlandAndPen, GoOnGrowingAfterTheGameComesBack) {
    const int nField = Build(kFarmland);
    Plant(nField, kPotatoSeed);
    buildings().SpeedUpInputData(nField, 0, 33, Clock::Now() + 1000 * kGameSecondsPerTick);
    Tick();
    const sDBGameWorld world = SaveBuildings();
    ASSERT_EQ(world.list_BuildingInput.size(), 1u);
    EXPECT_EQ(world.list_BuildingInput[0].nPassedGameTimeSecond, 40);
    EXPECT_EQ(world.list_BuildingInput[0].nSpeedUpPercent, 33);

    SaveAndComeBack();
    EXPECT_EQ(SpeedUp(nField, 0), 33);
    // Ends the speed-up so that the rest grows at 30 a tick: 40 + 239 x 30 = 7210, just over the
    // 7200 needed, while 238 ticks would give 7180.
    buildings().SpeedUpInputData(nField, 0, 0, 0);
    Tick(239);
    EXPECT_THAT(Outputs(nField), ElementsAre(Stack{kPotato, 2}));
    EXPECT_TRUE(buildings().GetBuilding(nField)->IsSwitchedOn());
}

}  // namespace
