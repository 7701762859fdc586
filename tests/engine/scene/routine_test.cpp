/*
 * Runs coroutines and delayed calls on a component whose steps write to the diary that Probe
 * keeps, and compares the diary with what should have happened by then. A reaction registered with
 * When runs inside Note, so a test can stop, destroy or throw in the middle of a routine's own
 * turn. Reading the diary empties it, so a check covers just the time since the last read.
 */
#include "probe.h"

namespace engine {
namespace {

class Cook : public Probe {
public:
    Routine Stew() {
        Note("chop");
        co_await EndOfFrame{};
        Note("stir");
        co_await Simmer(0.1f);
        Note("rest");
        co_await RealSeconds{0.1f};
        Note("serve");
    }
    Routine Simmer(float seconds) {
        co_await Seconds{seconds};
        Note("taste");
    }
    // A named member, so that CancelCall and IsCallPending can find the call again by its member
    // pointer.
    void Ring() { Note("ring"); }
};

class Routines : public ProbeTest {
protected:
    // The cook is built before this body runs, so its own "created" and "on" lines are dropped
    // here.
    Routines() { Noted(); }
    Cook& cook = Node::Create("Cook").Add<Cook>();
};

TEST_F(Routines, RunAtOnceToTheirFirstWaitAndKeepScaledAndRealTimeApart) {
    const RoutineRef stew = cook.StartRoutine(cook.Stew());
    EXPECT_EQ(Noted(), "Cook chop");
    Step(6);
    EXPECT_EQ(Noted(), "Cook stir");
    // The 0.1 s simmer is still short of its end here. Twenty steps at scale 0 add nothing to it,
    // and a single step at scale 1 then finishes it.
    Time::SetScale(0);
    Step(20);
    Time::SetScale(1);
    EXPECT_EQ(Noted(), "");
    Step();
    EXPECT_EQ(Noted(), "Cook taste, Cook rest");
    // The last wait counts real time, so it ends although the scale is 0.
    Time::SetScale(0);
    Step(6);
    EXPECT_EQ(Noted(), "Cook serve");
    EXPECT_FALSE(stew);
}

TEST_F(Routines, CanBeEndedFromInsideThemselvesInEveryWay) {
    RoutineRef stew;
    // Each way acts from inside Simmer while Stew awaits it, so the outer routine must end as
    // well. Destroying the node has to stay last, because the cook is gone afterwards.
    const std::function<void()> ways[] = {
        [&] { cook.StopRoutine(stew); },
        [&] { cook.StopAllRoutines(); },
        [&] { cook.GetNode().SetActive(false), cook.GetNode().SetActive(true); },
        [&] { cook.GetNode().DestroyNow(); },
    };
    for (const auto& way : ways) {
        When("Cook taste", way);
        stew = cook.StartRoutine(cook.Stew());
        Pass(1);
        EXPECT_THAT(Noted(), testing::AllOf(testing::HasSubstr("taste"), testing::Not(testing::HasSubstr("rest"))));
        EXPECT_FALSE(stew);
    }
}

TEST_F(Routines, OutlastDisablingButDoNotStartOnAHiddenNode) {
    cook.StartRoutine(cook.Simmer(0));
    cook.SetEnabled(false);
    Step();
    cook.GetNode().SetActive(false);
    // "chop" is missing from the diary below: calling Stew only makes the routine, and a refused
    // start runs none of its body.
    EXPECT_FALSE(cook.StartRoutine(cook.Stew()));
    EXPECT_EQ(Noted(), "Cook off, Cook taste");
}

TEST_F(Routines, AFailureInAnAwaitedRoutineEndsItsCallerToo) {
    When("Cook taste", [] { throw std::runtime_error("burnt"); });
    ExpectErrorLine("Cook (Cook): burnt");
    cook.StartRoutine(cook.Stew());
    Pass(1);
    EXPECT_EQ(Noted(), "Cook chop, Cook stir, Cook taste");
}

TEST_F(Routines, KeepTheirOwnWaitsWhenOthersAreStoppedOrStartedAmongThem) {
    Cook& baker = Node::Create("Baker").Add<Cook>();
    Cook& waiter = Node::Create("Waiter").Add<Cook>();
    const RoutineRef stopped = cook.StartRoutine(cook.Simmer(0.5f));
    baker.StartRoutine(baker.Simmer(0.2f));
    waiter.StartRoutine(waiter.Simmer(1));
    // Started inside another's turn, a routine runs to its first wait at once.
    When("Baker taste", [&] { cook.StartRoutine(cook.Stew()); });
    // This takes out the first of three waits; had it stayed, a second "Cook taste" would appear
    // at 0.5 s.
    cook.StopRoutine(stopped);
    Noted();

    Pass(0.25f);
    EXPECT_EQ(Noted(), "Baker taste, Cook chop, Cook stir");
    Pass(0.5f);
    EXPECT_EQ(Noted(), "Cook taste, Cook rest, Cook serve");
    Pass(0.3f);
    EXPECT_EQ(Noted(), "Waiter taste");
}

TEST_F(Routines, DelayedCallsOutlastHidingAndEndWhenCancelledOrDestroyed) {
    cook.GetNode().SetActive(false);
    Noted();
    cook.CallRepeating(0.5f, 1, &Cook::Ring);
    Pass(1.5f);
    EXPECT_EQ(Noted(), "Cook ring, Cook ring");
    EXPECT_TRUE(cook.IsCallPending(&Cook::Ring));

    When("Cook ring", [&] { cook.CancelCall(&Cook::Ring); });
    Pass(3);
    EXPECT_EQ(Noted(), "Cook ring");
    EXPECT_FALSE(cook.IsCallPending(&Cook::Ring));

    cook.CallLater(2, &Cook::Ring);
    cook.DestroyAfter(1);
    Pass(3);
    EXPECT_EQ(Noted(), "Cook destroyed");
}

TEST_F(Routines, DelayedCallsThatFallDueTogetherRunInTheOrderTheyWereAskedFor) {
    const auto ring = [this](std::string_view what) { return [this, what] { cook.Note(what); }; };
    // These end first, so the order of the later calls must survive their removal.
    for (int i = 0; i < 20; ++i) cook.CallLater(0, [] {});
    cook.CallLater(1, ring("soup"));
    cook.CallRepeating(1, 1, ring("bread"));
    cook.CallLater(1, ring("tea"));
    cook.CallLater(2, ring("cake"));
    Noted();

    Pass(1);
    EXPECT_EQ(Noted(), "Cook soup, Cook bread, Cook tea");
    // Bread is due again together with cake and still comes first, since a repeating call keeps
    // the place it was first asked for.
    Pass(1);
    EXPECT_EQ(Noted(), "Cook bread, Cook cake");
    Pass(1);
    EXPECT_EQ(Noted(), "Cook bread");
}

TEST_F(Routines, ACancelEndsOnlyTheCallsOfItsOwnerBeforeAndAfterTheEndedOnesAreSwept) {
    Cook& baker = Node::Create("Baker").Add<Cook>();
    cook.CallRepeating(1, 1, &Cook::Ring);
    // Both owners use the same member pointer, so a cancel has to match the owner too.
    baker.CallRepeating(1, 1, &Cook::Ring);
    for (int i = 0; i < 8; ++i) cook.CallLater(0.5f, [] {});
    Noted();
    Pass(1);
    EXPECT_EQ(Noted(), "Cook ring, Baker ring");

    cook.CancelCall(&Cook::Ring);
    EXPECT_FALSE(cook.IsCallPending(&Cook::Ring));
    EXPECT_TRUE(baker.IsCallPending(&Cook::Ring));
    Pass(1);
    EXPECT_EQ(Noted(), "Baker ring");

    // The calls that ended have been swept by now, and the baker's call has moved.
    cook.CallLater(0.5f, &Cook::Ring);
    baker.CancelAllCalls();
    EXPECT_FALSE(baker.IsCallPending(&Cook::Ring));
    EXPECT_TRUE(cook.IsCallPending(&Cook::Ring));
    Pass(1);
    EXPECT_EQ(Noted(), "Cook ring");
}

}  // namespace
}  // namespace engine
