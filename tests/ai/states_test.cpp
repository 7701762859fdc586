/*
 * Pins down the order in which the state machine calls its states and transitions, using states
 * that write each call into the machine's journal as a name and an event. A test builds its graph
 * in the callback given to Creature, starts it with Active, and often clears the journal so that
 * the exact list covers only the step in question. Groups with a machine of their own, timed
 * transitions and the tuning defaults are checked in the same way or by value.
 */
#include <limits>

#include <gmock/gmock.h>

#include "ai/states/creature_reach.h"
#include "ai_test.h"
#include "support/log_watch.h"
#include "world/observer/observer.h"

namespace {

using testing::ElementsAre;
using States = AITest;

// The flag goes in by reference, so a test can change the condition after the machine is built.
void Attach(CAIState& state, IAIFSM& target, int nStateID, Journal& journal, std::string szName, bool& bHolds) {
    state.AddTransition(NewTransition<CFlagTransition>(target, nStateID, journal, std::move(szName), bHolds));
}

TEST_F(States, ATransitionThatHoldsAtActivationSkipsTheStatesOwnStart) {
    bool bToB = true;
    bool bToSelf = false;
    CTestFSM& fsm = Creature([&](CTestFSM& m) {
        auto* a = AddNewState<CJournalState>(m, 1, -1, m.journal, "a");
        auto* b = AddNewState<CJournalState>(m, 2, -1, m.journal, "b");
        Attach(*a, m, 2, m.journal, "toB", bToB);
        Attach(*b, m, 2, m.journal, "toSelf", bToSelf);
        m.SetInitializeState(a);
    });
    fsm.Active();
    // State a is left without ever having been active, and the switch is complete before the
    // machine records its own start.
    EXPECT_THAT(fsm.journal, ElementsAre("a.breakoff", "b.active", "fsm.active"));

    // Firing toward its own state counts as fired: no switch, and no start either.
    bToSelf = true;
    fsm.ShutDown();
    bToB = false;
    fsm.journal.clear();
    fsm.SetCurState(2);
    // The entry for a shows that ShutDown had put the machine back on its initial state. There is
    // none for b, whose transition to itself took the place of its start.
    EXPECT_THAT(fsm.journal, ElementsAre("a.breakoff"));
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(2));
}

TEST_F(States, AFrameGoesOnAfterATransitionFires) {
    bool bFirst = false;
    bool bSecond = false;
    CTestFSM& fsm = Creature([&](CTestFSM& m) {
        auto* a = AddNewState<CJournalState>(m, 1, -1, m.journal, "a");
        AddNewState<CJournalState>(m, 2, -1, m.journal, "b");
        Attach(*a, m, 2, m.journal, "first", bFirst);
        Attach(*a, m, 2, m.journal, "second", bSecond);
        m.SetInitializeState(a);
    });
    fsm.Active();
    fsm.journal.clear();
    bFirst = true;
    game.Step();
    // Although b is current once the first transition fires, the frame finishes with a: its second
    // transition is still polled and a itself is updated. State b gets no update in this frame.
    EXPECT_THAT(fsm.journal, ElementsAre("first.tick", "a.breakoff", "b.active", "second.tick", "a.update"));
}

TEST_F(States, AnyStateTransitionsAreNeverPolled) {
    CTestFSM& fsm = Creature([](CTestFSM& m) {
        m.SetInitializeState(AddNewState<CJournalState>(m, 1, -1, m.journal, "a"));
        AddNewState<CJournalState>(m, 2, -1, m.journal, "b");
        // With a limit of zero seconds this would fire at the first poll, so five frames without a
        // switch show that there is none.
        m.AddAnyStateTransition(NewTransition<CAITransition_TimeCount>(m, 2, 0.0f, true));
    });
    fsm.Active();
    game.Step(5);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(1));
}

// The pointers are set while Creature runs the builder, so they are null until it has.
struct Nested {
    CAIHState* group = nullptr;
    CJournalState* inner = nullptr;
    CJournalState* sibling = nullptr;
};

Nested GroupOfTwo(CTestFSM& m, bool bWithInit = true) {
    Nested graph;
    m.SetInitializeState(AddNewState<CJournalState>(m, 1, -1, m.journal, "outside"));
    graph.group = AddNewState<CAIHState>(m, 2, -1);
    // Ids are counted separately inside a group: inner is 1 here although the machine's own state
    // 1 is outside. Its exit, 2, therefore means sibling and not the group.
    graph.inner = AddNewState<CJournalState>(*graph.group, 1, 2, m.journal, "inner");
    graph.sibling = AddNewState<CJournalState>(*graph.group, 2, -1, m.journal, "sibling");
    if (bWithInit) graph.group->SetInitializeState(graph.inner);
    return graph;
}

TEST_F(States, ObserversReachTheCurrentSubStateWhetherOrNotTheMachineRuns) {
    Nested graph;
    CTestFSM& fsm = Creature([&](CTestFSM& m) {
        m.GetNode().Add<CObserver>();
        graph = GroupOfTwo(m);
    });
    CObserver& observer = *fsm.GetNode().Get<CObserver>();
    fsm.Active();
    fsm.SetCurState(2);
    fsm.ShutDown();
    // The machine is stopped at this point, yet entering the group still gives it a current
    // sub-state for the observer's event to reach.
    fsm.SetCurState(2);
    fsm.journal.clear();
    observer.onEnter(&observer);
    EXPECT_THAT(fsm.journal, ElementsAre("inner.observer"));
}

TEST_F(States, AGroupStartsFromItsInitialSubStateEachTime) {
    Nested graph;
    CTestFSM& fsm = Creature([&](CTestFSM& m) { graph = GroupOfTwo(m); });
    fsm.Active();
    fsm.SetCurState(2);
    graph.inner->GoToExitState();
    EXPECT_EQ(graph.group->GetCurState(), graph.sibling);
    // The single frame gives sibling its one update; the group is then left with sibling current,
    // so coming back to inner is a real restart.
    game.Step();
    fsm.SetCurState(1);
    fsm.SetCurState(2);
    EXPECT_EQ(graph.group->GetCurState(), graph.inner);
    EXPECT_EQ(graph.group->entity(), fsm.entity());
    // The two ways of leaving differ: a state that goes to its exit itself is shut down, while one
    // that is taken away, even along with its group, is broken off.
    EXPECT_THAT(fsm.journal, ElementsAre("outside.active", "fsm.active", "outside.breakoff", "inner.active",
                                         "inner.shutdown", "sibling.active", "sibling.update", "sibling.breakoff",
                                         "outside.active", "outside.breakoff", "inner.active"));
}

TEST_F(States, SubStatesHearNoNoiseAndAGroupWithoutAStartStateSaysSo) {
    ExpectErrorLine("AI分层状态机未指定初始化状态对象");
    Nested graph;
    CTestFSM& fsm = Creature([&](CTestFSM& m) { graph = GroupOfTwo(m, false); });
    fsm.Active();
    fsm.SetCurState(2);
    EXPECT_EQ(graph.group->GetCurState(), nullptr);
    fsm.SetCurState(1);
    graph.group->SetInitializeState(graph.inner);
    fsm.SetCurState(2);
    engine::Node& source = engine::Node::Create("Source");
    fsm.OnReceiveNoise(&source);
    // The machine keeps the source of the noise in its data even though the current sub-state is
    // not told.
    EXPECT_EQ(fsm.GetData()->CheckNoise_pTargetObject.Get(), &source);
    game.Step();
    // The first visit to the group leaves no trace between the two outside entries, as no
    // sub-state could start. Nor is there an entry for the noise.
    EXPECT_THAT(fsm.journal, ElementsAre("outside.active", "fsm.active", "outside.breakoff", "outside.active",
                                         "outside.breakoff", "inner.active", "inner.update"));
}

TEST_F(States, TimeSpentInAStateAddsUpUnlessResetAtActivation) {
    for (const bool bReset : {false, true}) {
        SCOPED_TRACE(bReset);
        CAITransition_TimeCount* pTimer = nullptr;
        CTestFSM& fsm = Creature([&](CTestFSM& m) {
            auto* a = AddNewState<CJournalState>(m, 1, -1, m.journal, "a");
            AddNewState<CJournalState>(m, 2, -1, m.journal, "b");
            AddNewState<CJournalState>(m, 3, -1, m.journal, "elsewhere");
            auto pTransition = NewTransition<CAITransition_TimeCount>(m, 2, 10.0f, bReset);
            // The pointer has to be taken before the move below, which leaves pTransition empty.
            pTimer = pTransition.get();
            a->AddTransition(std::move(pTransition));
            m.SetInitializeState(a);
        });
        fsm.Active();
        game.Pass(6);
        fsm.SetCurState(3);
        fsm.SetCurState(1);
        // The two stays add up to 10.2 seconds, past the limit of 10. With a reset only these 4.2
        // count, so the switch needs the 6 seconds added below.
        game.Pass(4.2f);
        EXPECT_EQ(fsm.GetCurState() == fsm.GetState(2), !bReset);
        if (bReset) {
            game.Pass(6);
            EXPECT_EQ(fsm.GetCurState(), fsm.GetState(2));
        }
        // Firing also sets the count back; otherwise it would still stand at about 10.
        EXPECT_LT(pTimer->timeCount(), 1.0f);
    }
}

// A range that ends at the largest id used to count past it for ever; it is counted in 64 bits.
TEST_F(States, AHeadTalkRangeUpToTheLargestIdEnds) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    engine::Node& speaker = Spawn("{}");
    EXPECT_FALSE(ShowHeadTalkFromRange(&speaker, CRandomIntWithoutGap{kLargest - 2, kLargest})) << "no such texts";
}

TEST_F(States, TuningDefaultsAndRandomRanges) {
    const CAIData data;
    EXPECT_FLOAT_EQ(data.Base_MoveRadius, 0.2f);
    EXPECT_FLOAT_EQ(data.Base_MoveGridSize, 1);
    EXPECT_FLOAT_EQ(data.CheckNoise_fStartDelayTime, 1);
    EXPECT_FLOAT_EQ(data.CheckNoise_fArriveStayTime, 3);
    EXPECT_FLOAT_EQ(data.Base_Hit_fMovebackDist, 0);
    EXPECT_EQ(data.Partrol_eType, eAIPartrolType::Point);
    EXPECT_TRUE(data.Partrol_RandomHeadTalk.IsEmpty());
    // A range that starts at 0 counts as empty whatever its end is.
    EXPECT_TRUE((CRandomIntWithoutGap{0, 9}).IsEmpty());
    EXPECT_FALSE((CRandomIntWithoutGap{4, 9}).IsEmpty());
    // Drawing may be random, so one right answer could be luck. The first number must come back
    // each time, both when the second is smaller than it and when the third is zero.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FLOAT_EQ((CRandomNum{2, 1, 0.5f}).Draw(), 2);
        EXPECT_FLOAT_EQ((CRandomNum{3, 8, 0}).Draw(), 3);
    }
}

}  // namespace
