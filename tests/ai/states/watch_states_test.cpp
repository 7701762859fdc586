/*
 * Runs the seek, warning, noise-checking and threat states on a boar with an intruder in the
 * arena. The intruder has to be made the target with Provoke, or be found by TickFindWatching,
 * before Active, because the states turn or move toward whoever is already held then. Results are
 * read from the boar's position and facing, the behaviour being played and the machine's current
 * state; the journal shows which way out was taken.
 */
#include "ai/states/watch_states.h"
#include "ai/states/creature_reach.h"
#include "combat/parts/rotation_part.h"
#include "state_test.h"

namespace {

using testing::ElementsAre;
using WatchStates = StateTest;

TEST_F(WatchStates, SeekStopsAtItsDistancePlusTheTargetsReachThenFacesItAndLeaves) {
    CAIState_Seek* pSeek = nullptr;
    CTestFSM& fsm = Beast(Graph(&pSeek, std::string("run"), true, kBrokenOff, 1.0f));
    Provoke();
    fsm.Active();
    game.StepUntil([&] { return fsm.GetCurState() != pSeek; });

    EXPECT_THAT(fsm.journal, testing::IsSupersetOf({"fsm.active", "exit.active"}));
    // The machine's own start is the first entry, so the second tells that the seek left by its
    // exit and not by its break-off state.
    EXPECT_EQ(fsm.journal[1], "exit.active");
    // The intruder's reach is 0.4, so the chase ends within 1.4 of it.
    const float fDist = PlanarDistance(BeastAt(), Intruder().Position());
    EXPECT_LE(fDist, 1.41f);
    // The lower bound shows that the boar stopped at its distance of 1.0 + 0.4 and did not run
    // right up to the intruder.
    EXPECT_GT(fDist, 1.2f);
    EXPECT_GT(BeastEntity().rotationPart->v3CurrentDir().x, 0.99f);
    EXPECT_EQ(Playing(), "");
}

TEST_F(WatchStates, SeekRunsAfterATargetThatMovesAndGoesToItsBreakOffStateWhenAHitStopsIt) {
    CAIState_Seek* pSeek = nullptr;
    CTestFSM& fsm = Beast(Graph(&pSeek, std::string("run"), true, kBrokenOff));
    Provoke();
    fsm.Active();
    game.Pass(0.3f);
    // The new place is off the first line of the chase, so the check below fails if the run keeps
    // its old goal.
    Intruder().SetPosition({14, 16, 0});
    game.Pass(0.5f);
    EXPECT_EQ(Behaviours().GetBehaviorConfig("run")->Move_R_v3TargetPos, engine::Vec3(14, 16, 0));

    // Another behaviour pushes the run out, and the state must change within this call, as no
    // frame follows before the check.
    Behaviours().SetBehavior("buff_xuanyun", false);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kBrokenOff));
}

TEST_F(WatchStates, SeekWithoutATargetLeavesAtTheNextPhysicsStep) {
    CAIState_Seek* pSeek = nullptr;
    CTestFSM& fsm = Beast(Graph(&pSeek, std::string("run"), true, kBrokenOff));
    fsm.Active();
    EXPECT_EQ(fsm.GetCurState(), pSeek);
    game.Step();
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
}

TEST_F(WatchStates, SeekWhoseBreakOffIsItselfStartsAgain) {
    CAIState_Seek* pSeek = nullptr;
    CTestFSM& fsm = Beast([&](CTestFSM& m) {
        pSeek = AddNewState<CAIState_Seek>(m, kStateUnderTest, kExit, std::string("run"), true, kStateUnderTest);
        AddNewState<CJournalState>(m, kExit, -1, m.journal, "exit");
        m.SetInitializeState(pSeek);
    });
    Provoke();
    fsm.Active();
    game.Pass(0.2f);
    Behaviours().SetBehavior("buff_xuanyun", false);
    EXPECT_EQ(fsm.GetCurState(), pSeek);
    game.Pass(0.2f);
    // The current state is the same object whether or not it started again, so only the run being
    // played once more proves the restart.
    EXPECT_EQ(Playing(), "run");
}

TEST_F(WatchStates, WarningStepsTowardTheIntruderThenStampsAndKeepsFacingIt) {
    CAIState_Warning* pWarning = nullptr;
    CTestFSM& fsm = Beast(Graph(&pWarning, std::string("warning"), true, std::string("run_warning"), 1.5f),
                          "{Base_fTriggerRotateAngle: 20}");
    Intruder().SetPosition({11, 10, 0});
    BeastFight().Active();
    BeastFight().TickFindWatching();
    // The step goes toward the one being watched, so the rest of the test would mean nothing
    // without this.
    ASSERT_EQ(BeastFight().GetCurWatching(), &IntruderEntity());
    fsm.Active();
    EXPECT_EQ(Playing(), "run_warning");
    game.StepUntil([&] { return Playing() == "warning"; });
    // The step is 1.5 long and starts at x = 8.
    EXPECT_NEAR(BeastAt().x, 9.5f, 0.05f);

    // The intruder now stands straight along +y, a quarter turn from where the boar was heading. A
    // facing within the 20 degrees of the tuning has a y of at least 0.94, so 0.9 allows a turn
    // that stops short.
    Intruder().SetPosition({9.5f, 14, 0});
    game.Pass(1);
    const engine::Vec3 v3Facing = BeastEntity().rotationPart->v3CurrentDir();
    EXPECT_GT(v3Facing.y, 0.9f);
    EXPECT_EQ(fsm.GetCurState(), pWarning);
}

TEST_F(WatchStates, WarningWithoutAStepNorAnyoneWatchedOnlyStamps) {
    CAIState_Warning* pWarning = nullptr;
    CTestFSM& fsm = Beast(Graph(&pWarning, std::string("warning"), false, std::string("run_warning"), 0.0f));
    fsm.Active();
    EXPECT_EQ(Playing(), "warning");
    fsm.SetCurState(kExit);
    EXPECT_EQ(Playing(), "");
}

TEST_F(WatchStates, CheckNoiseStandsWalksToTheNoiseStaysAndLeaves) {
    CAIState_CheckNoise* pCheck = nullptr;
    CTestFSM& fsm = Beast(Graph(&pCheck, std::string("stand"), std::string("walk")));
    fsm.Active();
    fsm.OnReceiveNoise(&Named("Post"));
    // Drops the entry for the machine's start, so that the last check sees the exit alone.
    fsm.journal.clear();
    // A noise heard while it stands sends it at once; the start delay then orders the same walk again.
    EXPECT_EQ(Playing(), "walk");
    const float fArrived = game.StepUntil([&] { return Playing() == "stand"; });
    EXPECT_NEAR(PlanarDistance(BeastAt(), {4, 4, 0}), 0, 0.05f);
    const float fLeft = game.StepUntil([&] { return fsm.GetCurState() != pCheck; });
    // Three seconds is the default stay after arriving.
    EXPECT_NEAR(fLeft, 3, 0.1f);
    // The walk outlasts the start delay of one second, so the repeated order came while the boar
    // was still on its way and did not upset it.
    EXPECT_GT(fArrived, 1);
    EXPECT_THAT(fsm.journal, ElementsAre("exit.active"));
}

TEST_F(WatchStates, CheckNoiseGoesWhereTheLastNoiseCameFromAfterItsStartDelay) {
    CAIState_CheckNoise* pCheck = nullptr;
    CTestFSM& fsm = Beast([&](CTestFSM& m) {
        m.SetInitializeState(AddNewState<CJournalState>(m, 0, -1, m.journal, "patrol"));
        pCheck = AddNewState<CAIState_CheckNoise>(m, kStateUnderTest, 0, std::string("stand"), std::string("walk"));
    });
    fsm.Active();
    // The noise comes while another state is current; the check state must pick up its source when
    // it starts.
    fsm.OnReceiveNoise(&Named("Post"));
    fsm.SetCurState(kStateUnderTest);
    EXPECT_EQ(Playing(), "stand");
    // 0.9 and then 0.2 more seconds fall on either side of the one-second start delay.
    game.Pass(0.9f);
    EXPECT_EQ(Playing(), "stand");
    game.Pass(0.2f);
    EXPECT_EQ(Playing(), "walk");
    EXPECT_EQ(Behaviours().GetBehaviorConfig("walk")->Move_R_v3TargetPos, engine::Vec3(4, 4, 0));
    // Taken away, it drops its timers: no walk and no exit follow.
    fsm.SetCurState(0);
    game.Pass(6);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(0));
    EXPECT_EQ(Playing(), "");
}

TEST_F(WatchStates, ThreatPlaysOnceFacingTheTargetThenLeaves) {
    CAIState_Threat* pThreat = nullptr;
    CTestFSM& fsm = Beast(Graph(&pThreat, std::string("threat")));
    Provoke();
    fsm.Active();
    EXPECT_EQ(Playing(), "threat");
    // The threat lasts 0.5 seconds, so the facing is checked while it still plays.
    game.Pass(0.3f);
    EXPECT_GT(BeastEntity().rotationPart->v3CurrentDir().x, 0.99f);
    game.StepUntil([&] { return fsm.GetCurState() != pThreat; });
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
}

}  // namespace
