/*
 * Runs a lumber yard and a bee box through game time and compares the goods made, the standing
 * input row and the saved time with worked-out figures. A yard is built, staffed and its worker
 * dressed before time moves, because its speed comes from him; the box is just built. Time passes
 * in ticks of 30 game seconds or in one jump, and the looped tests expect the same result from
 * both.
 */
#include "building_test.h"

#include "support/game/event_log.h"
#include "support/game/ids.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Production : public BuildingTest {};

// Stone axe and talent: 1.2 x 1 x 30 = 36 game seconds a tick, so a log every 34 ticks (1,224 game seconds).
TEST_F(Production, MakesAtTheSpeedOfItsWorkerTickByTickAndAcrossAJump) {
    for (bool bJump : {false, true}) {
        SCOPED_TRACE(bJump ? "jump" : "ticks");
        const int nYard = Build(kLumberYard);
        Staff(nYard, kLogger);
        Dress(kLogger, kStoneAxe);
        const CEventLog log({eMSG::Building_AddOutput});

        // What is left over when a log is done is dropped: 34 ticks give 1,224 game seconds for a
        // log of 1,200. With the 24 carried over, these 203 ticks (7,308) would make six logs.
        PassRealSeconds(34 * 5 + 33, bJump);

        EXPECT_THAT(Outputs(nYard), ElementsAre(Stack{kWood, 5}));
        EXPECT_EQ(log.listEvent.size(), 1u);
        EXPECT_THAT(Inputs(nYard), ElementsAre(Stack{kWood, 1})) << "its row is never used up";
        // The last 33 ticks make 1,188 game seconds, or 39.6 steps of 30, and the progress shows
        // the whole 39 of 40.
        EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nYard, 0).fProgress, 39.0f / 40);
        // Unbinding also sends the worker away, so the second pass can staff a new yard with him.
        buildings().UnBindBuilding(nYard);
    }
}

// Talent and clothes are added before the tool multiplies: 1 + 0.2 + 0.15 = 1.35 for axe and hat.
// Without a fitting tool the product is 0, whatever the talent.
TEST_F(Production, AddsUpTheSpeedOfToolClothesAndTalents) {
    struct Case {
        const char* szName;
        int nWorkerID;
        std::vector<int> listItem;
        int nPassedPerTick;
    } cases[] = {
        {"bare hands", kLogger, {}, 0},
        {"a tool for other work", kLogger, {kStonePick}, 0},
        {"iron axe", kLogger, {kIronAxe}, 72},                 // 1.2 x 2 x 30
        {"axe and hat", kLogger, {kStoneAxe, kStrawHat}, 41},  // 1.35 x 1 x 30 = 40.5, saved rounded up
        {"a miner's talent does not log", kMiner, {kStoneAxe}, 30},
    };
    int nPoint = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const int nYard = Build(kLumberYard, nPoint++);
        Staff(nYard, c.nWorkerID);
        for (const int nItemID : c.listItem) Dress(c.nWorkerID, nItemID);
        Tick();
        EXPECT_EQ(SavedPassedTime(nYard), c.nPassedPerTick);
        buildings().UnBindBuilding(nYard);
        // Four cases use the logger, so he is removed and taken on afresh, without the tool of the
        // case before.
        workers().RemoveWorker(c.nWorkerID);
    }
}

// 30 game seconds, then 15 / 30 x (1.2 x 1 x 15) = 9.
TEST_F(Production, CountsAShortLastStepOfAJumpWithItsSquare) {
    const int nYard = Build(kLumberYard);
    Staff(nYard, kLogger);
    Dress(kLogger, kStoneAxe);
    // In plain proportion, 45 seconds at 36 a tick would save 54.
    clock().AddGameTime(45);
    EXPECT_EQ(SavedPassedTime(nYard), 36 + 9);
}

// The clock calls the buildings before the morning makes everyone unpaid: the tick that crosses it still works.
TEST_F(Production, LosesTheUnitInHandWhenItsWorkerGoesUnpaidAndGoesOnOncePaid) {
    const int nYard = Build(kLumberYard);
    CWorker& logger = Staff(nYard, kLogger);
    Dress(kLogger, kStoneAxe);
    JumpToBeforeMorning(10);
    const int nBefore = SavedPassedTime(nYard);
    Tick(10);
    EXPECT_FALSE(logger.IsPayed());
    EXPECT_GT(SavedPassedTime(nYard), nBefore);

    // The first whole tick without pay wipes the started log, and nothing gathers after it.
    Tick();
    EXPECT_EQ(SavedPassedTime(nYard), 0);
    Tick(100);
    EXPECT_EQ(SavedPassedTime(nYard), 0);

    const int nLogs = Outputs(nYard).front().nNum;
    logger.SetPayState(true);
    // The count starts from zero again, so the full 34 ticks are needed.
    Tick(33);
    EXPECT_EQ(Outputs(nYard).front().nNum, nLogs);
    Tick();
    EXPECT_EQ(Outputs(nYard).front().nNum, nLogs + 1);
}

TEST_F(Production, StopsWithoutAWorkerAndAwayFromItsPoint) {
    const int nYard = Build(kLumberYard);
    Staff(nYard, kLogger);
    Dress(kLogger, kStoneAxe);
    Tick(10);
    buildings().UnBindBuilding(nYard);
    EXPECT_THAT(buildings().GetWorkerList(nYard), IsEmpty());
    // Unbound, the yard keeps its 10 x 36 = 360; bound again without a worker, it loses them at
    // the next tick.
    Tick(10);
    EXPECT_EQ(SavedPassedTime(nYard), 360) << "standing still away from its point";

    buildings().BindBuilding(nYard, kHome, 1);
    Tick();
    EXPECT_EQ(SavedPassedTime(nYard), 0) << "and nobody works it there";
}

TEST_F(Production, KeepsItsOneRowAcrossASave) {
    const int nYard = Build(kLumberYard);
    Staff(nYard, kLogger);
    Dress(kLogger, kStoneAxe);
    Tick(20);

    SaveAndComeBack();

    EXPECT_THAT(Inputs(nYard), ElementsAre(Stack{kWood, 1}));
    EXPECT_EQ(SavedPassedTime(nYard), 720);
    Tick(14);
    EXPECT_THAT(Outputs(nYard), ElementsAre(Stack{kWood, 1}));
}

// The bees of the box need nobody: a pot of honey every 600 real seconds, kept across a save, and none once the
// box no longer stands at its point.
TEST_F(Production, TheBeeBoxMakesHoneyWithoutAWorker) {
    for (bool bJump : {false, true}) {
        SCOPED_TRACE(bJump ? "jump" : "ticks");
        const int nBox = Build(kBeeBox);
        EXPECT_TRUE(buildings().GetBuilding(nBox)->IsSwitchedOn());

        PassRealSeconds(600 * 2 + 300, bJump);

        EXPECT_THAT(Outputs(nBox), ElementsAre(Stack{kHoney, 2}));
        EXPECT_THAT(Inputs(nBox), ElementsAre(Stack{kHoney, 1})) << "its row is never used up";
        EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nBox, 0).fProgress, 0.5f);
        buildings().UnBindBuilding(nBox);
        // The box already holds 300 seconds towards a pot, so 600 more would finish one if it
        // still ran.
        PassRealSeconds(600, bJump);
        EXPECT_THAT(Outputs(nBox), ElementsAre(Stack{kHoney, 2})) << "taken down, it makes nothing";
    }
}

TEST_F(Production, TheBeeBoxKeepsItsTimeTowardsTheNextPotAcrossASave) {
    const int nBox = Build(kBeeBox);
    Tick(400);

    SaveAndComeBack();

    EXPECT_THAT(Inputs(nBox), ElementsAre(Stack{kHoney, 1})) << "no second row after loading";
    Tick(200);
    EXPECT_THAT(Outputs(nBox), ElementsAre(Stack{kHoney, 1}));
}

}  // namespace
