/*
 * Drives script-built state machines through small scenes and checks which state they are in,
 * which objects show, which functions run and what is saved. Each test writes its states as scene
 * data, loads them beside a scene manager, then moves the machine with trigger numbers, direct
 * moves or game time. The moves are read back from logged events, the run counts from a counting
 * function, and the kept state from the game systems. Those systems outlive a scene but not a game
 * world, so a second load tests what is remembered between visits, and a world reload tests what
 * the save image carries.
 */
#include "story/fsm/fsm_part.h"

#include "combat/entity_system.h"
#include "core/client_global.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "save/db_game_world.h"
#include "story/fsm/fsm_system.h"
#include "story/fsm/fsm_trigger_system.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

using engine::Node;
using testing::ElementsAre;

namespace {

// Must differ from 0, because a machine with custom id 0 gets no record and its timers do not
// fire.
constexpr int kStory = 901;

/// A script function that counts its runs before it moves its machine on.
class CCountingFunction final : public CFSMFunction_Base {
public:
    // Inheriting the base's schema lets the scene texts below set m_pFSMPart, m_nFSMParam and
    // m_bTriggerWhenOnEnable on this class.
    static void Describe(engine::Schema<CCountingFunction>& schema) { schema.Inherit<CFSMFunction_Base>(); }
    int nRuns = 0;

private:
    void OnTrigger(int nInputParam) override {
        // Counted before the base call, since that call can move the machine and run further
        // functions, even this one again, before it returns.
        ++nRuns;
        CFSMFunction_Base::OnTrigger(nInputParam);
    }
};

/// A listener whose condition is the test's say-so.
class CSayListener final : public CLaunched<eMonoLaunchPriority::Default, CFSMTriggerListener_Base> {
public:
    static void Describe(engine::Schema<CSayListener>& schema) { schema.Inherit<CFSMTriggerListener_Base>(); }
};

/// Scenes with a manager and a story machine on an entity, entered in a game world that has the story's systems.
class SceneStory : public GameTest {
protected:
    SceneStory() {
        // The classes are registered before any scene is loaded, because the scene data names them
        // by class.
        engine::Registry::Shared().Add<CCountingFunction, CSayListener>();
        EnterWorld();
    }

    static void EnterWorld() {
        // Set at each entry, so a reloaded world is built from the same systems as the first one.
        CGameSystem::SetSystemList({
            {.construct = &ConstructSystem<CEntitySystem, &sGameSystems::entitySystem>},
            {.nSaveOrder = 1, .construct = &ConstructSystem<CFSMSystem, &sGameSystems::FSMSystem>},
            {.nSaveOrder = 2, .construct = &ConstructSystem<CClockSystem, &sGameSystems::clockSystem>},
            {.nSaveOrder = 3, .construct = &ConstructSystem<CFSMTriggerSystem, &sGameSystems::fsmTriggerSystem>},
        });
        CClientGlobal::Instance().EnterGameWorld();
    }
    /// Leaves the game world with its save image, and enters a fresh one from that image.
    void ReloadWorld() {
        // The scene goes first, so that the image is taken from what the systems hold and no
        // machine lives on into the next world.
        CGameSceneMgr::DestroyScene();
        sDBGameWorld world;
        // The optional starts empty and is filled before the clock saves; the tests that save just
        // the FSM or trigger system do without it.
        world.pNode_DBData.emplace();
        Systems().FSMSystem->SaveToDB(world);
        Systems().clockSystem->SaveToDB(world);
        Systems().fsmTriggerSystem->SaveToDB(world);
        CClientGlobal::Instance().ExitGameWorld();
        EnterWorld();
        // Systems() is asked again here, because the systems that wrote the image belonged to the
        // world just left.
        Systems().FSMSystem->LoadFromDB(world);
        Systems().clockSystem->LoadFromDB(world);
        Systems().fsmTriggerSystem->LoadFromDB(world);
    }

    /// Loads a scene of these children beside its manager, leaving the one before.
    void Load(std::string_view szChildren) {
        // The check is needed because ReloadWorld has already destroyed the scene when a test
        // loads the next one.
        if (CGameSceneMgr::Find()) CGameSceneMgr::DestroyScene();
        // A new name for each load, story1, story2 and so on, keeps a second scene of the same
        // test apart from the text provided for the first.
        const std::string szName = fmt::format("story{}", ++nScenes);
        ProvideYaml(szName + ".scene",
                    fmt::format("children:\n  Manager: {{CGameSceneMgr: {{nSceneID: 7}}}}\n{}", szChildren));
        // A failed assertion leaves this function but not the test that called it.
        ASSERT_TRUE(engine::Scenes::Load(szName));
        // One frame lets the manager launch the scene's objects, so a test finds the machine
        // already in its starting state.
        game.Step();
    }
    /// A machine of custom id 901 whose states are these, and the objects and functions that they name.
    void LoadStory(std::string_view szStates, std::string_view szObjects = "", int nCustomID = kStory,
                   std::string_view szMachine = "") {
        // The pieces are pasted in as they are: szMachine has to end in a comma and a space, as in
        // "m_bSaveToDB: false, ", and the lines of szObjects need two spaces of indent to become
        // siblings of Story.
        Load(fmt::format("  Story:\n    CEntity: {{nCustomID: {}}}\n    CFSMPart: {{{}m_listState: [{}]}}\n{}",
                         nCustomID, szMachine, szStates, szObjects));
    }

    // The node must exist, as the result is dereferenced unchecked. Hidden nodes are found too,
    // which Shown relies on.
    static Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CFSMPart& Machine() { return *Named("Story").Get<CFSMPart>(); }
    static int Runs(std::string_view szName) { return Named(szName).Get<CCountingFunction>()->nRuns; }
    static bool Shown(std::string_view szName) { return Named(szName).IsActiveSelf(); }
    // Keeps the order in which the names are asked for, so the expected lists follow the call and
    // not the scene.
    static std::vector<std::string> ShownOf(std::initializer_list<std::string_view> listName) {
        std::vector<std::string> listShown;
        for (const auto szName : listName) {
            if (Shown(szName)) listShown.emplace_back(szName);
        }
        return listShown;
    }
    // Reads the record in the FSM system, not the machine. It is 0 until the first move, even
    // while the machine itself stands in state 1. The custom id must have a record, since GetData
    // gives null for one without.
    static int SavedState(int nCustomID = kStory) { return Systems().FSMSystem->GetData(nCustomID)->nStateID(); }

    /// Three states in a row: 1 shows Gate, 2 shows Bridge and Tower, 3 shows Flag; 5 moves on from 1, 6 from 2.
    void LoadRoad(std::string_view szMore = "", std::string_view szMachine = "") {
        // Both ways out of state 2 carry 6, so the path taken shows which one wins: 5 then 6 leads
        // 1, 2, 3 and not back to 1. All four objects start active in the scene, so any that is
        // hidden after loading was hidden by the machine.
        LoadStory(
            "{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 5}], listEnableGameobj: [Gate]},"
            "{nStateID: 2, listNextState: [{nNextStateID: 3, nParam: 6}, {nNextStateID: 1, nParam: 6}],"
            " listEnableGameobj: [Bridge, Tower]},"
            "{nStateID: 3, listEnableGameobj: [Flag, Gate]}",
            fmt::format("  Gate: {{}}\n  Bridge: {{}}\n  Tower: {{}}\n  Flag: {{}}\n{}", szMore), kStory, szMachine);
    }

    int nScenes = 0;
};

struct sMove {
    int nCustomID, nOld, nNew;
    bool operator==(const sMove&) const = default;
};

// Gives the moves in the order they were logged and skips payloads of other kinds.
std::vector<sMove> Moves(const CEventLog& log) {
    std::vector<sMove> listMove;
    for (const auto& payload : log.listPayload) {
        if (const auto* pMove = payload.Get<eMSG::sFSM_ChangeState>()) {
            listMove.push_back({pMove->nCustomID, pMove->nOldState, pMove->nNewState});
        }
    }
    return listMove;
}

TEST_F(SceneStory, StartsInItsFirstStateShowingOnlyItsObjectsAndMovesByTriggerNumbers) {
    LoadRoad();
    EXPECT_EQ(Machine().GetCurrentStateID(), 1);
    EXPECT_TRUE(Machine().IsDefaultState());
    EXPECT_THAT(ShownOf({"Gate", "Bridge", "Tower", "Flag"}), ElementsAre("Gate"));

    // Opened after loading, so the log holds the moves made below and nothing from the start.
    CEventLog log({eMSG::FSM_ChangeState});
    std::vector<std::string> listCall;
    Machine().onChangeState.Add(
        &log, [&](CFSMPart*, int nOld, int nNew) { listCall.push_back(fmt::format("change {}>{}", nOld, nNew)); });
    Machine().onEnterEndState.Add(&log,
                                  [&](CFSMPart*, int nState) { listCall.push_back(fmt::format("end {}", nState)); });

    // State 1 has no way out that carries 6, so the number is ignored.
    Machine().Trigger(6);
    EXPECT_EQ(Machine().GetCurrentStateID(), 1);
    Machine().Trigger(5);
    EXPECT_THAT(ShownOf({"Gate", "Bridge", "Tower", "Flag"}), ElementsAre("Bridge", "Tower"));
    // The first way out that carries the number is taken.
    Machine().Trigger(6);
    EXPECT_TRUE(Machine().IsEndState());
    EXPECT_THAT(ShownOf({"Gate", "Bridge", "Tower", "Flag"}), ElementsAre("Gate", "Flag"));
    EXPECT_THAT(Moves(log), ElementsAre(sMove{kStory, 1, 2}, sMove{kStory, 2, 3}));
    EXPECT_THAT(listCall, ElementsAre("change 1>2", "change 2>3", "end 3"));
    EXPECT_EQ(SavedState(), 3);
}

TEST_F(SceneStory, DirectMovesGoToTheFirstStateOfAnIdAndAMoveToTheCurrentStateRunsAgain) {
    LoadRoad("  Count: {CCountingFunction: {}}\n");
    CEventLog log({eMSG::FSM_ChangeState});
    Machine().GotoDefaultState();
    // No state has the id 42, so the machine stays where it is and sends no event.
    Machine().GotoTargetState(42);
    EXPECT_TRUE(log.listEvent.empty());

    // Four calls leave three moves: 1 to 3, then a single 3 to 3 from the two calls made while
    // already in state 3, then 3 to 1.
    Machine().GotoEndState();
    Machine().GotoEndState();
    Machine().GotoTargetState(3);
    Machine().GotoDefaultState();
    EXPECT_THAT(Moves(log), ElementsAre(sMove{kStory, 1, 3}, sMove{kStory, 3, 3}, sMove{kStory, 3, 1}));
    EXPECT_THAT(ShownOf({"Gate", "Bridge", "Tower", "Flag"}), ElementsAre("Gate"));
}

TEST_F(SceneStory, AFunctionShownByAStateThatMovesOnAtOnceLeavesTheRestHiddenAndItsMoveIsHeardFirst) {
    LoadStory(
        "{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 5}]},"
        "{nStateID: 2, listNextState: [{nNextStateID: 3, nParam: 6}], listEnableGameobj: [Relay, Later]},"
        "{nStateID: 3}",
        "  Relay: {CCountingFunction: {m_pFSMPart: Story, m_nFSMParam: 6, m_bTriggerWhenOnEnable: true}}\n"
        "  Later: {}\n");
    CEventLog log({eMSG::FSM_ChangeState});
    // Entering state 2 shows Relay, whose function sends 6 at once, so the move to 3 runs to its
    // end inside the entry into 2. Back in the outer entry, the rest of state 2's list is dropped
    // and Later stays hidden.
    Machine().Trigger(5);

    EXPECT_EQ(Machine().GetCurrentStateID(), 3);
    EXPECT_EQ(Runs("Relay"), 1);
    EXPECT_FALSE(Shown("Later"));
    // The inner move is logged first, because the event for 1 to 2 goes out after the objects of
    // state 2 have been handled.
    EXPECT_THAT(Moves(log), ElementsAre(sMove{kStory, 2, 3}, sMove{kStory, 1, 2}));
    // The outer entry must not write its own state over the newer one when it resumes.
    EXPECT_EQ(SavedState(), 3);
}

TEST_F(SceneStory, StatesThatMoveEachOtherOnInARingAreStoppedAndReported) {
    // Announced before loading, because the ring already turns at the start: There sends 5 in
    // state 1, Back sends 5 in state 2, and each leads to the other.
    ExpectErrorLine("in a ring");
    LoadStory(
        "{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 5}], listEnableGameobj: [There]},"
        "{nStateID: 2, listNextState: [{nNextStateID: 1, nParam: 5}], listEnableGameobj: [Back]}",
        "  There: {CCountingFunction: {m_pFSMPart: Story, m_nFSMParam: 5, m_bTriggerWhenOnEnable: true}}\n"
        "  Back: {CCountingFunction: {m_pFSMPart: Story, m_nFSMParam: 5, m_bTriggerWhenOnEnable: true}}\n");
    // A loose bound: it proves that the ring was cut short without fixing the exact number of
    // rounds.
    EXPECT_LT(Runs("There") + Runs("Back"), 40);
    Machine().Trigger(5);
    // The further trigger must not add a second report to the one from the start.
    EXPECT_EQ(CountLogLines("in a ring"), 1);
}

TEST_F(SceneStory, AFunctionRunsOnceAtTheStartAndAgainAtEachShowingOfItsObject) {
    LoadStory(
        "{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 5}], listEnableGameobj: [Greeter, Quiet]},"
        "{nStateID: 2, listNextState: [{nNextStateID: 1, nParam: 5}]}",
        "  Greeter: {CCountingFunction: {m_bTriggerWhenOnEnable: true}}\n"
        "  Quiet: {CCountingFunction: {m_pFSMPart: Story, m_nFSMParam: 5}}\n"
        "  Elsewhere: {active: false, CCountingFunction: {m_bTriggerWhenOnEnable: true}}\n"
        "  Ear: {CSayListener: {m_pFSMFunction: Quiet}}\n");
    EXPECT_EQ(Runs("Greeter"), 1);
    // Quiet is shown by the same state as Greeter but lacks m_bTriggerWhenOnEnable, so showing it
    // does not run it.
    EXPECT_EQ(Runs("Quiet"), 0);

    Named("Greeter").SetActive(false);
    Named("Greeter").SetActive(true);
    EXPECT_EQ(Runs("Greeter"), 2);

    // The listener runs the function, which moves the machine on; the state's return shows it again.
    Named("Ear").Get<CSayListener>()->Trigger();
    EXPECT_EQ(Machine().GetCurrentStateID(), 2);
    // Quiet is hidden in state 2, yet its function still runs when the listener calls it, and its
    // 5 leads back to 1.
    Named("Ear").Get<CSayListener>()->Trigger();
    EXPECT_EQ(Machine().GetCurrentStateID(), 1);
    EXPECT_EQ(Runs("Quiet"), 2);
    // One run at the start, one from the showing by hand and one from the return to state 1.
    EXPECT_EQ(Runs("Greeter"), 3);

    // Shown for the first time after the start, it is launched on the manager's next frame.
    Named("Elsewhere").SetActive(true);
    EXPECT_EQ(Runs("Elsewhere"), 0);
    game.Step();
    EXPECT_EQ(Runs("Elsewhere"), 1);
}

TEST_F(SceneStory, WakingUpAgainRunsTheStatesActivationAndPlaysItsAnimationAFrameLater) {
    LoadStory(
        "{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 5}], listEnableGameobj: [Gate],"
        " listAnimation: [{pAnimator: Jaws, szEnterAnimation: set, szKeepAnimation: idle}],"
        " onActiveVantorEvent: [{call: CCountingFunction.Trigger, on: Awake, with: 0}]},"
        "{nStateID: 2, listNextState: [{nNextStateID: 3, nParam: 6}],"
        " listAnimation: [{pAnimator: Jaws, szEnterAnimation: attack}]},"
        "{nStateID: 3}",
        "  Gate: {}\n  Awake: {CCountingFunction: {}}\n"
        "  Jaws: {Animator: {controller: trap.controller, speed: 0}}\n");
    auto& jaws = *Named("Jaws").Get<engine::Animator>();
    // The animation is played a frame after the activation, so one more step is needed before
    // looking at the animator.
    game.Step();
    EXPECT_EQ(Runs("Awake"), 1);
    EXPECT_EQ(jaws.StateName(), "idle");
    // The scene gave the animator speed 0, so playing the state's animation must have set it to 1.
    EXPECT_EQ(jaws.speed, 1);

    // The gate is hidden and another animation played by hand, so that each effect of waking up
    // again can be seen on its own.
    Named("Story").SetActive(false);
    Named("Gate").SetActive(false);
    jaws.Play("attack");
    Named("Story").SetActive(true);
    // The event and the objects are handled within SetActive itself, while the animator still
    // plays what the test gave it until the next step.
    EXPECT_EQ(Runs("Awake"), 2);
    EXPECT_TRUE(Shown("Gate"));
    EXPECT_EQ(jaws.StateName(), "attack");
    game.Step();
    EXPECT_EQ(jaws.StateName(), "idle");

    // Left before its frame came, the state plays nothing.
    Machine().Trigger(5);
    Machine().Trigger(6);
    game.Step(2);
    EXPECT_EQ(jaws.StateName(), "idle");
}

TEST_F(SceneStory, AMachineResumesItsSavedStateAndOneThatIsNotSavedForgetsIt) {
    LoadRoad();
    // The record still holds 0 because the machine has not moved, and such a record is left out of
    // the save.
    EXPECT_EQ(SavedState(), 0);
    sDBGameWorld unsaved;
    Systems().FSMSystem->SaveToDB(unsaved);
    EXPECT_TRUE(unsaved.list_StateObj.empty());

    Machine().Trigger(5);
    ReloadWorld();
    LoadRoad();
    EXPECT_EQ(Machine().GetCurrentStateID(), 2);
    EXPECT_THAT(ShownOf({"Gate", "Bridge", "Tower", "Flag"}), ElementsAre("Bridge", "Tower"));

    // Loaded in the same world, whose record says 2. A machine that is not saved starts at 1 all
    // the same, and its move to 2 is not kept for the next load either.
    LoadRoad("", "m_bSaveToDB: false, ");
    EXPECT_EQ(Machine().GetCurrentStateID(), 1);
    Machine().Trigger(5);
    LoadRoad();
    EXPECT_EQ(Machine().GetCurrentStateID(), 1);
}

TEST_F(SceneStory, ASavedStateThatIsGoneLeavesTheMachineWithoutAStateUntilMovedDirectly) {
    LoadStory("{nStateID: 1}, {nStateID: 7, listNextState: [{nNextStateID: 1, nParam: 5}]}");
    Machine().GotoEndState();
    // The record says 7, a state this machine lacks. It takes state 0, which is neither its first
    // nor its last, and shows none of its objects, rather than falling back to state 1.
    LoadRoad();
    EXPECT_EQ(Machine().GetCurrentStateID(), 0);
    EXPECT_FALSE(Machine().IsDefaultState());
    EXPECT_FALSE(Machine().IsEndState());
    EXPECT_THAT(ShownOf({"Gate", "Bridge", "Tower", "Flag"}), ElementsAre());
    // With no current state there are no ways out to search, so 5 does nothing although state 1
    // would accept it.
    Machine().Trigger(5);
    EXPECT_EQ(Machine().GetCurrentStateID(), 0);

    CEventLog log({eMSG::FSM_ChangeState});
    Machine().GotoTargetState(2);
    // The event names 0 as the old state, for a machine that had none.
    EXPECT_THAT(Moves(log), ElementsAre(sMove{kStory, 0, 2}));
    EXPECT_THAT(ShownOf({"Gate", "Bridge", "Tower", "Flag"}), ElementsAre("Bridge", "Tower"));
}

TEST_F(SceneStory, AMachineWithoutCustomIDKeepsNothing) {
    LoadStory("{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 5}]}, {nStateID: 2}", "", 0);
    Machine().Trigger(5);
    sDBGameWorld world;
    Systems().FSMSystem->SaveToDB(world);
    EXPECT_TRUE(world.list_StateObj.empty());
    EXPECT_EQ(Systems().FSMSystem->GetData(0), nullptr);
}

TEST_F(SceneStory, SavedRecordsLoadTheLaterOfTwoRowsAndNoneForCustomIDZero) {
    sDBGameWorld world;
    // The first two values are custom id and state. The row for 0 is dropped, and of the two for
    // 12 the later wins with all its values. The saved rows come out by rising id, 5 before 12,
    // whatever order they were read in.
    world.list_StateObj = {{0, 4, true}, {12, 2, true}, {12, 3, false}, {5, 1, true}};
    Systems().FSMSystem->LoadFromDB(world);
    sDBGameWorld saved;
    Systems().FSMSystem->SaveToDB(saved);
    EXPECT_THAT(saved.list_StateObj,
                ElementsAre(DDBContent::sDBNode_StateObj{5, 1, true}, DDBContent::sDBNode_StateObj{12, 3, false}));
}

TEST_F(SceneStory, TheContentCheckFindsSharedIDsAndWaysOutToNowhere) {
    // State 1 leads to 2, which exists, and to 4, which does not, and its id is used again by the
    // third state. The faults come in a fixed order, the dead way out before the shared id.
    Node& story = Spawn(
        "CFSMPart: {m_listState: [{nStateID: 1, listNextState: [{nNextStateID: 2}, {nNextStateID: 4}]},"
        " {nStateID: 2}, {nStateID: 1}]}");
    std::vector<std::string> listFault;
    story.Get<CFSMPart>()->FindFaults(listFault);
    EXPECT_THAT(listFault,
                ElementsAre("state 1 leads to state 4, which the machine lacks", "two states have the id 1"));
}

/// State 1 is the default; state 2 waits an hour of game time and then its function moves it on to 3.
class StateTimers : public SceneStory {
protected:
    void LoadWatch(int nCustomID = kStory) {
        // Dusk has a machine to move, so its timer leads from 2 to 3. Dawn has none, so its timer
        // can fire and leave the machine in state 1. The trigger values are game seconds.
        LoadStory(
            "{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 5}],"
            " listTriggerData_GameTime: [{nSaveID: 11, nTriggerValue: 3600, pFSMFunction: Dawn}]},"
            "{nStateID: 2, listNextState: [{nNextStateID: 3, nParam: 6}],"
            " listTriggerData_GameTime: [{nSaveID: 21, nTriggerValue: 3600, pFSMFunction: Dusk}]},"
            "{nStateID: 3}",
            "  Dawn: {CCountingFunction: {}}\n  Dusk: {CCountingFunction: {m_pFSMPart: Story, m_nFSMParam: 6}}\n",
            nCustomID);
    }
    static void PassGameTime(int nSeconds) { Systems().clockSystem->AddGameTime(nSeconds); }
    static int Now() { return Systems().clockSystem->GetGameTimeReal().seconds(); }
};

TEST_F(StateTimers, AWaitingStateCountsOnAcrossSceneVisitsAndSaves) {
    LoadWatch();
    Machine().Trigger(5);
    // Taken right after the entry into state 2, so that the later sums can allow for game time
    // that the running clock adds.
    const int nEntered = Now();
    Load("  Elsewhere: {}\n");
    // This time passes while no story machine exists, so it counts only if the entry time is kept
    // outside the scene.
    PassGameTime(3000);
    ReloadWorld();
    LoadWatch();
    // The clock runs too, by at most 75 game seconds in these 2.5 real ones.
    PassGameTime(3600 - 90 - (Now() - nEntered));
    game.Pass(2.5f);
    EXPECT_EQ(Machine().GetCurrentStateID(), 2);

    // Brings the wait to the full 3600 seconds, so the timer is due and the real second that
    // follows lets the machine notice it.
    PassGameTime(3600 - (Now() - nEntered));
    game.Pass(1.1f);
    EXPECT_EQ(Machine().GetCurrentStateID(), 3);
    const CFSMTriggerSystemData* pStamp = nullptr;
    // Leaving the state removes its stamp, or a later visit to state 2 would find an old entry
    // time.
    EXPECT_FALSE(Systems().fsmTriggerSystem->GetTriggerData(kStory, 2, 21, pStamp));
}

TEST_F(StateTimers, TheDefaultStateCountsAgainFromEachWakingUp) {
    LoadWatch();
    PassGameTime(3000);
    LoadWatch();
    // In all 6000 seconds have passed, but just 3000 since the second load. The 1.5 real seconds
    // add at most 45, so the timer is not yet due; the 600 further on carry it past 3600.
    PassGameTime(3000);
    game.Pass(1.5f);
    EXPECT_EQ(Runs("Dawn"), 0);
    PassGameTime(600);
    game.Pass(1.5f);
    EXPECT_EQ(Runs("Dawn"), 1);
    // A timer that fired but did not move the machine on waits for the next waking up.
    PassGameTime(3600);
    game.Pass(2.5f);
    EXPECT_EQ(Runs("Dawn"), 1);
}

TEST_F(StateTimers, ADueTimerFiresOnEntryBeforeTheObjectsAndOnlyTheFirstOfSeveral) {
    // Values of 0 and -5 are both due on arrival. Early fires first and moves the machine on to 3
    // during the entry into 2, so Other is not run and Banner is not reached.
    LoadStory(
        "{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 5}]},"
        "{nStateID: 2, listNextState: [{nNextStateID: 3, nParam: 6}], listEnableGameobj: [Banner],"
        " listTriggerData_GameTime: [{nSaveID: 1, nTriggerValue: 0, pFSMFunction: Early},"
        " {nSaveID: 2, nTriggerValue: -5, pFSMFunction: Other}]},"
        "{nStateID: 3}",
        "  Banner: {}\n  Early: {CCountingFunction: {m_pFSMPart: Story, m_nFSMParam: 6}}\n"
        "  Other: {CCountingFunction: {}}\n  Seen: {CCountingFunction: {}}\n");
    CEventLog log({eMSG::FSM_ChangeState});
    Machine().Trigger(5);
    EXPECT_EQ(Machine().GetCurrentStateID(), 3);
    EXPECT_EQ(Runs("Early"), 1);
    EXPECT_EQ(Runs("Other"), 0);
    EXPECT_FALSE(Shown("Banner"));
}

TEST_F(StateTimers, AMachineWithoutCustomIDNeverFiresItsTimers) {
    LoadWatch(0);
    Machine().Trigger(5);
    // Twice the hour that would otherwise fire Dusk, so the missing custom id is what holds the
    // timer back.
    PassGameTime(7200);
    game.Pass(2.5f);
    EXPECT_EQ(Machine().GetCurrentStateID(), 2);
    EXPECT_EQ(Runs("Dusk"), 0);
}

TEST_F(StateTimers, StampsOfOneStateMergeIntoOneWithTheLastValue) {
    sDBGameWorld world;
    // The rows begin with custom id, state, save id and value. The two for state 2 of machine 7
    // become one, which keeps the first save id, 21, and takes the value 300 and the flag of the
    // second.
    world.list_FSMTrigger = {{7, 2, 21, 100, true}, {7, 2, 22, 300, false}, {7, 1, 11, 50, true}};
    Systems().fsmTriggerSystem->LoadFromDB(world);
    const CFSMTriggerSystemData* pStamp = nullptr;
    // Save id 99 is in no row, yet the stamp is found, so custom id and state alone decide the
    // lookup.
    ASSERT_TRUE(Systems().fsmTriggerSystem->GetTriggerData(7, 2, 99, pStamp));
    EXPECT_EQ(pStamp->nSaveID(), 21);
    EXPECT_EQ(pStamp->nValue(), 300);

    // Removes the stamp of state 1 and must leave that of state 2, under the same custom id, in
    // place.
    Systems().fsmTriggerSystem->RemoveTriggerData(7, 1);
    sDBGameWorld saved;
    Systems().fsmTriggerSystem->SaveToDB(saved);
    EXPECT_THAT(saved.list_FSMTrigger, ElementsAre(DDBContent::sDBNode_FSMTrigger{7, 2, 21, 300, false}));
}

}  // namespace
