#include "story/tasks/task.h"
#include "combat/entity.h"
#include "core/client_global.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "save/db_game_world.h"
#include "story/condition_factory.h"
#include "story/fsm/fsm_system.h"
#include "story/tasks/task_pile_mark.h"
#include "story/tasks/task_system.h"
#include "story/tasks/task_trigger.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kStory = 9301;  ///< The custom id of a story machine.

// Goals of the test's own.
constexpr char kTriggerRows[] = R"(Id,Type,TargetNum,Param_1,Param_2,Desc_Text
9001,4,2,5001,,Carry wood
9002,5,5,5002,,Make stones
9003,1,1,9301,20,
9004,7,3,7001,,Beat the rats
9005,1,1,x,20,
9006,9,1,1,,)";

// Tasks of the test's own: 1 main, 2 branch, 3 loop.
constexpr char kTaskRows[] =
    R"(Id,GroupID,Type,PreTask,AcceptCondition,FinishAction,NextTask,TriggerList,TriggerNext,Reply_Accept
9101,91,1,,,,9102,9001,1,
9102,92,2,9101,,,,,0,
9103,93,2,,,,,9002,1,
9104,94,3,,,,9104,,1,
9105,95,1,,,,,9003+9005+9006,1,
9106,96,2,,,,,9004,0,
9107,97,2,,,,,,0,103
9108,98,2,,,,,,0,103
9109,99,3,,,,,9002,1,
9110,90,1,,,,9107,9001,1,
9111,89,2,,,,9112,,1,
9112,88,2,9103,,,,,0,)";

/// The player at home, with the test's tasks in a task system made afresh.
class Tasks : public GameTest {
protected:
    Tasks() {
        game.ArriveHome();
        AddTableRows(eGameConfigType::TaskTrigger, kTriggerRows);
        AddTableRows(eGameConfigType::Task, kTaskRows);
        PlacePlayer();
        ExpectErrorLine("任务触发器配置错误，id = 9005");
        tasks().Release();
        tasks().Create();
    }
    ~Tasks() override { CGameSceneMgr::RemoveCharacterEntity(CGameSceneMgr::GetCurrentCharacterEntity()); }

    static void PlacePlayer() {
        engine::Node& player = Spawn("from: combat/fighter\nCEntity: {nCustomID: 1}");
        CGameSceneMgr::SetCharacterEntity(player.Get<CEntity>());
    }
    static ITaskSystem& tasks() { return *Systems().taskSystem; }
    static void Give(int nMaterialID, int nNum) {
        Systems().containerSystem->AddMaterialToContainer(1, eContainerTypeEnum::Bag, nMaterialID, nNum, true);
    }
    /// Reads the dialogue to its end and closes it, as the player does.
    void CloseDialogue() {
        for (int i = 0; i < 20 && !game.IsShown("Bt_Close"); ++i) {
            game.Click("BG_Back");
            game.Step(5);
        }
        game.Click("Bt_Close");
        game.Step();
    }
    static std::vector<int> Payloads(const CEventLog& log) {
        std::vector<int> listID;
        for (const auto& payload : log.listPayload) {
            if (const auto* pTask = payload.Get<eMSG::sTask_Accept>()) listID.push_back(pTask->nTaskID);
        }
        return listID;
    }
};

TEST_F(Tasks, ATaskWhoseGoalsAreMetFinishesAsItIsAcceptedAndAcceptsWhatFollows) {
    const CEventLog log({eMSG::Task_Accept, eMSG::Task_Finish});
    EXPECT_FALSE(tasks().CanAcceptTask(9102));  // it waits for the main task
    Give(kWood, 2);
    tasks().AcceptTask(9101, false);

    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Task_Accept, eMSG::Task_Finish, eMSG::Task_Accept));
    EXPECT_THAT(Payloads(log), ElementsAre(9101, 9101, 9102));
    EXPECT_TRUE(tasks().IsFinishTask(9101));
    EXPECT_THAT(tasks().GetAcceptTaskList(), ElementsAre(9102));
    EXPECT_TRUE(tasks().IsTrackingTask(9102));
    EXPECT_EQ(tasks().GetTask(9102)->GetTaskState(), sTaskConfig::eTaskState::CanFinish);
}

TEST_F(Tasks, AMaterialGoalFollowsTheBagBothWaysAndWordsItsCount) {
    tasks().AcceptTask(9101, true);
    const CTaskTrigger& goal = *tasks().GetTask(9101)->GetTriggerList().at(0);
    EXPECT_EQ(goal.GetDesc(), "Carry wood (0/2)");
    Give(kWood, 1);
    EXPECT_FALSE(goal.IsReach());
    Systems().containerSystem->RemoveMaterialFromContainer(1, eContainerTypeEnum::Bag, kWood, 1, true);
    Give(kWood, 2);
    EXPECT_TRUE(tasks().IsFinishTask(9101));
    EXPECT_EQ(tasks().GetSaveData(9001), 0);
}

TEST_F(Tasks, MainTasksComeFirstAndTheFirstSideTaskIsTrackedUntilAnotherIsChosen) {
    const CEventLog log({eMSG::Task_ChangeTrack});
    tasks().AcceptTask(9106, false);
    tasks().AcceptTask(9105, false);
    tasks().AcceptTask(9102, true);
    EXPECT_THAT(tasks().GetAcceptTaskList(), ElementsAre(9105, 9106, 9102));
    EXPECT_THAT(tasks().GetTrackTaskGroupList(), ElementsAre(96));
    EXPECT_TRUE(tasks().IsTrackingTask(9105));
    EXPECT_FALSE(tasks().IsTrackingTask(9102));
    EXPECT_EQ(log.listEvent.size(), 1u);

    tasks().AddTrackingTask(9102);
    EXPECT_THAT(tasks().GetTrackTaskGroupList(), ElementsAre(92));
    tasks().RemoveTrackingTask(9102);
    EXPECT_THAT(tasks().GetTrackTaskGroupList(), IsEmpty());
    EXPECT_EQ(log.listEvent.size(), 3u);

    std::vector<int> listCopy = tasks().GetAcceptTaskList();
    listCopy.clear();
    EXPECT_EQ(tasks().GetAcceptTaskList().size(), 3u);
}

TEST_F(Tasks, GoalsCountMadeItemsAndDeathsAndShareTheirCountersBetweenTasks) {
    tasks().AcceptTask(9103, false);
    tasks().AcceptTask(9106, false);
    Events::Fire(eMSG::Make, eMSG::sMake{kStone, 3});
    Events::Fire(eMSG::Make, eMSG::sMake{kWood, 3});
    EXPECT_TRUE(tasks().IsAcceptTask(9103));
    Events::Fire(eMSG::Make, eMSG::sMake{kStone, 2});
    EXPECT_TRUE(tasks().IsFinishTask(9103));
    EXPECT_EQ(tasks().GetSaveData(9002), 0);

    // The loop task counts on the very counter of the finished task's goal.
    tasks().SetSaveData(9002, 4);
    tasks().AcceptTask(9109, false);
    EXPECT_FALSE(tasks().GetTask(9103)->GetTriggerList().at(0)->IsReach());
    Events::Fire(eMSG::Make, eMSG::sMake{kStone, 1});
    EXPECT_FALSE(tasks().IsAcceptTask(9109));
    EXPECT_FALSE(tasks().IsFinishTask(9109));  // a loop task is never recorded
    EXPECT_TRUE(tasks().CanAcceptTask(9109));
    EXPECT_EQ(tasks().GetSaveData(9002), 0);

    const CTaskTrigger& kills = *tasks().GetTask(9106)->GetTriggerList().at(0);
    Events::Fire(eMSG::Fight_Dead, eMSG::sFight_Dead{.ConfigID_Dead = 7001});
    Events::Fire(eMSG::Fight_Dead, eMSG::sFight_Dead{.ConfigID_Dead = 7002});
    EXPECT_EQ(kills.GetDesc(), "Beat the rats(1/3)");
    Events::Fire(eMSG::Fight_Dead, eMSG::sFight_Dead{.ConfigID_Dead = 7001});
    Events::Fire(eMSG::Fight_Dead, eMSG::sFight_Dead{.ConfigID_Dead = 7001});
    EXPECT_TRUE(kills.IsReach());
    EXPECT_TRUE(tasks().IsAcceptTask(9106));  // it waits to be handed in
    tasks().FinishTask(9106, false);
    EXPECT_TRUE(tasks().IsFinishTask(9106));
}

TEST_F(Tasks, AStateGoalIsReachedOnlyWhileTheMachineStandsInItsStateAndBadGoalsAreLeftOut) {
    // 9005 does not parse and 9006 is of no kind; the task goes on with its one good goal.
    EXPECT_EQ(tasks().GetTask(9105)->GetTriggerList().size(), 1u);
    tasks().AcceptTask(9105, false);
    Systems().FSMSystem->GetData(kStory)->SetState(20);
    EXPECT_TRUE(tasks().GetTask(9105)->IsConditionTrigger());
    Systems().FSMSystem->GetData(kStory)->SetState(30);
    EXPECT_FALSE(tasks().GetTask(9105)->IsConditionTrigger());
    Events::Fire(eMSG::FSM_ChangeState, eMSG::sFSM_ChangeState{kStory, 30, 20});
    EXPECT_FALSE(tasks().IsFinishTask(9105));  // the event alone does not put the machine there
    Systems().FSMSystem->GetData(kStory)->SetState(20);
    Events::Fire(eMSG::FSM_ChangeState, eMSG::sFSM_ChangeState{kStory, 30, 20});
    EXPECT_TRUE(tasks().IsFinishTask(9105));
}

TEST_F(Tasks, ALoopTaskThatFollowsItselfIsStoppedAndCanBeAcceptedAgain) {
    ExpectErrorLine("again while that is under way");
    const CEventLog log({eMSG::Task_Accept, eMSG::Task_Finish});
    tasks().AcceptTask(9104, false);
    EXPECT_LE(log.listEvent.size(), 6u);
    EXPECT_FALSE(tasks().IsFinishTask(9104));
    EXPECT_TRUE(tasks().CanAcceptTask(9104) || tasks().IsAcceptTask(9104));
}

TEST_F(Tasks, AnAcceptWithADialogueWaitsForTheOpenDialogueAndHappensWhenItsOwnCloses) {
    const CEventLog log({eMSG::Task_Accept});
    tasks().AcceptTask(9107, false);
    game.Step(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    tasks().AcceptTask(9108, false);
    tasks().AcceptTask(9107, false);  // asked for twice: it is already under way
    EXPECT_THAT(log.listEvent, IsEmpty());

    CloseDialogue();
    EXPECT_THAT(Payloads(log), ElementsAre(9107));
    game.Step(3);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    game.Pass(1);
    game.Screenshot("story/task_dialogue");
    CloseDialogue();
    EXPECT_THAT(Payloads(log), ElementsAre(9107, 9108));

    // A dialogue closed from outside never answers: its accept does not happen, and may be asked for again.
    tasks().AcceptTask(9107, true);
    game.Step(2);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    HideWnd(eUIWnd::UI_Common_Dialog);
    game.Pass(1);
    EXPECT_THAT(Payloads(log), ElementsAre(9107, 9108));
    tasks().AcceptTask(9108, true);
    game.Step(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
}

TEST_F(Tasks, SavedTasksComeBackAndADueTaskFinishesOnlyOnceThePlayerIsThere) {
    tasks().AcceptTask(9106, false);
    tasks().AcceptTask(9101, false);
    tasks().SetSaveData(9004, 2);
    sDBGameWorld world;
    tasks().SaveToDB(world);

    CGameSceneMgr::RemoveCharacterEntity(CGameSceneMgr::GetCurrentCharacterEntity());
    Give(kWood, 2);  // nobody listens: the tasks are made afresh below
    tasks().Release();
    tasks().Create();
    const CEventLog log({eMSG::Task_Finish});
    tasks().LoadFromDB(world);
    Events::Fire(eMSG::GameWorldInitComplete);
    game.Step(2);
    EXPECT_THAT(log.listEvent, IsEmpty());
    EXPECT_THAT(tasks().GetAcceptTaskList(), ElementsAre(9101, 9106));
    EXPECT_EQ(tasks().GetSaveData(9004), 2);

    PlacePlayer();
    game.Step(2);
    EXPECT_THAT(Payloads(log), ElementsAre(9101));
    Events::Fire(eMSG::Fight_Dead, eMSG::sFight_Dead{.ConfigID_Dead = 7001});
    EXPECT_EQ(tasks().GetSaveData(9004), 3);
}

TEST_F(Tasks, AFollowUpWhoseDialogueWasOpenWhenTheGameSavedIsOfferedAgainAfterLoading) {
    Give(kWood, 2);
    tasks().AcceptTask(9110, false);
    ASSERT_TRUE(tasks().IsFinishTask(9110));
    game.Step(2);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    sDBGameWorld world;
    tasks().SaveToDB(world);
    CloseDialogue();

    tasks().Release();
    tasks().Create();
    tasks().LoadFromDB(world);
    Events::Fire(eMSG::GameWorldInitComplete);
    game.Step(2);
    EXPECT_FALSE(tasks().IsAcceptTask(9107));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog)) << "its dialogue is shown again";
    CloseDialogue();
    EXPECT_TRUE(tasks().IsAcceptTask(9107));
    EXPECT_THAT(tasks().GetAcceptTaskList(), ElementsAre(9107));
}

TEST_F(Tasks, ALoadOffersNoFollowUpOfAnOlderTaskThatTheStoryLeftForLater) {
    // 9112 could not follow 9111 when it finished, since 9103 was not done yet; the story offers it in its own time.
    sDBGameWorld world;
    world.pNode_Task = DDBContent::sDBNode_Task{.listTaskFinish = {9111, 9103}};
    tasks().LoadFromDB(world);
    Events::Fire(eMSG::GameWorldInitComplete);
    game.Step(2);
    EXPECT_FALSE(tasks().IsAcceptTask(9112));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Common_Dialog));
}

TEST_F(Tasks, AcceptedTasksTheirCountsAndTheTrackedGroupOutlastAQuitAndARestart) {
    tasks().AcceptTask(9103, false);
    tasks().AcceptTask(9106, false);
    Events::Fire(eMSG::Make, eMSG::sMake{kStone, 3});
    bool bSaved = false;
    CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
    game.StepUntil([&] { return bSaved; });

    game.Restart();
    AddTableRows(eGameConfigType::TaskTrigger, kTriggerRows);
    AddTableRows(eGameConfigType::Task, kTaskRows);
    ExpectErrorLine("任务触发器配置错误，id = 9005");
    game.ArriveHome();
    // The yard gives the story's first task, Grandmother's letter, at every arrival home until it is done.
    EXPECT_THAT(tasks().GetAcceptTaskList(), ElementsAre(kLetterTask, 9103, 9106));
    EXPECT_THAT(tasks().GetTrackTaskGroupList(), ElementsAre(93));
    EXPECT_EQ(tasks().GetSaveData(9002), 3);
    Events::Fire(eMSG::Make, eMSG::sMake{kStone, 2});
    EXPECT_TRUE(tasks().IsFinishTask(9103));
}

// A place's marker stands down while a mark it gives way to is wanted, and two marks that give way to each other
// both stand down rather than ask each other without end.
TEST_F(Tasks, APlaceMarkGivesWayToAWantedMarkAndTwoThatGiveWayToEachOtherBothStandDown) {
    CTaskPlaceMark& first = *Spawn("CTaskPlaceMark: {m_listTaskID: [9106]}").Get<CTaskPlaceMark>();
    CTaskPlaceMark& second = *Spawn("CTaskPlaceMark: {m_listTaskID: [9103]}").Get<CTaskPlaceMark>();
    first.m_listGiveWayTo = {&second};
    tasks().AcceptTask(9106, false);
    EXPECT_TRUE(first.CanShow()) << "the mark it gives way to has no task in hand";
    tasks().AcceptTask(9103, false);
    EXPECT_FALSE(first.CanShow());
    EXPECT_TRUE(second.CanShow());

    second.m_listGiveWayTo = {&first};
    EXPECT_FALSE(first.CanShow());
    EXPECT_FALSE(second.CanShow());
    second.GetNode().SetActive(false);
    EXPECT_TRUE(first.CanShow()) << "a mark that is off leads nowhere";
}

// Marks that give way round a circle would all stand down whenever each is wanted, so the content check refuses each
// mark on the circle, of two or of three, and passes one that only leads into it or gives way to itself.
TEST_F(Tasks, TheContentCheckRefusesMarksThatGiveWayRoundACircle) {
    engine::Node& marks = Spawn(R"(
children:
  Bench: {CTaskPlaceMark: {m_listTaskID: [9103], m_listGiveWayTo: [Fire]}}
  Fire: {CTaskPlaceMark: {m_listTaskID: [9106], m_listGiveWayTo: [Tent, Bench]}}
  Tent: {CTaskPlaceMark: {m_listTaskID: [9106], m_listGiveWayTo: [Tent]}}
  Sign: {CTaskPlaceMark: {m_listTaskID: [9103], m_listGiveWayTo: [Bench]}}
  Gate: {CTaskPlaceMark: {m_listTaskID: [9103], m_listGiveWayTo: [Well]}}
  Well: {CTaskPlaceMark: {m_listTaskID: [9103], m_listGiveWayTo: [Pond]}}
  Pond: {CTaskPlaceMark: {m_listTaskID: [9103], m_listGiveWayTo: [Gate]}}
)");
    const auto faultsOf = [&](const char* szMark) {
        std::vector<std::string> listFault;
        marks.FindChild(szMark)->Get<CTaskPlaceMark>()->FindFaults(listFault);
        return listFault;
    };
    ASSERT_EQ(marks.FindChild("Bench")->Get<CTaskPlaceMark>()->m_listGiveWayTo.front().Get(),
              marks.FindChild("Fire")->Get<CTaskPlaceMark>());
    EXPECT_THAT(faultsOf("Bench"), ElementsAre("Bench gives way round a circle back to itself"));
    EXPECT_THAT(faultsOf("Fire"), ElementsAre("Fire gives way round a circle back to itself"));
    EXPECT_THAT(faultsOf("Gate"), ElementsAre("Gate gives way round a circle back to itself"));
    EXPECT_THAT(faultsOf("Pond"), ElementsAre("Pond gives way round a circle back to itself"));
    EXPECT_THAT(faultsOf("Sign"), IsEmpty()) << "it only leads into the circle";
    EXPECT_THAT(faultsOf("Tent"), IsEmpty()) << "a mark that gives way to itself is passed over";
}

/// The real story, from a new game.
class StoryTasks : public GameTest {
protected:
    StoryTasks() { game.ArriveHome(); }
    static ITaskSystem& tasks() { return *Systems().taskSystem; }
    void ReadToTheEnd() {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 3);
        for (int i = 0; i < 20 && !game.IsShown("Bt_Close"); ++i) {
            game.Click("BG_Back");
            game.Step(5);
        }
        game.Click("Bt_Close");
        game.Step(3);
    }
};

// A finished task saves before its follow-up's words are read, and the follow-up counts as accepted only once they
// are: a newcomer who met Old Pine and came back to the game heard again, at every load, that she should go and find
// him. A follow-up that opens with words saves once they have been read.
TEST_F(StoryTasks, WordsThatOpenATaskAreNotSaidAgainAfterALoad) {
    tasks().AcceptTask(kForestTask - 1, true);
    tasks().FinishTask(kForestTask - 1, true);
    const CEventLog saves({eMSG::GameWorldSave_Finish});
    ReadToTheEnd();
    ASSERT_TRUE(tasks().IsAcceptTask(kForestTask));
    game.StepUntil([&] { return !saves.listEvent.empty(); }, 3);

    game.Restart();
    game.ArriveHome();
    game.Pass(3);
    EXPECT_TRUE(tasks().IsAcceptTask(kForestTask));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Common_Dialog)) << "the words of the forest's task are said again";
}

}  // namespace
