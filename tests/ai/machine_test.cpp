/*
 * Exercises the AI state machine with states that write each callback into a journal, so that the
 * tests can compare the exact order of calls. The first group covers starting, switching, exit
 * states, ticking, release and timers on machines built by a lambda passed to Creature. The later
 * fixtures check what a machine does to the body it drives: hit points, targets, footprint, pushes
 * and clothing. Several of them set the static CTestFSM::build before they spawn nodes, because a
 * machine created from node data takes its graph from there.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ai/ai_fsm_avatarable.h"
#include "ai/ai_fsm_launcher.h"
#include "ai/graph_builder.h"
#include "ai_test.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_unit.h"
#include "combat/parts/movement_part.h"
#include "combat/properties/property_part.h"
#include "core/game_config.h"
#include "core/messages.h"
#include "engine/base/preferences.h"
#include "engine/scene/registry.h"
#include "player/avatar/avatar_part.h"
#include "support/log_watch.h"

namespace {

using testing::ElementsAre;
using Machine = AITest;

// Non-owning pointers into a machine's graph, null until TwoStates fills them.
struct Graph {
    CJournalState* a = nullptr;
    CJournalState* b = nullptr;
};

Graph TwoStates(CTestFSM& fsm) {
    Graph graph;
    // The two numbers are the state's own id and the id of its exit state, where -1 means none.
    // With no exits and no transitions, only an explicit switch leads from one state to the other.
    graph.a = AddNewState<CJournalState>(fsm, 1, -1, fsm.journal, "a");
    graph.b = AddNewState<CJournalState>(fsm, 2, -1, fsm.journal, "b");
    fsm.SetInitializeState(graph.a);
    return graph;
}

TEST_F(Machine, StartsFromTheInitialStateEachTimeAndIgnoresASecondStart) {
    Graph graph;
    CTestFSM& fsm = Creature([&](CTestFSM& m) { graph = TwoStates(m); });
    // Created: the initial state is current but has not run.
    EXPECT_EQ(fsm.GetCurState(), graph.a);
    EXPECT_FALSE(fsm.IsActive());
    EXPECT_TRUE(fsm.journal.empty());

    fsm.Active();
    fsm.Active();
    // An explicit switch interrupts the running state, so "a" records a breakoff here and not a
    // shutdown.
    fsm.SetCurState(2);
    fsm.ShutDown();
    // Shutting down puts the initial state back as current without running it, which is why the
    // next start begins with "a" although "b" ran last.
    EXPECT_EQ(fsm.GetCurState(), graph.a);
    fsm.Active();
    // The first start yields two entries and the repeated one none. On a start the state comes
    // before the machine; on shutdown the machine comes before its state.
    EXPECT_THAT(fsm.journal, ElementsAre("a.active", "fsm.active", "a.breakoff", "b.active", "fsm.shutdown",
                                         "b.shutdown", "a.active", "fsm.active"));
}

TEST_F(Machine, WithoutAnInitialStateNeverStarts) {
    // The state is added but never named as the initial one, so Active finds nothing to run and
    // the machine stays inactive.
    CTestFSM& fsm = Creature([](CTestFSM& m) { AddNewState<CJournalState>(m, 1, -1, m.journal, "a"); });
    fsm.Active();
    EXPECT_FALSE(fsm.IsActive());
    game.Step(3);
    EXPECT_TRUE(fsm.journal.empty());
}

TEST_F(Machine, SwitchesOnlyToAnotherKnownState) {
    Graph graph;
    CTestFSM& fsm = Creature([&](CTestFSM& m) { graph = TwoStates(m); });
    fsm.Active();
    fsm.journal.clear();
    // State 1 is current already and 42 does not exist; both requests pass without a callback.
    fsm.SetCurState(1);
    fsm.SetCurState(42);
    EXPECT_TRUE(fsm.journal.empty());
    EXPECT_EQ(fsm.GetCurState(), graph.a);
    // Removal works only on the current state: "b" is refused, while "a" is shut down and leaves
    // the machine with no current state.
    EXPECT_FALSE(fsm.RemoveCurState(graph.b));
    EXPECT_TRUE(fsm.RemoveCurState(graph.a));
    EXPECT_EQ(fsm.GetCurState(), nullptr);
    EXPECT_THAT(fsm.journal, ElementsAre("a.shutdown"));
}

TEST_F(Machine, ExitStatesLeadToSiblingsAndMinusOneStays) {
    CJournalState* pLast = nullptr;
    CTestFSM& fsm = Creature([&](CTestFSM& m) {
        // The exits form the chain 1 to 2 to 3, and state 3 has none.
        auto* a = AddNewState<CJournalState>(m, 1, 2, m.journal, "a");
        AddNewState<CJournalState>(m, 2, 3, m.journal, "b");
        pLast = AddNewState<CJournalState>(m, 3, -1, m.journal, "c");
        m.SetInitializeState(a);
    });
    fsm.Active();
    // Each call asks for the current state anew, so the three calls finish "a", then "b", then try
    // "c". The last has nowhere to go, stays current and is not shut down.
    fsm.GetCurState()->GoToExitState();
    fsm.GetCurState()->GoToExitState();
    fsm.GetCurState()->GoToExitState();
    EXPECT_EQ(fsm.GetCurState(), pLast);
    // A state that is no longer current cannot finish.
    fsm.GetState(1)->GoToExitState();
    EXPECT_EQ(fsm.GetCurState(), pLast);
    // A state that finishes by its exit records a shutdown, whereas one left through SetCurState
    // records a breakoff.
    EXPECT_THAT(fsm.journal, ElementsAre("a.active", "fsm.active", "a.shutdown", "b.active", "b.shutdown", "c.active"));
}

TEST_F(Machine, TicksReachTheStateOnlyWhileActiveAndStopOnlyWhenShutDown) {
    Graph graph;
    CTestFSM& fsm = Creature([&](CTestFSM& m) { graph = TwoStates(m); });
    game.Step(2);
    EXPECT_TRUE(fsm.journal.empty());
    fsm.Active();
    game.Step();
    // Only the update entries are counted, as the start has written to the journal too.
    EXPECT_EQ(std::count(fsm.journal.begin(), fsm.journal.end(), "a.update"), 1);
    fsm.ShutDown();
    fsm.journal.clear();
    game.Step(2);
    EXPECT_TRUE(fsm.journal.empty());
}

TEST_F(Machine, ReleaseForgetsTheGraphWithoutShuttingItDown) {
    CTestFSM& fsm = Creature([](CTestFSM& m) { TwoStates(m); });
    fsm.Active();
    fsm.journal.clear();
    // Neither the state nor the machine records a shutdown, so code that relies on those callbacks
    // cannot count on Release to run them.
    fsm.Release();
    EXPECT_EQ(fsm.GetCurState(), nullptr);
    EXPECT_EQ(fsm.GetState(1), nullptr);
    EXPECT_TRUE(fsm.journal.empty());
}

// Two states whose activation sends the machine straight back to the other would recurse without end.
TEST_F(Machine, SwitchesThatNestWithoutEndWaitForTheNextFrame) {
    // Announced ahead of the start, because the machine begins to switch back and forth inside
    // Active itself.
    ExpectErrorLine("state switches nest without end");
    int nActivations = 0;
    CTestFSM& fsm = Creature([&](CTestFSM& m) {
        auto* a = AddNewState<CJournalState>(m, 1, -1, m.journal, "a");
        auto* b = AddNewState<CJournalState>(m, 2, -1, m.journal, "b");
        // Each activation asks for the other state before it returns, so each switch nests inside
        // the one before.
        a->onActive = [&] {
            ++nActivations;
            m.SetCurState(2);
        };
        b->onActive = [&] {
            ++nActivations;
            m.SetCurState(1);
        };
        m.SetInitializeState(a);
    });
    fsm.Active();
    const int nFirstFrame = nActivations;
    // The bounds are loose on purpose of the check: nesting must go past the limit and end before
    // three times that number, whatever the exact count.
    EXPECT_GT(nFirstFrame, CStateSwitchGuard::kMaxNestedSwitches);
    EXPECT_LT(nFirstFrame, 3 * CStateSwitchGuard::kMaxNestedSwitches);
    game.Step();
    // The switch that was held back goes on in the next frame, so the count grows again.
    EXPECT_GT(nActivations, nFirstFrame);
    game.Step(3);
    // Four more frames have run by now, yet the message stands in the log only once.
    EXPECT_EQ(CountLogLines("state switches nest without end"), 1);
}

/// A state that also has work after the frame and in each physics step.
class CBusyState : public CJournalState {
public:
    CBusyState(Journal& journal, const std::string& szName)
        : CJournalState(journal, szName), m_journal(journal), m_szName(szName) {}

protected:
    void OnLateUpdate() override { m_journal.push_back(m_szName + ".late"); }
    void OnFixedUpdate() override { m_journal.push_back(m_szName + ".physics"); }

private:
    // Refers to the same journal that the base state is given, so the entries of both stand in one
    // list in the order of the calls.
    Journal& m_journal;
    std::string m_szName;
};

/// A transition that has work after the frame.
class CLateTransition : public CAITransition {
public:
    explicit CLateTransition(Journal& journal) : m_journal(journal) {}

protected:
    // It never fires, so the state that holds it stays current and the late step can be counted
    // for as long as the test likes.
    bool CheckAchieve() override { return false; }
    void OnLateUpdate() override { m_journal.push_back("transition.late"); }

private:
    Journal& m_journal;
};

// A machine lets its late and physics steps rest while its states have none, and each change that could give it one
// wakes them: a switch, a switch inside a group, a transition added, a start after a stop.
TEST_F(Machine, StepsThatRestForWantOfWorkWakeWhenTheStatesChange) {
    CAIHState* pGroup = nullptr;
    CJournalState* pIdle = nullptr;
    CTestFSM& fsm = Creature([&](CTestFSM& m) {
        pIdle = AddNewState<CJournalState>(m, 1, -1, m.journal, "idle");
        AddNewState<CBusyState>(m, 2, -1, m.journal, "busy");
        // The group is state 3 of the machine and a scope of its own: its inner ids 1 and 2 do not
        // clash with the outer "idle" and "busy".
        pGroup = AddNewState<CAIHState>(m, 3, -1);
        pGroup->SetInitializeState(AddNewState<CJournalState>(*pGroup, 1, -1, m.journal, "calm"));
        AddNewState<CBusyState>(*pGroup, 2, -1, m.journal, "stirred");
        m.SetInitializeState(pIdle);
    });
    const auto Steps = [&](int nFrames) {
        // Clearing first drops what switches and earlier frames wrote, so the result holds only
        // late and physics entries from exactly nFrames frames.
        fsm.journal.clear();
        game.Step(nFrames);
        Journal listStep;
        for (const std::string& szEntry : fsm.journal) {
            if (szEntry.ends_with("late") || szEntry.ends_with("physics")) listStep.push_back(szEntry);
        }
        return listStep;
    };
    const auto Count = [](const Journal& listStep, std::string_view szStep) {
        return std::count(listStep.begin(), listStep.end(), szStep);
    };
    fsm.Active();
    EXPECT_TRUE(Steps(3).empty());

    fsm.SetCurState(2);
    Journal listStep = Steps(4);
    // The late step runs once a frame, hence exactly four. Physics steps do not match frames one
    // to one, so only a lower bound is checked.
    EXPECT_EQ(Count(listStep, "busy.late"), 4);
    EXPECT_GE(Count(listStep, "busy.physics"), 2);

    fsm.SetCurState(3);
    // The group is current, but its inner state "calm" has no late or physics work, so the steps
    // rest again.
    EXPECT_TRUE(Steps(3).empty());
    // This switch happens inside the group while the outer machine stays in state 3, and it still
    // has to wake the outer machine's steps.
    pGroup->SetCurState(2);
    listStep = Steps(2);
    EXPECT_EQ(Count(listStep, "stirred.late"), 2);
    EXPECT_GE(Count(listStep, "stirred.physics"), 1);
    pGroup->SetCurState(1);
    EXPECT_TRUE(Steps(3).empty());

    fsm.SetCurState(1);
    // Two frames in "idle" let the steps come to rest, so the transition added next has to wake
    // them by itself.
    game.Step(2);
    pIdle->AddTransition(std::make_unique<CLateTransition>(fsm.journal));
    EXPECT_EQ(Count(Steps(3), "transition.late"), 3);

    fsm.ShutDown();
    EXPECT_TRUE(Steps(3).empty());
    fsm.Active();
    // The transition belongs to "idle", the initial state, and outlasts the stop; after the
    // restart it gets its late step in both frames.
    EXPECT_EQ(Count(Steps(2), "transition.late"), 2);
}

// The shared timer counts the time spent in either state it is held by, and fires from whichever is current.
TEST_F(Machine, ASharedTimerCountsAcrossTheStatesThatHoldIt) {
    enum class eState { Wait, Walk, Call };
    using G = CAIGraph<eState>;
    CTestFSM& fsm = Creature([](CTestFSM& m) {
        G graph(m);
        // One timer, aimed at Call and due after one second. Wait and Walk are handed the same
        // reference, so they add to one count in place of two.
        const CAISharedTransitionRef timer = graph.Shared<CAITransition_TimeCount>(eState::Call, 1.0f, false);
        graph.State<CJournalState>(G::Root, eState::Wait, eState::Walk, m.journal, "wait").Initial().With(timer);
        graph.State<CJournalState>(G::Root, eState::Walk, eState::Wait, m.journal, "walk").With(timer);
        graph.State<CJournalState>(G::Root, eState::Call, eState::Wait, m.journal, "call");
    });
    fsm.Active();
    game.Pass(0.6f);
    // Wait leads to Walk by its exit with 0.6 seconds counted; the timer must keep them through
    // the switch.
    fsm.GetCurState()->GoToExitState();
    ASSERT_EQ(fsm.GetCurState()->GetStateID(), static_cast<int>(eState::Walk));
    // 0.6 and 0.3 make 0.9 seconds, still short of one. The next 0.2 bring the sum to 1.1 and fire
    // the timer from Walk, which alone has run for only 0.5.
    game.Pass(0.3f);
    EXPECT_EQ(fsm.GetCurState()->GetStateID(), static_cast<int>(eState::Walk));
    game.Pass(0.2f);
    EXPECT_EQ(fsm.GetCurState()->GetStateID(), static_cast<int>(eState::Call));
    // Fired, it starts again from nothing.
    fsm.GetCurState()->GoToExitState();
    // Back in Wait, 0.8 seconds are not enough for a count begun at zero; with any 0.2 or more
    // left over from before, the timer would have fired.
    game.Pass(0.8f);
    EXPECT_EQ(fsm.GetCurState()->GetStateID(), static_cast<int>(eState::Wait));
}

}  // namespace

namespace {

class Difficulty : public AITest {
protected:
    // The machine type has to be registered before the node text below can name it.
    Difficulty() { engine::Registry::Shared().Add<CTestFSM>(); }

    /// Hit points and maximum of a creature with 101 of each, after two starts.
    std::pair<int, int> AfterTwoStarts(int nDifficulty, bool bEnemy) {
        // Set before the node exists, so the first start already sees the chosen difficulty.
        engine::Preferences::Shared().SetInt(DPlayerPrefs::GAME_DIFFICULTY, nDifficulty);
        CTestFSM::build = [](CTestFSM& m) {
            m.SetInitializeState(AddNewState<CJournalState>(m, 1, -1, m.journal, "a"));
        };
        // The two descriptions differ only in CAIEnemyTag, which therefore decides whether the
        // difficulty applies.
        engine::Node& node = Spawn(bEnemy ? "{CEntity: {}, CPropertyPart: {values: {1: 101, 2: 101}}, CAIData: {}, "
                                            "CAIEnemyTag: {}, CTestFSM: {}}"
                                          : "{CEntity: {}, CPropertyPart: {values: {1: 101, 2: 101}}, CAIData: {}, "
                                            "CTestFSM: {}}");
        game.Step();
        CTestFSM& fsm = *node.Get<CTestFSM>();
        // The stop between the starts matters: a second Active on a running machine is ignored and
        // would not show whether the lowering repeats.
        fsm.Active();
        fsm.ShutDown();
        fsm.Active();
        CPropertyPart& properties = *node.Get<CPropertyPart>();
        return {properties.GetValue(ePropValueType::Original, 2, 0),
                properties.GetValue(ePropValueType::Original, 1, 0)};
    }
};

TEST_F(Difficulty, EasyLowersAnEnemysHitPointsOnce) {
    // Both values drop from 101 to 80 and stay there through the second start. The other three
    // cases keep 101: a creature without the tag, and an enemy at difficulty 0 or 2.
    EXPECT_EQ(AfterTwoStarts(1, true), std::make_pair(80, 80));
    EXPECT_EQ(AfterTwoStarts(1, false), std::make_pair(101, 101));
    EXPECT_EQ(AfterTwoStarts(0, true), std::make_pair(101, 101));
    EXPECT_EQ(AfterTwoStarts(2, true), std::make_pair(101, 101));
}

}  // namespace

namespace {

class Targets : public CombatTest {
protected:
    Targets() {
        engine::Registry::Shared().Add<CTestFSM>();
        CTestFSM::build = [](CTestFSM& m) {
            m.SetInitializeState(AddNewState<CJournalState>(m, 1, -1, m.journal, "a"));
        };
        // Each fighter but Near fails for one reason, seen from the wolf at (4, 5) with a search
        // radius of 5. Near is 2 away in the open. Hidden is 4 away, but the wall at x = 6, which
        // spans y from 3 to 7, cuts the line to it. Far is about 8.5 away. Kin is 1 away and
        // shares camp 10.
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Wall: {at: [6, 5], BoxCollider: {size: [0.5, 4]}}
Wolf: {from: combat/brawler, at: [4, 5], CFightObj: {campID: 10, target_searchR: 5}, CAIData: {}, CTestFSM: {}}
Near: {from: combat/brawler, at: [4, 7], CFightObj: {campID: 1}}
Hidden: {from: combat/brawler, at: [8, 5], CFightObj: {campID: 1}}
Far: {from: combat/brawler, at: [12, 2], CFightObj: {campID: 1}}
Kin: {from: combat/brawler, at: [3, 5], CFightObj: {campID: 10}})");
        // The loop readies the fight objects of the four others; the wolf is left out and has its
        // machine started in the test.
        for (const char* szName : {"Near", "Hidden", "Far", "Kin"}) {
            IFightObj& fight = *PartOf<CEntity>(szName).fightObj;
            fight.Create();
            fight.Active();
        }
        game.Step();
    }
    // The build function is static and would otherwise stay in place after this fixture ends.
    ~Targets() override { CTestFSM::build = nullptr; }
};

TEST_F(Targets, EnemiesInReachAndInSight) {
    CTestFSM& wolf = PartOf<CTestFSM>("Wolf");
    wolf.Active();
    const auto listTarget = wolf.FindTargetMethod();
    // Asserted, not just expected, since front() on an empty list is undefined.
    ASSERT_EQ(listTarget.size(), 1u);
    EXPECT_EQ(listTarget.front()->entity(), &PartOf<CEntity>("Near"));
}

}  // namespace

namespace {

/// A creature on open ground with a wall to its east, a fighter whose machine the template data starts.
class Body : public CombatTest {
protected:
    Body() {
        engine::Registry::Shared().Add<CTestFSM>();
        CTestFSM::build = [](CTestFSM& m) {
            m.SetInitializeState(AddNewState<CJournalState>(m, 1, -1, m.journal, "a"));
        };
        // The tests read these numbers back: a footprint of radius 0.3 and a push of 1 unit.
        // Sleeper is told not to start, which gives the launch test its opposite case.
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Wall: {at: [6, 5], BoxCollider: {size: [0.5, 4]}}
Boar:
  from: [combat/brawler, combat/creature]
  at: [4, 5]
  CMovementPart: {}
  CAIData: {Base_MoveRadius: 0.3, Base_Hit_fMovebackDist: 1}
  CTestFSM: {}
Sleeper: {from: [combat/brawler, combat/creature], at: [10, 5], CTestFSM: {}, CAIFSMLauncher: {bActiveOnLaunch: false}})");
        game.Step();
    }
    ~Body() override { CTestFSM::build = nullptr; }

    static std::vector<sNavmeshNode> Footprints() { return CGameSceneMgr::Instance()->GetNavmeshNodeAll(); }
    // Calls the hit callback directly, with no attacker and no damage calculation. Despite the
    // method's name, the vector points the way the creature is pushed: (-1, 0, 0) takes it from x
    // = 4 to x = 3.
    static void PushedFrom(engine::Vec3 v3Dir) {
        sFightResultData result;
        result.v3AttackDir = v3Dir;
        PartOf<CEntity>("Boar").fightObj->onHitSucc(sFightData{}, result);
    }
};

TEST_F(Body, ALaunchedCreatureRunsAndAClonedOneToo) {
    EXPECT_TRUE(PartOf<CTestFSM>("Boar").IsActive());
    EXPECT_FALSE(PartOf<CTestFSM>("Sleeper").IsActive());
    // The clone is made from a creature that is already running, and after two frames its own
    // machine must run as well.
    engine::Node& twin = Named("Boar").Clone();
    game.Step(2);
    EXPECT_TRUE(twin.Get<CTestFSM>()->IsActive());
}

TEST_F(Body, DeathStopsTheMachineThroughItsData) {
    CTestFSM& fsm = PartOf<CTestFSM>("Boar");
    sFightData blow{.UID = engine::Uid{77}, .nCampID = 1, .nATK = 100000, .v3AttackPos = {3, 5}};
    // The circle lies on the boar itself, and the blow is meant to kill at once.
    CFightUnit::AttackWithCircle({4, 5}, 0.5f, blow, false, 1);
    EXPECT_TRUE(PartOf<CEntity>("Boar").fightObj->IsDead());
    // The test neither shuts the machine down nor steps a frame, so death has to stop it within
    // the attack call, and its footprint goes with it.
    EXPECT_FALSE(fsm.IsActive());
    EXPECT_TRUE(Footprints().empty());
}

TEST_F(Body, TheFootprintStandsWhereTheCreatureIsOrGoes) {
    CTestFSM& fsm = PartOf<CTestFSM>("Boar");
    const engine::Uid UID = fsm.entity()->UID;
    // Two creatures stand in the arena, but only the boar's machine runs, so there is one
    // footprint.
    ASSERT_EQ(Footprints().size(), 1u);
    EXPECT_EQ(Footprints().front().UID, UID);
    EXPECT_FLOAT_EQ(Footprints().front().fRadius, 0.3f);
    CMovementPart& movement = *fsm.entity()->movementPart;
    // The movement callbacks are called by hand and the body does not move. Setting a destination
    // puts the footprint there at once.
    movement.onDestinationSet(engine::Vec3{2, 2, 0});
    EXPECT_EQ(Footprints().front().v3Pos, (engine::Vec3{2, 2, 0}));
    movement.onDestinationStop(engine::Vec3{2, 2, 0});
    // After the stop the footprint returns to where the creature really stands, (4, 5), and not to
    // the point passed with the callback.
    EXPECT_EQ(Footprints().front().v3Pos, (engine::Vec3{4, 5, 0}));
    fsm.ShutDown();
    EXPECT_TRUE(Footprints().empty());
}

TEST_F(Body, AHitPushesTheCreatureBackOnlyOntoFreeGround) {
    engine::Node& boar = Named("Boar");
    // One unit to the west of x = 4 is free ground, so the push is carried out in full within 0.2
    // seconds.
    PushedFrom({-1, 0, 0});
    game.Pass(0.2f);
    EXPECT_NEAR(boar.Position().x, 3, 1e-4f);
    EXPECT_NEAR(boar.Position().y, 5, 1e-4f);
    // The wall stands between it and the point behind.
    boar.SetPosition({5, 5, 0});
    // From x = 5 the push would end at x = 6, inside the wall that reaches from 5.75 to 6.25. It
    // is dropped whole, not cut short at the wall.
    PushedFrom({1, 0, 0});
    game.Pass(0.2f);
    EXPECT_NEAR(boar.Position().x, 5, 1e-4f);
    // Nor is it pushed off the ground.
    boar.SetPosition({0.5f, 5, 0});
    // From x = 0.5 the push would end at -0.5, while the ground begins at 0.
    PushedFrom({-1, 0, 0});
    game.Pass(0.2f);
    EXPECT_NEAR(boar.Position().x, 0.5f, 1e-4f);

    // A machine released while it runs hears of hits no more.
    boar.SetPosition({3, 5, 0});
    PartOf<CTestFSM>("Boar").Release();
    // The same push on free ground moved the creature before; now it would go from 3 to 2 if the
    // released machine still listened to the fight object.
    PushedFrom({-1, 0, 0});
    game.Pass(0.2f);
    EXPECT_NEAR(boar.Position().x, 3, 1e-4f);
}

}  // namespace

namespace {

/// A humanoid machine that counts how often its doll is dressed.
class CTestHumanFSM : public CAIFSM_Avatarable {
public:
    static void Describe(engine::Schema<CTestHumanFSM>& schema) { schema.Inherit<CAIFSM>(); }
    // Counts requests for the resource list, each of which stands for one dressing of the doll.
    int nViews = 0;

protected:
    void OnCreate() override {
        // The base runs first, so the counting method is set last and is the one in force.
        CAIFSM_Avatarable::OnCreate();
        entity()->avatarPart->SetMethodGetAvatarResourceList({this, [this] {
                                                                  ++nViews;
                                                                  return CAvatarPart::ResourceList{};
                                                              }});
    }
    void OnCreateState() override { SetInitializeState(AddNewState<CJournalState>(*this, 1, -1, journal, "a")); }

private:
    Journal journal;
};

using Humanoid = AITest;

TEST_F(Humanoid, DressesAgainWhenItsOwnEquipmentChangesWhileItRuns) {
    engine::Registry::Shared().Add<CTestHumanFSM>();
    LoadArena("Guard: {CEntity: {nCustomID: 31}, CAvatarPart: {}, CAIData: {}, CTestHumanFSM: {}}");
    game.Step();
    CTestHumanFSM& fsm = PartOf<CTestHumanFSM>("Guard");
    // Creation may already have dressed the doll, so later counts are compared with this one.
    const int nAtStart = fsm.nViews;

    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{31});
    EXPECT_EQ(fsm.nViews, nAtStart);
    fsm.Active();
    // The start itself dresses once, which covers a change that came while the machine was not
    // listening.
    EXPECT_EQ(fsm.nViews, nAtStart + 1);
    // Of the three events only the first counts: the second names another creature, and the third
    // carries a bare int in place of the expected sEquipment_Change, so its matching 31 is not
    // taken for an id.
    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{31});
    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{32});
    Events::Fire(eMSG::Equipment_Change, 31);
    EXPECT_EQ(fsm.nViews, nAtStart + 2);
    fsm.ShutDown();
    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{31});
    EXPECT_EQ(fsm.nViews, nAtStart + 2);
}

}  // namespace
