/*
 * Runs the story functions that touch hunts, buildings, staff, tasks and information, and checks
 * both their effect on the game's systems and whether the machine moves. Each test sets up a
 * system, adds a function with its fields and triggers it. Hunt functions work on a separate trap
 * machine, whose end state reveals the number that was sent. Questions to the player are answered
 * by taking the stored yes callback and calling it, or by dropping it for a no.
 */
#include "story/functions/economy_functions.h"

#include <set>

#include "ai/creatures/hire_system.h"
#include "buildings/building_system.h"
#include "buildings/staff/hunt_system.h"
#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "data/config_loader.h"
#include "data/config_type.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "player/character_system.h"
#include "story/function_test.h"
#include "story/functions/task_functions.h"
#include "story/information_system.h"
#include "story/tasks/task_system.h"
#include "support/game/event_log.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"
#include "windows/world/hunt_select_item_window.h"
#include "world/clock/clock_system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kMeatBait = 5602;
// The hunt's id, which the functions and the hunt system share to mean the same trap.
constexpr int kTrap = 7;

/// Holds the pieces of information that a test gives it.
class CToldInformation final : public IInformationSystem {
public:
    // Puts this class in the place of the information system when the game is built.
    static sGameSystemEntry Entry() {
        return {.construct = &ConstructSystem<CToldInformation, &sGameSystems::informationSystem>};
    }
    // The cast is to a reference, so it throws if some other information system is running and
    // does not go on with a wrong type.
    static CToldInformation& Running() { return dynamic_cast<CToldInformation&>(*Systems().informationSystem); }

    void RemoveInformation(int nInformationID) override { std::erase(listHeld, nInformationID); }
    std::vector<int> GetInformation() const override { return listHeld; }
    void FinishTalk(int) override {}
    bool IsFinishTalk(int) const override { return false; }

    // Open to the tests, which fill it directly, since the interface has no call for adding
    // information.
    std::vector<int> listHeld;
};

/// At home, beside the story's machine, with a trap's machine of its own that leads from 1 to 10 plus the number.
class EconomyFunctions : public FunctionTest {
protected:
    EconomyFunctions() : FunctionTest(false, {CToldInformation::Entry()}) {
        // Only state 1 leads anywhere, so the trap must be put back to 1 before each further
        // trigger. Number 3, for example, ends in state 13.
        trap = Spawn(
                   "CEntity: {nCustomID: 904}\n"
                   "CFSMPart: {m_listState: [{nStateID: 1, listNextState: [{nNextStateID: 11, nParam: 1},"
                   " {nNextStateID: 12, nParam: 2}, {nNextStateID: 13, nParam: 3}, {nNextStateID: 14, nParam: 4},"
                   " {nNextStateID: 15, nParam: 5}]}, {nStateID: 11}, {nStateID: 12}, {nStateID: 13},"
                   " {nStateID: 14}, {nStateID: 15}]}\n")
                   .Get<CFSMPart>();
        game.Step(2);
    }

    // Adds a function as usual, then points it at the trap's machine, so the story's own machine
    // stays out of the hunt tests.
    template <class Function>
    Function& AddToTrap(std::string_view szFields = "") {
        auto& function = Add<Function>(szFields);
        function.m_pFSMPart = trap;
        return function;
    }
    static IBuildingSystem& buildings() { return *Systems().buildingSystem; }
    static IHuntSystem& hunts() { return *Systems().huntSystem; }
    static IContainerSystem& containers() { return *Systems().containerSystem; }
    static int Now() { return Systems().clockSystem->GetGameTimeReal().seconds(); }
    static int Held(int nMaterialID) {
        // Looks in the bag of whoever is the current character, the same bag that Hold fills.
        return containers().GetMaterialNumInContainer(CGameSceneMgr::GetCurrentChararcterCustomID(),
                                                      eContainerTypeEnum::Bag, nMaterialID);
    }
    static void Hold(int nMaterialID, int nNum) {
        containers().AddMaterialToContainer(CGameSceneMgr::GetCurrentChararcterCustomID(), eContainerTypeEnum::Bag,
                                            nMaterialID, nNum, true);
    }
    static bool HasHunt(int nHuntID) {
        sHuntData data;
        // The data is thrown away; only whether the hunt was found matters here.
        return hunts().GetHuntData(nHuntID, data);
    }
    // Creates and binds without stepping the game, since these tests ask the building system and
    // not the scene.
    static int Build(int nConfigID, int nSceneID, int nPointID) {
        const int nID = buildings().CreateBuilding(nConfigID);
        buildings().BindBuilding(nID, nSceneID, nPointID);
        return nID;
    }

    CFSMPart* trap = nullptr;
};

TEST_F(EconomyFunctions, ATrapSpringsOnceItsBaitHasLainLongEnoughAndEachHuntHasOneOutcome) {
    CEventLog log{eMSG::Hunt_Remove};
    auto& spring = AddToTrap<CFSMFunction_Hunt_Trigger>(fmt::format(", m_nHuntID: {}", kTrap));
    const int nStart = Now();
    hunts().AddHunt(kTrap, kBerryBait, nStart);

    // This bait needs half an hour, 1800 game seconds, and this stops at 1799.
    Systems().clockSystem->AddGameTime(60 * 30 - 1);
    spring.Trigger(0);
    EXPECT_EQ(trap->GetCurrentStateID(), 1) << "not ready a game second early";
    EXPECT_TRUE(HasHunt(kTrap));

    // The last second brings the wait to exactly 1800, which must already be enough.
    Systems().clockSystem->AddGameTime(1);
    spring.Trigger(0);
    const int nOutcome = trap->GetCurrentStateID();
    // States 13 and 15 can be reached by the machine but must not be, so a wrong draw would show
    // and not pass unseen.
    EXPECT_THAT(nOutcome, testing::AnyOf(11, 12, 14)) << "a berry bait never brings a boar, nor the function's number";
    EXPECT_FALSE(HasHunt(kTrap));
    EXPECT_EQ(log.listEvent.size(), 1);

    // The same hunt again, later: the same outcome.
    trap->GotoTargetState(1);
    hunts().AddHunt(kTrap, kBerryBait, nStart);
    Systems().clockSystem->AddGameTime(5000);
    spring.Trigger(0);
    EXPECT_EQ(trap->GetCurrentStateID(), nOutcome);

    // Other start times draw by the weights.
    std::set<int> setOutcome;
    // At least 6800 seconds have passed since nStart, so even the start forty seconds later is
    // long ready and the clock need not move.
    for (int i = 1; i <= 40; ++i) {
        trap->GotoTargetState(1);
        hunts().AddHunt(kTrap, kBerryBait, nStart + i);
        spring.Trigger(0);
        setOutcome.insert(trap->GetCurrentStateID());
    }
    // Forty different start times must between them bring out each of the three outcomes, and no
    // other.
    EXPECT_EQ(setOutcome, (std::set{11, 12, 14}));
}

TEST_F(EconomyFunctions, ATrapWithoutABaitOrWithABaitOfNoWeightsStaysAsItIs) {
    auto& spring = AddToTrap<CFSMFunction_Hunt_Trigger>(fmt::format(", m_nHuntID: {}", kTrap));
    // No hunt has been added yet, so there is nothing to spring.
    spring.Trigger(0);
    EXPECT_EQ(trap->GetCurrentStateID(), 1);

    AddTableRows(eGameConfigType::Materiel, "Id,Name_Text,Class,Icon\n9941,空饵,9,icon_berry_bait.png");
    // A waiting time of 0 makes the bait ready at once, so the empty weights are what holds the
    // trap back.
    AddTableRows(eGameConfigType::Bait, "Id,NeedTime,TriggerParam\n9941,0,");
    ASSERT_TRUE(Table<CBaitConfigLoader>().GetConfig(9941));
    EXPECT_THAT(Table<CBaitConfigLoader>().GetConfig(9941)->dicTriggerParam, IsEmpty());
    hunts().AddHunt(kTrap, 9941, Now());
    // Announced before the trigger that writes the line.
    ExpectErrorLine("no weights");
    spring.Trigger(0);
    EXPECT_EQ(trap->GetCurrentStateID(), 1);
    // The hunt is kept: a failed draw does not use up the bait.
    EXPECT_TRUE(HasHunt(kTrap));
}

TEST_F(EconomyFunctions, BaitingATrapOffersTheBaitsOnlyWhenOneIsInTheBag) {
    auto& place = AddToTrap<CFSMFunction_Hunt_Place>(
        fmt::format(", m_nHuntID: {}, m_listBait: [{}, {}]", kTrap, kBerryBait, kMeatBait));
    // Number 2 leads the trap from state 1 to 12 once a bait is laid.
    place.m_nFSMParam = 2;
    place.Trigger(0);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_HuntSelectItem));
    EXPECT_THAT(Tips().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Error, Tr(1712)}));

    // Only the meat bait is in the bag, yet the window must list both baits.
    Hold(kMeatBait, 2);
    place.Trigger(0);
    game.Step(2);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_HuntSelectItem));
    EXPECT_TRUE(game.Sees("果饵"));
    EXPECT_TRUE(game.Sees("肉饵"));
    // Opening the window is not yet a choice, so the machine waits.
    EXPECT_EQ(trap->GetCurrentStateID(), 1);

    // A bait that the bag lacks does nothing.
    FindWnd<CUI_Game_HuntSelectItem>()->OnSelectCallback(kBerryBait);
    EXPECT_FALSE(HasHunt(kTrap));

    const int nNow = Now();
    game.Click(game.Labelled("肉饵"));
    sHuntData hunt;
    ASSERT_TRUE(hunts().GetHuntData(kTrap, hunt));
    EXPECT_EQ(hunt.nBaitID, kMeatBait);
    // The clock may run on between reading it and the click, so the start time is allowed 60 game
    // seconds either way.
    EXPECT_NEAR(hunt.nStartGameTime, nNow, 60);
    // Two were held and one was laid.
    EXPECT_EQ(Held(kMeatBait), 1);
    EXPECT_EQ(trap->GetCurrentStateID(), 12);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_HuntSelectItem));

    // A trap already baited keeps its bait, and the story still moves on.
    trap->GotoTargetState(1);
    place.Trigger(0);
    game.Step(2);
    // The trap already holds a bait from before, so this choice must neither replace it nor take
    // the last one from the bag.
    FindWnd<CUI_Game_HuntSelectItem>()->OnSelectCallback(kMeatBait);
    EXPECT_EQ(Held(kMeatBait), 1);
    EXPECT_EQ(trap->GetCurrentStateID(), 12);
}

TEST_F(EconomyFunctions, TakingTheBaitBackNeedsAYesAndAHuntThatIsStillThere) {
    auto& pickup = AddToTrap<CFSMFunction_Hunt_Pickup>(fmt::format(", m_nHuntID: {}", kTrap));
    pickup.m_nFSMParam = 3;
    pickup.Trigger(0);
    EXPECT_FALSE(Tips().onYes) << "an empty trap asks nothing";

    hunts().AddHunt(kTrap, kMeatBait, Now());
    pickup.Trigger(0);
    ASSERT_TRUE(Tips().onYes);
    EXPECT_EQ(Tips().listTip.back(), (CToldTips::sTip{eTipsUrgentType::Warning, Tr(1714)}));
    // Takes the callback out and leaves none behind, so that a later check can tell a new question
    // from an old one.
    auto onYes = std::exchange(Tips().onYes, nullptr);
    onYes({});
    EXPECT_FALSE(HasHunt(kTrap));
    // The bag was empty of this bait, since the hunt was added directly, so the one now held came
    // out of the trap.
    EXPECT_EQ(Held(kMeatBait), 1);
    EXPECT_EQ(trap->GetCurrentStateID(), 13);

    trap->GotoTargetState(1);
    hunts().AddHunt(kTrap, kMeatBait, Now());
    pickup.Trigger(0);
    // The hunt vanishes while the question is still open. The yes must look again and give
    // nothing, or a bait would be made from thin air.
    hunts().RemoveHunt(kTrap);
    std::exchange(Tips().onYes, nullptr)({});
    EXPECT_EQ(Held(kMeatBait), 1);
    EXPECT_EQ(trap->GetCurrentStateID(), 1);
}

TEST_F(EconomyFunctions, ABuildingHandsBackWhatItHoldsAndIsLeftEmptyAndCold) {
    const int nFurnace = Build(kFurnace, 120, 3);
    buildings().AddWorkingInputData(nFurnace, kIronOre, 4, -1);
    // Three pieces go in and the start of work lights one, which leaves two to hand back.
    buildings().AddFuel(nFurnace, 3);
    buildings().StartWorking(nFurnace);

    EXPECT_TRUE(Continues(Add<CFSMFunction_ReturnBuildingItem>(", m_nSceneID: 120, m_nPointID: 3")));
    EXPECT_EQ(Held(kIronOre), 4);
    EXPECT_EQ(Held(kWood), 2) << "the piece that was lit has burnt";
    EXPECT_THAT(Tips().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Normal, Tr(5080, "铁矿石", 4)},
                                            CToldTips::sTip{eTipsUrgentType::Normal, Tr(5080, "木头", 2)}));
    EXPECT_THAT(buildings().GetBuildingReturnItem(nFurnace), IsEmpty()) << "nothing is given twice";
    EXPECT_EQ(buildings().GetFuelNum(nFurnace), 0);
    EXPECT_FALSE(buildings().IsWorking(nFurnace));
    EXPECT_EQ(buildings().GetBuildingID(120, 3), nFurnace) << "it stays where it stands";

    Tips().listTip.clear();
    // The furnace is still bound but empty now, so a second call adds no ore and shows no tip.
    EXPECT_TRUE(Continues(Add<CFSMFunction_ReturnBuildingItem>(", m_nSceneID: 120, m_nPointID: 3")));
    EXPECT_EQ(Held(kIronOre), 4);
    EXPECT_THAT(Tips().listTip, IsEmpty());

    Tips().listTip.clear();
    // No building stands at point 4; the function still lets the story go on.
    EXPECT_TRUE(Continues(Add<CFSMFunction_ReturnBuildingItem>(", m_nSceneID: 120, m_nPointID: 4")));
    EXPECT_THAT(Tips().listTip, IsEmpty());
}

TEST_F(EconomyFunctions, ReleasingTheBuildingsOfASceneWithOrWithoutAWarning) {
    const int nFar = Build(kWorkbench, 120, 1);
    const int nAlsoFar = Build(kFurnace, 120, 2);
    const int nHere = Build(kWorkbench, kHome, 5);

    auto& asking = Add<CFSMFunction_UnbindTargetSceneBuilding>(
        ", m_nSceneID: 120, m_nLanguageID_Title: 1713, m_nLanugageID_Desc: 1714");
    asking.Trigger(0);
    ASSERT_TRUE(Tips().onYes);
    // Dropping the callback uncalled is the refusal, after which the machine and the buildings
    // must be as before.
    Tips().onYes = nullptr;  // the player says no
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(buildings().GetBuildingID(120, 1), nFar);

    asking.Trigger(0);
    std::exchange(Tips().onYes, nullptr)({});
    EXPECT_EQ(State(), 2);
    // Point ids are looked up together with the scene, and 0 means that no building is bound
    // there.
    EXPECT_EQ(buildings().GetBuildingID(120, 1), 0);
    EXPECT_EQ(buildings().GetBuildingID(120, 2), 0);
    // Released buildings are not destroyed: they return to the store of unbound ones, in no
    // promised order.
    EXPECT_THAT(buildings().GetUnBindBuildingAll(), testing::UnorderedElementsAre(nFar, nAlsoFar));
    machine->Trigger(0);

    const int nAgain = Build(kWorkbench, 120, 1);
    // With the tips switched off there is nobody to ask, so the buildings are released at once.
    EXPECT_TRUE(Continues(Add<CFSMFunction_UnbindTargetSceneBuilding>(", m_nSceneID: 120, m_bShowTips: false")));
    EXPECT_EQ(buildings().GetBuildingID(120, 1), 0);
    EXPECT_FALSE(Tips().onYes);

    // Releasing scene 120 twice has left the building at home alone; only the function for the
    // current scene takes it.
    EXPECT_EQ(buildings().GetBuildingID(kHome, 5), nHere);
    EXPECT_TRUE(Continues(Add<CFSMFunction_UnbindCurSceneBuilding>()));
    EXPECT_EQ(buildings().GetBuildingID(kHome, 5), 0);
    // Shows that the bench was really made, so that the 0 found at its point above came from the
    // release and not from a failed build.
    EXPECT_NE(nAgain, 0);
}

TEST_F(EconomyFunctions, APlacedBuildingOpensItsWindowOnceItKnowsItsBuilding) {
    const int nBench = Build(kWorkbench, kHome, 5);
    auto& open = Add<CFSMFunction_TriggerBuilding>();
    // The function has not been told its building yet, so the trigger must open nothing.
    open.Trigger(0);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Make));

    // Told through the display interface, as the building points tell the buildings they put up.
    static_cast<IBuildingSceneDisplay&>(open).SetBuildingID(nBench);
    open.Trigger(0);
    game.Step(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Make));
    EXPECT_EQ(State(), 1);
}

TEST_F(EconomyFunctions, StaffTasksAndInformationMoveTheMachineOnWhetherOrNotAnythingChanged) {
    CEventLog log{eMSG::Worker_Add};
    AddTableRows(eGameConfigType::Task, "Id,GroupID,Type,PreTask,AcceptCondition\n9901,99,2,,");
    // The task system is taken down and made again after the row is added, so that it starts with
    // task 9901 in its table.
    Systems().taskSystem->Release();
    Systems().taskSystem->Create();
    CToldInformation::Running().listHeld = {3, 5};
    Build(kTent, kHome, 6);

    EXPECT_TRUE(Continues(Add<CFSMFunction_AddBuilding>(fmt::format(", m_nPointID: 8, m_nConfigID: {}", kFurnace))));
    EXPECT_EQ(buildings().GetBuildingConfigID(buildings().GetBuildingID(kHome, 8)), kFurnace);
    const std::size_t nBuildings = buildings().GetBuildingAll().size();
    // The scene's buildings are counted before and after, because an id with no row must not leave
    // a half-made building behind.
    EXPECT_TRUE(Continues(Add<CFSMFunction_AddBuilding>(", m_nPointID: 9, m_nConfigID: 999")));
    EXPECT_EQ(buildings().GetBuildingAll().size(), nBuildings) << "no row, no building";

    EXPECT_TRUE(Continues(Add<CFSMFunction_HireAdd>(", m_nHireID: 2001")));
    EXPECT_TRUE(Continues(Add<CFSMFunction_HireAdd>(", m_nHireID: 2002")));
    // Two are hired and one dismissed, so the one who stays shows that the removal goes by id.
    EXPECT_TRUE(Continues(Add<CFSMFunction_HireRemove>(", m_nHireID: 2001")));
    EXPECT_FALSE(Systems().hireSystem->IsHire(2001));
    EXPECT_TRUE(Systems().hireSystem->IsHire(2002));

    EXPECT_TRUE(Continues(Add<CFSMFunction_SetHunterActive>()));
    EXPECT_TRUE(Systems().hunterSystem->IsActive());
    EXPECT_TRUE(Systems().hunterSystem->IsFinish()) << "nothing comes back on his first day";

    EXPECT_TRUE(Continues(Add<CFSMFunction_TaskAccept>(", m_nTaskID: 9901")));
    game.Step(2);
    EXPECT_TRUE(Systems().taskSystem->IsAcceptTask(9901));
    // Task 9902 has no row here; the machine moves on without accepting it.
    EXPECT_TRUE(Continues(Add<CFSMFunction_TaskAccept>(", m_nTaskID: 9902")));
    EXPECT_FALSE(Systems().taskSystem->IsAcceptTask(9902));

    EXPECT_TRUE(Continues(Add<CFSMFunction_UseInformation>(", m_nInformationID: 3")));
    // Of the two pieces held only number 3 is used up.
    EXPECT_THAT(CToldInformation::Running().listHeld, ElementsAre(5));

    EXPECT_TRUE(Continues(Add<CFSMFunction_WorkerInviteSingle>(", m_nWorkerID: 1002")));
    EXPECT_TRUE(Systems().workerSystem->IsOwnWorker(1002));
    EXPECT_EQ(log.listEvent.size(), 1);
}

TEST_F(EconomyFunctions, DismissingAHireOrATeammateOfTheSceneLeavesTheMachineWhereItIs) {
    // The entity's custom id is the hire's id, which is how dismissing an entity finds the right
    // hire.
    CEntity& hired = *Spawn("CEntity: {nCustomID: 2002}").Get<CEntity>();
    Systems().hireSystem->AddHire(2002);
    auto& dismiss = Add<CFSMFunction_RemoveHire>();
    dismiss.Trigger(0);
    EXPECT_TRUE(Systems().hireSystem->IsHire(2002)) << "no entity, nobody dismissed";
    dismiss.m_pEntity = &hired;
    dismiss.Trigger(0);
    EXPECT_FALSE(Systems().hireSystem->IsHire(2002));
    EXPECT_EQ(State(), 1);

    CCharacterSystemData& hero =
        *Systems().characterSystem->GetCharacterSystemData(CGameSceneMgr::GetCurrentChararcterCustomID());
    // 1004 joins both lists and 1005 only one, so the checks show that dismissal clears both lists
    // and spares the other teammate.
    hero.AddTemateNormal(1004);
    hero.AddTemateNormal(1005);
    hero.AddTemateCapture(1004);
    auto& part = Add<CFSMFunction_RemoveTeamate>();
    part.m_pEntity = Spawn("CEntity: {nCustomID: 1004}").Get<CEntity>();
    part.Trigger(0);
    EXPECT_THAT(hero.listTeamateNormal(), ElementsAre(1005));
    EXPECT_THAT(hero.listTeamateCapture(), IsEmpty());
    // Unlike the functions that continue the story, these two leave the machine at 1.
    EXPECT_EQ(State(), 1);
}

}  // namespace
