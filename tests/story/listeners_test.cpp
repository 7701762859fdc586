/*
 * Checks the story's trigger listeners, components that run a script function when some condition
 * of the game holds. Load writes a small scene with one listener on Watch and hands it the
 * counting function on Count, so that Runs tells how often it fired. What the kinds have in common
 * is described as rows of kListenerCases and run through one parameterised test; behaviour that
 * does not fit a row has a test of its own. KillCount reuses the scene loading for a check that
 * moves a state machine instead of running a function.
 */
#include <functional>
#include <optional>
#include <set>

#include "ai/creatures/hire_system.h"
#include "app/game_systems.h"
#include "buildings/building_system.h"
#include "buildings/staff/boxing_system.h"
#include "buildings/staff/worker_system.h"
#include "buildings/trade/exchange_system.h"
#include "combat/entity.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/kill_count_system.h"
#include "combat/properties/property_system.h"
#include "core/events.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/fsm_system.h"
#include "story/information_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/observer/observer.h"
#include "world/scene_system.h"

namespace {

constexpr int kSceneID = 7;
// No node in the scenes has the id kSavedMachine, so that machine is moved through the FSM
// system's data alone. kStory is the id of the Story node's entity and has a CFSMPart as well.
constexpr int kSavedMachine = 955;
constexpr int kStory = 956;
constexpr int kHire = 2001;
constexpr int kTalk = 8;
constexpr int kOfferGroup = 9901;
constexpr int kOffer = 990101;
constexpr int kPoint = 12;
constexpr int kFoe = 7701;

/// A script function that only counts its runs.
class CCountingFunction final : public CFSMFunction_Base {
public:
    // Needed for the component to be written by name in a scene's text. The fields of the base are
    // inherited and nRuns is not described, so a scene cannot set the count.
    static void Describe(engine::Schema<CCountingFunction>& schema) { schema.Inherit<CFSMFunction_Base>(); }
    int nRuns = 0;

private:
    void OnTrigger(int /*nInputParam*/) override { ++nRuns; }
};

/// Which talks of the day's news have been heard, by the test's say-so.
class CToldInformation final : public IInformationSystem {
public:
    static sGameSystemEntry Entry() {
        return {.construct = &ConstructSystem<CToldInformation, &sGameSystems::informationSystem>};
    }
    // The cast to a reference throws if the slot holds some other information system, so a
    // replacement that did not take effect shows at once.
    static CToldInformation& Running() { return dynamic_cast<CToldInformation&>(*Systems().informationSystem); }

    void RemoveInformation(int) override {}
    std::vector<int> GetInformation() const override { return {}; }
    // Records the talk and fires no event. A test that wants a listener to hear of it fires
    // Information_TalkFinish itself.
    void FinishTalk(int nTalkID) override { setTalk.insert(nTalkID); }
    bool IsFinishTalk(int nTalkID) const override { return setTalk.contains(nTalkID); }

    std::set<int> setTalk;
};

/// The real game at home, with a scene of the test's own: a machine (Story, states 1 and 2 on 5), a function that
/// counts its runs (Count, on an object that is always shown) and the listener under test on Watch, shown and in no
/// state. The player is a fighter of custom id 1.
class Listeners : public GameTest {
protected:
    Listeners() {
        // The component type and the list of systems have to be in place before ArriveHome, which
        // starts the game that uses them.
        engine::Registry::Shared().Add<CCountingFunction>();
        auto listEntry = GameSystemList();
        // The real list is kept and this entry added at its end; Running counts on it being the
        // one that fills the slot.
        listEntry.push_back(CToldInformation::Entry());
        CGameSystem::SetSystemList(std::move(listEntry));
        game.ArriveHome();
        CGameSceneMgr::DestroyScene();
        // One offer in a group of its own, with Condition and Limitless left blank, so that a
        // single RecordExchange is enough to empty the group.
        AddTableRows(eGameConfigType::Exchange, fmt::format("Id,GroupID,MaterielID,MaterielNum,Condition,Limitless\n"
                                                            "{},{},{},1,,",
                                                            kOffer, kOfferGroup, kWood));
    }
    ~Listeners() override {
        // LoadScene handed this entity to CGameSceneMgr, which holds it statically; it is taken
        // out so that the next test does not begin with it.
        if (CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity())
            CGameSceneMgr::RemoveCharacterEntity(pPlayer);
    }

    /// The listener of this kind and these fields on Watch, and these objects besides.
    /// Leaves the scene before, as travelling does, and loads this one.
    void LoadScene(std::string_view szYaml) {
        if (CGameSceneMgr::Find()) CGameSceneMgr::DestroyScene();
        // A fresh name for each load, listen1, listen2 and so on, keeps a second scene in the same
        // test apart from the first.
        const std::string szName = fmt::format("listen{}", ++nScenes);
        ProvideYaml(szName + ".scene", szYaml);
        ASSERT_TRUE(engine::Scenes::Load(szName));
        // A scene without a Player node is allowed and leaves the current character alone.
        if (engine::Node* pPlayer = engine::Scenes::FindNode("Player"))
            CGameSceneMgr::SetCharacterEntity(pPlayer->Get<CEntity>());
        // These frames let the objects start. A listener whose condition holds from the beginning
        // has therefore already run when this returns.
        game.Step(2);
    }
    void Load(std::string_view szKind, std::string_view szFields, std::string_view szMore = "") {
        // Each scene's story starts afresh.
        Systems().FSMSystem->GetData(kStory)->SetState(1);
        // Doubled braces come out of fmt as single ones. With the kind
        // CFSMTriggerListener_TimeCount and the fields "m_fTimeGap: 5" the last node reads Watch:
        // {CFSMTriggerListener_TimeCount: {m_pFSMFunction: Count, m_fTimeGap: 5}}; the comma is
        // left out when there are no fields. szMore is appended as further children, so its lines
        // must be indented by two spaces and end with a newline.
        LoadScene(
            fmt::format("children:\n"
                        "  Manager: {{CGameSceneMgr: {{nSceneID: {}}}}}\n"
                        "  Story:\n"
                        "    CEntity: {{nCustomID: {}}}\n"
                        "    CFSMPart: {{m_listState: [{{nStateID: 1, listNextState: [{{nNextStateID: 2, "
                        "nParam: 5}}]}}, {{nStateID: 2}}]}}\n"
                        "  Count: {{CCountingFunction: {{}}}}\n"
                        "  Player: {{from: combat/fighter, CEntity: {{nCustomID: 1}}}}\n"
                        "  Foe: {{from: combat/fighter, CEntity: {{nCustomID: {}}}}}\n"
                        "  Watch: {{{}: {{m_pFSMFunction: Count{}{}}}}}\n{}",
                        kSceneID, kStory, kFoe, szKind, szFields.empty() ? "" : ", ", szFields, szMore));
    }

    // The node must exist in the loaded scene, as the result is dereferenced without a check.
    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static int Runs() { return Named("Count").Get<CCountingFunction>()->nRuns; }
    // No frame passes between hiding and showing. Listeners that look on being shown do so inside
    // this call, and several tests read Runs straight after it.
    static void Reshow() {
        Named("Watch").SetActive(false);
        Named("Watch").SetActive(true);
    }
    void Fire(eMSG::EVENT eEvent, const engine::Any& sData) {
        Events::Fire(eEvent, sData);
        // Some kinds judge in the frame after a change, so a frame is stepped before the count is
        // read.
        game.Step();
    }

    int nScenes = 0;
};

void Kill(std::string_view szName) {
    // Sets the hit points directly, without a blow. The UnitDead case expects no run from this
    // alone, so a test that needs a death to be announced must use Hit.
    engine::Scenes::FindNode(szName)->Get<CEntity>()->fightObj->SetHP(0);
}

IBuildingSystem& Buildings() {
    return *Systems().buildingSystem;
}

int BindWorkbench() {
    // The building has to be created first, because binding it to a scene and point takes its id.
    const int nBuilding = Buildings().CreateBuilding(kWorkbench);
    Buildings().BindBuilding(nBuilding, kSceneID, kPoint);
    return nBuilding;
}

IBoxingSystem& Boxing() {
    return *Systems().boxingSystem;
}

/// A new tournament, won up to this level.
void WinTournament(int nLevel, int nGameTime = 0) {
    // One more than the present count makes this a new tournament instead of a change to the last.
    // Level 0 stands for one that was lost, and nGameTime is in seconds of game time.
    Boxing().SetBoxingResult(Boxing().GetOrganiseCount() + 1, nLevel, nGameTime);
}

/// One listener kind: how it is placed, what makes its condition hold, and the event it follows.
struct sListenerCase {
    // Also the end of the component's name: the test puts CFSMTriggerListener_ before it, so it
    // must match the type exactly.
    const char* szName;
    std::string szFields;
    /// Made true before the scene loads, so that the condition is false at first; null when it is false anyway.
    std::function<void()> fnBefore;
    /// Makes the condition hold.
    std::function<void()> fnMake;
    /// Runs that making it hold brings by itself, through the game's own events.
    int nRunsOnMake = 0;
    /// The event it follows, a payload about something else (none: any payload concerns it) and one about its own.
    std::optional<eMSG::EVENT> eEvent;
    std::optional<engine::Any> sOther;
    // Read only when eEvent is set; an empty value serves events that carry no payload.
    engine::Any sOwn;
    /// Runs on its own event while the condition is still false: it runs the function without looking.
    bool bEventAlone = false;
    /// Its event is heard while its object is hidden.
    bool bHeardHidden = false;
    /// Showing its object again looks at the condition.
    bool bLooksOnShow = true;
};

std::string PrintCase(const testing::TestParamInfo<sListenerCase>& info) {
    // This becomes the end of the test's name, so GoogleTest needs it to be unique and made of
    // letters and digits.
    return info.param.szName;
}

// GoogleTest finds this by its name and the argument's type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const sListenerCase& kind, std::ostream* pOut) {
    *pOut << kind.szName;
}

// The strings are formatted before main runs, when there is no game yet, so they may use constants
// only; the lambdas run inside the test and may reach the systems. FSM asks for state 2 and is
// satisfied with 3, because by default a larger state will do. FSMReferenceList has no event here:
// it notices the machine's move by itself, hence the one run on making.
const sListenerCase kListenerCases[] = {
    {.szName = "FSM",
     .szFields = fmt::format("m_nCustomID: {}, m_nStateID: 2", kSavedMachine),
     .fnMake = [] { Systems().FSMSystem->GetData(kSavedMachine)->SetState(3); },
     .eEvent = eMSG::FSM_ChangeState,
     .sOther = eMSG::sFSM_ChangeState{.nCustomID = kStory},
     .sOwn = eMSG::sFSM_ChangeState{.nCustomID = kSavedMachine}},
    {.szName = "FSMList",
     .szFields = fmt::format("m_listData: [{{nCustomID: {}, nStateID: 2, bNotEqualOrLarge: true}}]", kSavedMachine),
     .fnMake = [] { Systems().FSMSystem->GetData(kSavedMachine)->SetState(2); },
     .eEvent = eMSG::FSM_ChangeState,
     .sOwn = eMSG::sFSM_ChangeState{}},
    {.szName = "FSMReferenceList",
     .szFields = "m_listData: [{pFSMPart: Story, nStateID: 2}]",
     .fnMake = [] { engine::Scenes::FindNode("Story")->Get<CFSMPart>()->Trigger(5); },
     .nRunsOnMake = 1},
    {.szName = "InformationTalkFinish",
     .szFields = fmt::format("m_nInformationTalkID: {}", kTalk),
     .fnMake = [] { CToldInformation::Running().FinishTalk(kTalk); },
     .eEvent = eMSG::Information_TalkFinish,
     .sOther = eMSG::sInformation_TalkFinish{kTalk + 1},
     .sOwn = eMSG::sInformation_TalkFinish{kTalk}},
    {.szName = "ArriveScene",
     .szFields = "m_nSceneID: 150",
     .fnMake = [] { Systems().sceneSystem->GetScene(150)->RecordArrived(); }},
    {.szName = "Build",
     .szFields = fmt::format("m_nSceneID: {}, m_nPointID: {}", kSceneID, kPoint),
     .fnMake = [] { BindWorkbench(); },
     .nRunsOnMake = 1,
     .eEvent = eMSG::Building_Bind,
     .sOwn = eMSG::sBuilding_Bind{},
     .bHeardHidden = true},
    {.szName = "BuildingItemEmpty",
     .szFields = fmt::format("m_nSceneID: {}, m_nPointID: {}", kSceneID, kPoint),
     .fnBefore = [] { Buildings().AddWorkingInputData(BindWorkbench(), kWood, 1, -1); },
     .fnMake = [] { Buildings().ClearWorkingInputData(Buildings().GetBuildingID(kSceneID, kPoint)); }},
    {.szName = "BoxingWin", .szFields = "m_nBoxingID: 2", .fnMake = [] { WinTournament(2); }},
    {.szName = "CharaterBoxingWinToDay",
     .fnMake =
         [] {
             // Day 1, ten in the morning.
             IClockSystem& clock = *Systems().clockSystem;
             // The target is 86400 + 36000 = 122400 seconds. A clock showing 30000 is moved on by
             // 92400, and one already past the target by 0, so that it is not turned back.
             clock.AddGameTime(std::max(0, 86400 + 10 * 3600 - clock.GetGameTimeDisplay().seconds()));
             WinTournament(1, clock.GetGameTimeDisplay().seconds());
         }},
    {.szName = "ExchangeEmpty",
     .szFields = fmt::format("m_nGroupID: {}", kOfferGroup),
     .fnMake = [] { Systems().exchangeSystem->RecordExchange(kOffer); },
     .nRunsOnMake = 1,
     .eEvent = eMSG::Exchange_Add,
     .sOther = eMSG::sExchange_Add{.nGroupID = 1},
     .sOwn = eMSG::sExchange_Add{.nGroupID = kOfferGroup}},
    {.szName = "HaveMaterial",
     .szFields = fmt::format("m_nMaterialID: {}, m_nTargetNum: 2", kWood),
     .fnMake =
         [] {
             // Two single pieces instead of one pair: the first leaves the bag one short of the
             // target of 2, so just the second brings a run.
             Systems().containerSystem->AddMaterialToContainer(1, eContainerTypeEnum::Bag, kWood, 1, true);
             Systems().containerSystem->AddMaterialToContainer(1, eContainerTypeEnum::Bag, kWood, 1, true);
         },
     .nRunsOnMake = 1,
     .eEvent = eMSG::Container_Change,
     .sOther = eMSG::sContainer_Change{.nCustomID = 2},
     .sOwn = eMSG::sContainer_Change{.nCustomID = 1}},
    {.szName = "HireAdd",
     .szFields = fmt::format("m_nHireID: {}", kHire),
     .fnMake = [] { Systems().hireSystem->AddHire(kHire); },
     .nRunsOnMake = 1,
     .eEvent = eMSG::Hire_Add,
     .sOther = eMSG::sHire_Add{kHire + 1},
     .sOwn = eMSG::sHire_Add{kHire}},
    {.szName = "HireRemove",
     .szFields = fmt::format("m_nHireID: {}", kHire),
     .fnBefore = [] { Systems().hireSystem->AddHire(kHire); },
     .fnMake = [] { Systems().hireSystem->RemoveHire(kHire); },
     .nRunsOnMake = 1,
     .eEvent = eMSG::Hire_Remove,
     .sOther = eMSG::sHire_Remove{kHire + 1},
     .sOwn = eMSG::sHire_Remove{kHire}},
    {.szName = "WorkerRemove",
     .szFields = fmt::format("m_nWorkerID: {}", kWorker),
     .fnBefore = [] { Systems().workerSystem->AddWorker(kWorker); },
     .fnMake = [] { Systems().workerSystem->RemoveWorker(kWorker); },
     .nRunsOnMake = 1,
     .eEvent = eMSG::Worker_Remove,
     .sOther = eMSG::sWorker_Remove{kWorker + 1},
     .sOwn = eMSG::sWorker_Remove{kWorker}},
    {.szName = "UnitDead",
     .szFields = fmt::format("m_nCustomID: {}", kFoe),
     .fnMake = [] { Kill("Foe"); },
     .eEvent = eMSG::Fight_Dead,
     .sOther = eMSG::sFight_Dead{.CustomID_Dead = kFoe + 1},
     .sOwn = eMSG::sFight_Dead{.CustomID_Dead = kFoe},
     .bHeardHidden = true},
    {.szName = "PlayerDead",
     .szFields = "",
     .fnMake = [] { Kill("Player"); },
     .eEvent = eMSG::Character_ExecuteDead,
     .sOwn = engine::Any{},
     .bEventAlone = true,
     .bHeardHidden = true},
    {.szName = "AllChildUnitDead", .szFields = "m_pRoot: Foe", .fnMake = [] { Kill("Foe"); }},
    {.szName = "ExitScene",
     .szFields = "",
     .fnMake = [] {},
     .eEvent = eMSG::Scene_Destroy_Start,
     .sOwn = engine::Any{},
     .bEventAlone = true,
     .bLooksOnShow = false},
    {.szName = "SceneRefresh",
     .szFields = "",
     .fnMake = [] {},
     .eEvent = eMSG::Scene_Refresh,
     .sOwn = engine::Any{},
     .bEventAlone = true,
     .bHeardHidden = true,
     .bLooksOnShow = false},
};

class ListenerKinds : public Listeners, public testing::WithParamInterface<sListenerCase> {};

// Each kind keeps no memory of having fired: it runs its function at every moment of looking while its condition
// holds, and only on the events that concern it.
TEST_P(ListenerKinds, RunTheirFunctionAtEachMomentOfLookingWhileTheConditionHolds) {
    const sListenerCase& kind = GetParam();
    // Runs before the scene exists, so that the listener already finds its condition false when it
    // starts.
    if (kind.fnBefore) kind.fnBefore();
    Load(fmt::format("CFSMTriggerListener_{}", kind.szName), kind.szFields);
    EXPECT_EQ(Runs(), 0) << "false at the start";

    if (kind.eEvent) {
        // The event concerns this listener but the condition is false, so it may not run, except
        // for the kinds that take the event itself as reason enough.
        Fire(*kind.eEvent, kind.sOwn);
        EXPECT_EQ(Runs(), kind.bEventAlone ? 1 : 0) << "its event while false";
    }
    // Read back instead of assumed to be 0, since the kinds marked bEventAlone have run once by
    // now. From here nRuns is the expected total. For Build it goes 0, then 1 when the building is
    // bound, 2 and 3 for the two showings, 4 and 5 for its own event, and 6 for the event heard
    // while hidden.
    int nRuns = Runs();
    Reshow();
    game.Step();
    EXPECT_EQ(Runs(), nRuns) << "shown again while false";

    kind.fnMake();
    game.Step();
    nRuns += kind.nRunsOnMake;
    EXPECT_EQ(Runs(), nRuns) << "made to hold";

    const int nLooks = kind.bLooksOnShow ? 1 : 0;
    // Twice, because a listener that remembered having fired would pass the first round and fail
    // the second.
    for (int nTime = 0; nTime < 2; ++nTime) {
        Reshow();
        game.Step();
        nRuns += nLooks;
        EXPECT_EQ(Runs(), nRuns) << "shown again while it holds, time " << nTime;
    }
    // Kinds that follow no event have nothing left to show.
    if (!kind.eEvent) return;

    if (kind.sOther) {
        Fire(*kind.eEvent, *kind.sOther);
        EXPECT_EQ(Runs(), nRuns) << "an event about something else";
    }
    Fire(*kind.eEvent, kind.sOwn);
    EXPECT_EQ(Runs(), ++nRuns) << "its own event";
    // The same payload once more: repeating an event counts again, just as repeating a showing
    // does.
    Fire(*kind.eEvent, kind.sOwn);
    EXPECT_EQ(Runs(), ++nRuns) << "its own event again";

    Named("Watch").SetActive(false);
    Fire(*kind.eEvent, kind.sOwn);
    EXPECT_EQ(Runs(), kind.bHeardHidden ? nRuns + 1 : nRuns) << "its own event while hidden";
}

// The table must stand above this line, as ValuesIn copies it when the file's statics are set up.
// A case can be run alone by its name, such as
// Listeners/ListenerKinds.RunTheirFunctionAtEachMomentOfLookingWhileTheConditionHolds/FSM.
INSTANTIATE_TEST_SUITE_P(Listeners, ListenerKinds, testing::ValuesIn(kListenerCases), PrintCase);

TEST_F(Listeners, AnExactStateHoldsOnlyWhileTheSavedMachineStandsInIt) {
    Load("CFSMTriggerListener_FSM",
         fmt::format("m_nCustomID: {}, m_nStateID: 2, m_bEqualOrLarge: false", kSavedMachine));
    CFSMSystemData& saved = *Systems().FSMSystem->GetData(kSavedMachine);
    // Moves the saved machine and then announces it, since SetState alone brings no run. The
    // expected totals are 1 for state 2, still 1 for state 3, which the default comparison would
    // have accepted, and 2 on coming back to 2.
    const auto Moved = [&](int nState) {
        saved.SetState(nState);
        Fire(eMSG::FSM_ChangeState, eMSG::sFSM_ChangeState{.nCustomID = kSavedMachine, .nNewState = nState});
        return Runs();
    };
    EXPECT_EQ(Moved(2), 1);
    EXPECT_EQ(Moved(3), 1);
    EXPECT_EQ(Moved(2), 2);
}

// Several moves in one frame are judged once, in the next frame, when all of them are over.
TEST_F(Listeners, AReferenceListLooksOnceAFrameAfterTheMovesOfAFrame) {
    Load(
        "CFSMTriggerListener_FSMReferenceList", "m_listData: [{pFSMPart: Story, nStateID: 2}]",
        "  Other:\n"
        "    CEntity: {nCustomID: 957}\n"
        "    CFSMPart: {m_listState: [{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 5}]}, {nStateID: 2}]}\n");
    CFSMPart& story = *Named("Story").Get<CFSMPart>();
    // Input 5 takes the machine from 1 to 2, then it goes back to 1 and to 2 again. State 2 is
    // entered twice, yet one run follows, and not before the next frame.
    story.Trigger(5);
    story.GotoTargetState(1);
    story.GotoTargetState(2);
    EXPECT_EQ(Runs(), 0);
    game.Step();
    EXPECT_EQ(Runs(), 1);
    // Further frames without a move add nothing, although the machine still stands in state 2.
    game.Step(3);
    EXPECT_EQ(Runs(), 1);

    // An entry without a machine never holds; hidden, it does not look.
    Load("CFSMTriggerListener_FSMReferenceList", "m_listData: [{pFSMPart: Story, nStateID: 2}, {nStateID: 0}]");
    // The first entry now holds, but the second names no machine. The whole list has to hold, so
    // nothing runs.
    Named("Story").Get<CFSMPart>()->Trigger(5);
    game.Step(2);
    EXPECT_EQ(Runs(), 0);
    Load("CFSMTriggerListener_FSMReferenceList", "m_listData: [{pFSMPart: Story, nStateID: 2}]");
    Named("Watch").SetActive(false);
    // Moved after Watch was hidden; otherwise the look due in the next frame would find the
    // condition true.
    Named("Story").Get<CFSMPart>()->Trigger(5);
    game.Step(2);
    EXPECT_EQ(Runs(), 0);
}

TEST_F(Listeners, TheTimeCountFiresEveryGapWhileShownAndAtOnceAfterALongerAbsence) {
    Load("CFSMTriggerListener_TimeCount", "m_fTimeGap: 5");
    game.Pass(4.5f);
    EXPECT_EQ(Runs(), 0);
    // A result below the limit of 1 means the run came in time. With the 4.5 seconds before it,
    // that puts the firing close to the gap of 5.
    EXPECT_LT(game.StepUntil([] { return Runs() == 1; }, 1), 1);
    game.Pass(4.5f);
    EXPECT_EQ(Runs(), 1);
    EXPECT_LT(game.StepUntil([] { return Runs() == 2; }, 1), 1);

    // A second counted, then hidden for three: it goes on from that second.
    game.Pass(1);
    Named("Watch").SetActive(false);
    game.Pass(3);
    Named("Watch").SetActive(true);
    // 1 + 3.5 makes 4.5 seconds shown, still short of 5. Had the three hidden seconds counted, the
    // sum would be 7.5 and the run would already have come.
    game.Pass(3.5f);
    EXPECT_EQ(Runs(), 2);
    EXPECT_LT(game.StepUntil([] { return Runs() == 3; }, 1), 1);

    // Hidden for six: it fires as it is shown again.
    game.Pass(1);
    Named("Watch").SetActive(false);
    game.Pass(6);
    Named("Watch").SetActive(true);
    // No frame is stepped before this check: the firing belongs to the showing itself.
    EXPECT_EQ(Runs(), 4);
}

TEST_F(Listeners, AllChildrenDeadCountsOnlyShownFightersUnderAShownRoot) {
    // Indented so that Camp becomes a sibling of Watch once Load has appended it.
    const std::string_view szCamp =
        "  Camp:\n"
        "    children:\n"
        "      Left: {from: combat/fighter, CEntity: {nCustomID: 7711}}\n"
        "      Right: {from: combat/fighter, CEntity: {nCustomID: 7712}}\n";
    Load("CFSMTriggerListener_AllChildUnitDead", "m_pRoot: Camp", szCamp);
    EXPECT_EQ(Runs(), 0);
    // Hiding a fighter is not a moment of looking; a death heard from a fight object is.
    Named("Right").SetActive(false);
    EXPECT_EQ(Runs(), 0);
    // One hit point against an attack of 50, so the blow is deadly. Hit is used instead of Kill
    // because the listener has to hear of the death.
    IFightObj& left = *Named("Left").Get<CEntity>()->fightObj;
    left.SetHP(1);
    left.Hit(sFightData{.nATK = 50});
    game.Step();
    ASSERT_TRUE(left.IsDead());
    EXPECT_EQ(Runs(), 1);

    // A hidden root does not look at all; a shown one with nobody shown under it holds at once.
    const int nRuns = Runs();
    Named("Camp").SetActive(false);
    Reshow();
    EXPECT_EQ(Runs(), nRuns);
    // No root is named here. The run comes at once although Player and Foe are alive, so fighters
    // elsewhere in the scene are not counted.
    Load("CFSMTriggerListener_AllChildUnitDead", "", "  Empty: {}\n");
    EXPECT_EQ(Runs(), 1);
}

TEST_F(Listeners, AUnitOfAnotherSceneIsDeadWhenItsSavedHitPointsAreNone) {
    // No entity in the scene has this id, so the listener has to go by the saved properties.
    constexpr int kElsewhere = 7799;
    Load("CFSMTriggerListener_UnitDead", fmt::format("m_nCustomID: {}", kElsewhere));
    sPropertySystemData saved{.nCustomID = kElsewhere};
    saved.dicNode[DPropertyKey::hp_dangqian].nPropertyValue.SetValue(ePropValueType::Original, 3);
    Systems().propertySystem->AddData(saved);
    // The event names the right unit, but 3 hit points are still saved for it. The listener
    // believes the saved value and not the event; after the value is set to 0 the same event
    // brings the run.
    Fire(eMSG::Fight_Dead, eMSG::sFight_Dead{.CustomID_Dead = kElsewhere});
    EXPECT_EQ(Runs(), 0);
    Systems()
        .propertySystem->GetDataByCustomID(kElsewhere)
        ->dicNode[DPropertyKey::hp_dangqian]
        .nPropertyValue.SetValue(ePropValueType::Original, 0);
    Fire(eMSG::Fight_Dead, eMSG::sFight_Dead{.CustomID_Dead = kElsewhere});
    EXPECT_EQ(Runs(), 1);
}

TEST_F(Listeners, AFrightenedAnimalFleesWhenShownAloneAndWheneverSomeoneLeavesItsSight) {
    Load("CFSMTriggerListener_AI_TuZiFlee", "", "  Hunter: {CObserver: {m_eBelongEnum: 1}}\n");
    EXPECT_EQ(Runs(), 0) << "no grid observer on its object";

    // Load puts nothing but the listener on Watch. This kind needs a CObserver on the same object,
    // so the scene is written out here.
    LoadScene(
        "children:\n"
        "  Manager: {CGameSceneMgr: {nSceneID: 7}}\n"
        "  Count: {CCountingFunction: {}}\n"
        "  Hunter: {CObserver: {m_eBelongEnum: 1}}\n"
        "  Watch:\n"
        "    CObserver: {m_eBelongEnum: 2, m_eTargetEnum: 1}\n"
        "    CFSMTriggerListener_AI_TuZiFlee: {m_pFSMFunction: Count}\n");
    CObserver& rabbit = *Named("Watch").Get<CObserver>();
    CObserver& hunter = *Named("Hunter").Get<CObserver>();
    // How often it looks while starting is left open; the later checks count from this number.
    const int nAtStart = Runs();
    EXPECT_GE(nAtStart, 1);
    rabbit.Enter(&hunter);
    Reshow();
    EXPECT_EQ(Runs(), nAtStart) << "someone about";
    // The last one in sight leaves, and the run follows inside Exit, with no frame stepped.
    rabbit.Exit(&hunter);
    EXPECT_EQ(Runs(), nAtStart + 1);
    Named("Watch").SetActive(false);
    rabbit.Enter(&hunter);
    rabbit.Exit(&hunter);
    EXPECT_EQ(Runs(), nAtStart + 1) << "hidden";
}

// It looks every second, shown or not, until the scene is left.
TEST_F(Listeners, TheTournamentIsCompleteOnceNoLevelFollowsTheLastWon) {
    Load("CFSMTriggerListener_CompleteBoxing", "");
    // Level 2 still has one after it, so the look that falls within these 1.5 seconds finds the
    // tournament unfinished. Level 3 is the last.
    WinTournament(2);
    game.Pass(1.5f);
    EXPECT_EQ(Runs(), 0);
    WinTournament(3);
    Named("Watch").SetActive(false);
    // The clock goes from about 1.5 to 4.7 seconds since loading, so the looks at 2, 3 and 4
    // seconds fall in it: three runs, all while Watch is hidden.
    game.Pass(3.2f);
    EXPECT_EQ(Runs(), 3);
    CGameSceneMgr::DestroyScene();
    game.Pass(2);
    // Read after the scene was left, so this relies on the Count node still being found.
    EXPECT_EQ(Runs(), 3);
}

TEST_F(Listeners, ATournamentWonTodayCountsOnlyOnItsOwnDay) {
    Load("CFSMTriggerListener_CharaterBoxingWinToDay", "");
    IClockSystem& clock = *Systems().clockSystem;
    clock.AddGameTime(std::max(0, 86400 + 10 * 3600 - clock.GetGameTimeDisplay().seconds()));
    WinTournament(3, clock.GetGameTimeDisplay().seconds());
    Reshow();
    EXPECT_EQ(Runs(), 1);
    // Exactly one day on: the time of day is the same and just the date differs from that of the
    // win.
    clock.AddGameTime(86400);
    Reshow();
    EXPECT_EQ(Runs(), 1) << "the next day";
    // This result does belong to the new day, but level 0 is no win, so the date alone is not
    // enough.
    WinTournament(0, clock.GetGameTimeDisplay().seconds());
    Reshow();
    EXPECT_EQ(Runs(), 1) << "lost today";
}

/// A machine whose state 1 shows Trophy, a kill-count check that moves it to 2.
class KillCount : public Listeners {
protected:
    static void Defeat(int nBossID, int nTimes) {
        Events::Fire(eMSG::Boss_Killed, eMSG::sInformation_BossKilled{nBossID, nTimes});
    }
    /// Every boss of the challenge table but the first.
    static void DefeatTheOthers(int nTimes) {
        // The bosses are taken from the system itself, so a change to the challenge table needs
        // none here.
        for (const auto& [nBossID, nKills] : Systems().killCountSystem->GetDictionary()) {
            if (nBossID != FirstBoss()) Defeat(nBossID, nTimes);
        }
    }
    // Any boss would do as the one held back, as long as it is the same at every call. The
    // dictionary must not be empty.
    static int FirstBoss() { return Systems().killCountSystem->GetDictionary().begin()->first; }
    void LoadTrophy(std::string_view szCount, std::string_view szMore = "") {
        // A trophy loaded earlier in the test may have left this machine in state 2, in which
        // Trophy is not shown and would not look. On the first load there may be no saved data
        // yet, hence the check.
        if (CFSMSystemData* pSaved = Systems().FSMSystem->GetData(kTrophyMachine)) pSaved->SetState(1);
        LoadScene(
            fmt::format("children:\n"
                        "  Manager: {{CGameSceneMgr: {{nSceneID: 7}}}}\n"
                        "  Story:\n"
                        "    CEntity: {{nCustomID: {}}}\n"
                        "    CFSMPart: {{m_listState: [{{nStateID: 1, listNextState: [{{nNextStateID: 2, "
                        "nParam: 5}}], listEnableGameobj: [Trophy]}}, {{nStateID: 2}}]}}\n"
                        "  Trophy: {{CFSMFunction_KillCountListener: {{m_pFSMPart: Story, m_nFSMParam: 5, "
                        "m_nCountEnum: {}}}}}\n{}",
                        kTrophyMachine, szCount, szMore));
    }
    static CFSMPart& Story() { return *Named("Story").Get<CFSMPart>(); }

    static constexpr int kTrophyMachine = 958;
};

TEST_F(KillCount, MovesOnAtAShowingOnceEveryBossHasFallenOftenEnough) {
    // With a single boss DefeatTheOthers would do nothing, and the steps below could not tell one
    // boss from all of them.
    ASSERT_GE(Systems().killCountSystem->GetDictionary().size(), 2);
    DefeatTheOthers(2);
    LoadTrophy("Sliver");
    EXPECT_EQ(Story().GetCurrentStateID(), 1) << "one still stands";
    Defeat(FirstBoss(), 2);
    EXPECT_EQ(Story().GetCurrentStateID(), 1) << "not a moment of looking";
    // Entering state 1 again shows Trophy again. It looks, finds two kills for every boss, and
    // sends 5 to the machine, which is in state 2 before this call returns.
    Story().GotoTargetState(1);
    EXPECT_EQ(Story().GetCurrentStateID(), 2);

    LoadTrophy("Golden");
    EXPECT_EQ(Story().GetCurrentStateID(), 1);
    // The first boss keeps its 2 kills, and Golden asks for 3 of each, so the others cannot make
    // up for it.
    DefeatTheOthers(3);
    Story().GotoTargetState(1);
    EXPECT_EQ(Story().GetCurrentStateID(), 1) << "one short of gold";
    Defeat(FirstBoss(), 3);
    Story().GotoTargetState(1);
    EXPECT_EQ(Story().GetCurrentStateID(), 2);

    // Any other count moves on at a showing without looking.
    Defeat(FirstBoss(), -10);
    // The first boss's count was spoilt just before, so the move to state 2 cannot be owed to the
    // kills.
    LoadTrophy("2");
    EXPECT_EQ(Story().GetCurrentStateID(), 2);
}

TEST_F(KillCount, AnObjectThatStartsHiddenDoesNotLookAtItsFirstShowing) {
    DefeatTheOthers(2);
    Defeat(FirstBoss(), 2);
    // Two kills each are too few for Golden, so Trophy leaves the machine in 1 and any move has to
    // come from Shelf, whose count is left at its default.
    LoadTrophy("Golden",
               "  Shelf: {active: false, CFSMFunction_KillCountListener: {m_pFSMPart: Story, m_nFSMParam: 5}}\n");
    Named("Shelf").SetActive(true);
    game.Step(2);
    EXPECT_EQ(Story().GetCurrentStateID(), 1);
    // The second showing does look, and two kills each satisfy the default, so the machine moves
    // at once.
    Named("Shelf").SetActive(false);
    Named("Shelf").SetActive(true);
    EXPECT_EQ(Story().GetCurrentStateID(), 2);
}

}  // namespace
