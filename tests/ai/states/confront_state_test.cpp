/*
 * Runs a beast in the confront state against an intruder placed at chosen distances, and watches
 * which behaviour plays and when the state leaves. Each test places the intruder where it matters,
 * builds the beast, provokes it and only then activates the machine. Fixed ranges in the tuning,
 * with equal Min and Max, take the chance out of distances and times.
 */
#include "ai/states/confront_state.h"
#include "ai/states/creature_reach.h"
#include "state_test.h"

namespace {

// Keeps 4 from the target with a tolerance of 1, side-steps every half second and strikes after two seconds.
constexpr std::string_view kSteadyTuning =
    "{Confront_RandomKeepDist: {Min: 4, Max: 4}, Confront_TriggerRadius: 1, Confront_AttackRandomTime: {Min: 2, Max: "
    "2}, Confront_WalkRandomTime: {Min: 0.5, Max: 0.5}, Confront_RandomMoveAngle: {Min: 40, Max: 40}}";

// Graph stores the state under test here, so that tests can compare it with the machine's current
// state. It refers to the beast built last.
CAIState_Confront* pConfront = nullptr;

/// A predator, so that the intruder stays its target for as long as a test needs.
class Confront : public StateTest {
protected:
    Confront() {
        beforeLaunch = [](engine::Node& beast) { beast.Get<CFightObj>()->campID = 9; };
    }
};

std::function<void(CTestFSM&)> StandOff() {
    return Graph(&pConfront, std::string("stand"), std::string("move_yunjiasu"), std::string("move_pingyi"));
}

TEST_F(Confront, AFarTargetIsClosedInOnToTheKeptDistance) {
    // The beast starts at (8, 10), so the gap is 6, more than the kept 4 plus the tolerance of 1.
    Intruder().SetPosition({14, 10, 0});
    CTestFSM& fsm = Beast(StandOff(), kSteadyTuning);
    Provoke();
    fsm.Active();
    game.Step(2);
    EXPECT_EQ(Playing(), "move_yunjiasu");
    EXPECT_FLOAT_EQ(Behaviours().GetBehaviorConfig("move_yunjiasu")->Move_R_fStoppingDist, 4);
    game.StepUntil([&] { return Playing() == "stand"; });
    EXPECT_NEAR(PlanarDistance(BeastAt(), Intruder().Position()), 4, 0.3f);
}

TEST_F(Confront, ATargetTooCloseIsBackedAwayFromToTheRing) {
    Intruder().SetPosition({8.5f, 10, 0});
    CTestFSM& fsm = Beast(StandOff(), kSteadyTuning);
    Provoke();
    fsm.Active();
    game.StepUntil([&] { return Playing() == "stand"; });
    const float fDist = PlanarDistance(BeastAt(), Intruder().Position());
    EXPECT_GE(fDist, 2);
    EXPECT_LE(fDist, 4.5f);
}

TEST_F(Confront, WithinTheBandItIdlesSideStepsAroundTheTargetAndStrikesOnTime) {
    // The gap is 3, off by exactly the tolerance, which still counts as within the band.
    Intruder().SetPosition({11, 10, 0});
    CTestFSM& fsm = Beast(StandOff(), kSteadyTuning);
    Provoke();
    fsm.Active();
    game.StepUntil([&] { return Playing() == "stand"; });
    const engine::Vec3 v3Before = BeastAt();
    const float fRadius = PlanarDistance(v3Before, Intruder().Position());
    game.StepUntil([&] { return Playing() == "move_pingyi"; }, 2);
    game.StepUntil([&] { return Playing() == "stand"; }, 2);
    // A side-step turns 40 degrees around the target. At radius 3 that is a chord of 2 * 3 *
    // sin(20), about 2.05, while the distance to the target stays the same.
    EXPECT_GT(PlanarDistance(BeastAt(), v3Before), 1);
    EXPECT_NEAR(PlanarDistance(BeastAt(), Intruder().Position()), fRadius, 0.3f);

    game.StepUntil([&] { return fsm.GetCurState() != pConfront; }, 3);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
}

TEST_F(Confront, AnotherBehaviourInBetweenStartsTheCountAgain) {
    Intruder().SetPosition({11, 10, 0});
    CTestFSM& fsm = Beast(StandOff(), kSteadyTuning);
    Provoke();
    fsm.Active();
    game.Pass(1.5f);
    // The display lasts half a second, and the two seconds are counted again from its end.
    Behaviours().SetBehavior("threat", false);
    // Of these 2.3 seconds the display takes 0.5, which leaves 1.8 on the new count, short of 2.
    // Without the restart the 1.5 seconds from before would have let it strike by now.
    game.Pass(2.3f);
    EXPECT_EQ(fsm.GetCurState(), pConfront);
    game.StepUntil([&] { return fsm.GetCurState() != pConfront; }, 1);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
}

TEST_F(Confront, WithoutATargetItPlaysNothing) {
    CTestFSM& fsm = Beast(StandOff(), kSteadyTuning);
    fsm.Active();
    // Longer than the two seconds to a strike, so the time alone does not make it leave.
    game.Pass(3);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(fsm.GetCurState(), pConfront);
}

}  // namespace
