/*
 * Holds the accepted, finished and tracked tasks and lets one staged step play at a time. PlayStep
 * starts a step or queues it; Start plays its cut-scene or dialogue, whose end reaches
 * OnStepPlayed and then RunStep, where the task takes effect. The frame callback serves the queue
 * and is subscribed only while something waits or plays. After a load, due finishes wait for the
 * world's event and then for the player's entity. The functions at the end tell other code which
 * items the accepted tasks still want.
 */
#include "story/tasks/task_system.h"

#include <algorithm>

#include "buildings/building_system.h"
#include "data/config_loader.h"
#include "data/tables/building_config.h"
#include "data/tables/dialogue_config.h"
#include "data/tables/task_config.h"
#include "engine/base/log.h"
#include "engine/base/ranges.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "presentation/timeline_mgr.h"
#include "save/db_game_world.h"
#include "story/fsm/fsm_function.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/listeners/home_listeners.h"
#include "story/setpieces/building_points.h"
#include "story/tasks/task.h"
#include "story/tasks/task_trigger.h"
#include "ui/common_dialog.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

const std::string& TimelineOf(const CTask& task, CTaskSystem::eStep eStep) {
    return eStep == CTaskSystem::eStep::Accept ? task.GetConfig().szTimeline_Accept
                                               : task.GetConfig().szTimeline_Finish;
}

int ReplyOf(const CTask& task, CTaskSystem::eStep eStep) {
    return eStep == CTaskSystem::eStep::Accept ? task.GetConfig().nReply_Accept : task.GetConfig().nReply_Finish;
}

/// The dialogue that the step opens, when it has one and there is no cut-scene to play instead.
bool HasDialogue(const CTask& task, CTaskSystem::eStep eStep) {
    const int nReplyID = ReplyOf(task, eStep);
    // A reply id without a row counts as no dialogue, so the step takes effect instead of waiting
    // on a window with nothing to show.
    return nReplyID != 0 && FindConfig<sReplyConfig>(nReplyID) != nullptr;
}

}  // namespace

CTaskSystem::CTaskSystem() = default;
CTaskSystem::~CTaskSystem() = default;

bool CTaskSystem::Create() {
    for (const auto& pConfig : Table<CTaskConfigLoader>().GetAllConfig()) {
        auto pTask = std::make_unique<CTask>();
        if (!pTask->Create(this, pConfig)) continue;
        // Should two rows share an id, the later one replaces the earlier.
        m_dicTask[pConfig->nID] = std::move(pTask);
    }
    Events::Sub(this, eMSG::GameWorldInitComplete);
    return true;
}

void CTaskSystem::Release() {
    Events::UnSub(this, eMSG::GameWorldInitComplete);
    // m_bPolling mirrors the frame subscription, so it is dropped only when it was taken.
    if (m_bPolling) Frames::UnSub(this);
    m_bPolling = false;
    for (auto& [nID, pTask] : m_dicTask) pTask->Release();
    m_dicTask.clear();
    m_dicTriggerData = {};
    m_listFinish.clear();
    m_listAccept.clear();
    m_listQueued.clear();
    m_pPlaying.reset();
    m_bLoaded = m_bAwaitPlayer = false;
}

void CTaskSystem::LoadFromDB(const sDBGameWorld& world) {
    // Without a task node m_bLoaded stays false, and the finishes and follow-ups due after a load
    // are skipped.
    if (!world.pNode_Task) return;
    const DDBContent::sDBNode_Task& node = *world.pNode_Task;
    m_listAccept = node.listTaskAccept;
    m_listFinish = node.listTaskFinish;
    m_listTracing = node.listTaskTrack;
    m_dicTriggerData = node.dicTaskTriggerData;
    // The goal counts are restored before this loop, so GetSaveData already answers with them
    // while goals subscribe. The loop runs over a copy in case a goal changes the accept list.
    // Nothing is finished here, since the player may not exist yet.
    for (const int nID : std::vector<int>(m_listAccept)) {
        if (CTask* pTask = GetTask(nID)) pTask->ActiveTriggers();
    }
    m_bLoaded = true;
}

void CTaskSystem::SaveToDB(sDBGameWorld& world) {
    world.pNode_Task = DDBContent::sDBNode_Task{.listTaskAccept = m_listAccept,
                                                .listTaskFinish = m_listFinish,
                                                .listTaskTrack = m_listTracing,
                                                .dicTaskTriggerData = m_dicTriggerData};
}

void CTaskSystem::AddTrackingTask(int nTaskID) {
    const CTask* pTask = GetTask(nTaskID);
    if (!pTask || pTask->IsFinish() || IsTrackingTask(nTaskID)) return;
    // Replaces whatever was tracked: one group at a time, and with it every task of that group.
    // Main tasks do not get this far, because IsTrackingTask holds for them already.
    m_listTracing = {pTask->GetConfig().nGroupID};
    Events::Fire(eMSG::Task_ChangeTrack);
}

void CTaskSystem::RemoveTrackingTask(int nTaskID) {
    const CTask* pTask = GetTask(nTaskID);
    if (!pTask) return;
    const auto itGroup = std::find(m_listTracing.begin(), m_listTracing.end(), pTask->GetConfig().nGroupID);
    if (itGroup == m_listTracing.end()) return;
    // The whole group stops being tracked, not just this task. A main task still counts as tracked
    // afterwards.
    m_listTracing.erase(itGroup);
    Events::Fire(eMSG::Task_ChangeTrack);
}

bool CTaskSystem::IsTrackingTask(int nTaskID) const {
    const CTask* pTask = GetTask(nTaskID);
    if (!pTask) return false;
    return pTask->GetTaskType() == sTaskConfig::eTaskType::Main ||
           engine::Contains(m_listTracing, pTask->GetConfig().nGroupID);
}

void CTaskSystem::AcceptTask(int nTaskID, bool bForce) {
    CTask* pTask = GetTask(nTaskID);
    if (!pTask) return;
    // Forcing skips the conditions but not the staging: a forced step still plays its cut-scene
    // and may be queued.
    if (bForce) {
        pTask->AcceptTask(true);
    } else {
        pTask->ReqAcceptTask();
    }
}

void CTaskSystem::AddAcceptTask(int nTaskID) {
    if (!engine::Contains(m_listAccept, nTaskID)) m_listAccept.push_back(nTaskID);
    // Main tasks first, then branch and loop tasks; tasks of one type, and those without a row, keep their order.
    auto rank = [this](int nID) {
        const CTask* pTask = GetTask(nID);
        return pTask ? static_cast<int>(pTask->GetTaskType()) : -1;
    };
    auto before = [&](int nLeft, int nRight) {
        const int nLeftRank = rank(nLeft), nRightRank = rank(nRight);
        return nLeftRank >= 0 && nRightRank >= 0 && nLeftRank < nRightRank;
    };
    // An insertion sort: it keeps equal pairs in place even for ids that compare with nothing.
    for (std::size_t i = 1; i < m_listAccept.size(); ++i) {
        // Adding main task 9 to {loop 4} gives {9, 4}. An id without a row stops the move: in
        // {loop 4, rowless 8, main 9} the 9 compares with 8, is not before it, and stays last.
        for (std::size_t j = i; j > 0 && before(m_listAccept[j], m_listAccept[j - 1]); --j) {
            std::swap(m_listAccept[j], m_listAccept[j - 1]);
        }
    }
}

void CTaskSystem::RemoveAcceptTask(int nTaskID) {
    std::erase(m_listAccept, nTaskID);
}

bool CTaskSystem::CanAcceptTask(int nTaskID) const {
    const CTask* pTask = GetTask(nTaskID);
    return pTask && pTask->CanAcceptTask();
}

bool CTaskSystem::IsAcceptTask(int nTaskID) const {
    return engine::Contains(m_listAccept, nTaskID);
}

void CTaskSystem::FinishTask(int nTaskID, bool bForce) {
    CTask* pTask = GetTask(nTaskID);
    if (!pTask) return;
    if (bForce) {
        pTask->FinishTask(true);
    } else {
        pTask->ReqFinishTask();
    }
}

void CTaskSystem::AddFinishTask(int nTaskID) {
    const CTask* pTask = GetTask(nTaskID);
    // A loop task is kept out of the finish list so that it can be accepted again. A task that
    // names it as an earlier one is therefore not opened by its finish.
    if (pTask && pTask->GetTaskType() == sTaskConfig::eTaskType::Loop) return;
    if (!engine::Contains(m_listFinish, nTaskID)) m_listFinish.push_back(nTaskID);
}

bool CTaskSystem::CanFinishTask(int nTaskID) const {
    const CTask* pTask = GetTask(nTaskID);
    return pTask && pTask->CanFinishTask();
}

bool CTaskSystem::IsFinishTask(int nTaskID) const {
    return engine::Contains(m_listFinish, nTaskID);
}

// An id that was never saved reads as 0.
int CTaskSystem::GetSaveData(int nSaveID) const {
    const int* pNum = m_dicTriggerData.Find(nSaveID);
    return pNum ? *pNum : 0;
}

CTask* CTaskSystem::GetTask(int nTaskID) const {
    const auto itTask = m_dicTask.find(nTaskID);
    return itTask != m_dicTask.end() ? itTask->second.get() : nullptr;
}

// Mirrors the choice made in Start: the cut-scene decides if the step has one and a timeline
// manager exists, otherwise the dialogue does. A step with neither never finds the stage taken.
bool CTaskSystem::IsStageTaken(const CTask& task, eStep eStep) {
    if (!TimelineOf(task, eStep).empty()) {
        if (const CTimelineMgr* pTimelines = CTimelineMgr::Instance()) return pTimelines->IsPlaying();
    }
    return HasDialogue(task, eStep) && IsWndVisible(eUIWnd::UI_Common_Dialog);
}

bool CTaskSystem::IsWaiting(const sStepRequest& request) const {
    return (m_pPlaying && *m_pPlaying == request) ||
           std::find(m_listQueued.begin(), m_listQueued.end(), request) != m_listQueued.end();
}

void CTaskSystem::PlayStep(CTask& task, eStep eStep, bool bForce) {
    const sStepRequest request{task.GetConfig().nID, eStep, bForce};
    // A goal may report again while its task's dialogue is still open; the repeat is dropped so
    // that the step does not play twice.
    if (IsWaiting(request)) return;
    // An effect that asks for its own step again, such as an accept action that accepts the same
    // task, would otherwise recurse without end.
    if (std::find(m_listRunning.begin(), m_listRunning.end(), request) != m_listRunning.end()) {
        engine::LogError("Task {} asks to be {} again while that is under way; it is stopped", request.nTaskID,
                         eStep == eStep::Accept ? "accepted" : "finished");
        return;
    }
    // A request also queues behind earlier ones when its own stage is free, which keeps steps in
    // the order they were asked for.
    if (m_pPlaying || !m_listQueued.empty() || IsStageTaken(task, eStep)) {
        m_listQueued.push_back(request);
        KeepPolling();
        return;
    }
    Start(request);
}

// Checks no conditions; callers have done so or were forced.
void CTaskSystem::Start(const sStepRequest& request) {
    const CTask* pTask = GetTask(request.nTaskID);
    if (!pTask) return;
    const std::string& szTimeline = TimelineOf(*pTask, request.eStep);
    if (!szTimeline.empty()) {
        if (CTimelineMgr* pTimelines = CTimelineMgr::Instance()) {
            // A cut-scene that this scene lacks never ends, so the step does not take effect.
            const auto& listData = pTimelines->m_listTimelineData;
            if (std::ranges::find(listData, szTimeline, &sTimelineData::szName) == listData.end()) return;
            // Set before playing, because OnStepPlayed ignores a call that finds no step playing.
            m_pPlaying = request;
            m_pPlayingTimeline = pTimelines;
            pTimelines->PlayTimeline(szTimeline, nullptr, {this, &CTaskSystem::OnStepPlayed});
            // The end comes by callback; polling is there to notice if the timeline manager
            // disappears first.
            KeepPolling();
            return;
        }
    }
    if (HasDialogue(*pTask, request.eStep)) {
        m_pPlaying = request;
        // A null timeline marks the playing step as a dialogue, which is how PlayQueued tells the
        // two apart.
        m_pPlayingTimeline = nullptr;
        m_bDialogueSeen = false;
        sUI_Common_Dialog dialog{.nReplyID = ReplyOf(*pTask, request.eStep), .bFadeIn = true};
        dialog.onHideCallback = {this, [this](const engine::Any&, int) { OnStepPlayed(); }};
        if (ShowWnd(eUIWnd::UI_Common_Dialog, dialog)) {
            KeepPolling();
            return;
        }
        // No window: the step takes effect at once, unless the dialogue has already answered.
        if (!(m_pPlaying && *m_pPlaying == request)) return;
        m_pPlaying.reset();
    }
    RunStep(request.nTaskID, request.eStep);
}

void CTaskSystem::OnStepPlayed() {
    // Ignores an answer that arrives after PlayQueued has given the step up.
    if (!m_pPlaying) return;
    const sStepRequest request = *m_pPlaying;
    // Cleared before the effect runs, so that a follow-up accepted by it can take the stage at
    // once instead of finding it occupied by a step that is over.
    m_pPlaying.reset();
    m_pPlayingTimeline = nullptr;
    RunStep(request.nTaskID, request.eStep);
    // The cut-scene counts as playing until its end callback has returned; what waits is started from the next frame.
    if (!m_listQueued.empty()) KeepPolling();
}

void CTaskSystem::RunStep(int nTaskID, eStep eStep) {
    CTask* pTask = GetTask(nTaskID);
    if (!pTask) return;
    // The entry stands only while the effect runs. Follow-ups started from within add and remove
    // entries of their own.
    m_listRunning.push_back({nTaskID, eStep});
    if (eStep == eStep::Accept) {
        pTask->ExAccept();
    } else {
        pTask->ExFinishTask();
    }
    m_listRunning.erase(std::find(m_listRunning.begin(), m_listRunning.end(), sStepRequest{nTaskID, eStep}));
}

void CTaskSystem::PlayQueued() {
    // A cut-scene whose scene has gone never ends, and a dialogue closed from outside never answers: the step does
    // not take effect, and a later request may try again.
    if (m_pPlaying) {
        bool bGone = false;
        // The reference keeps its identity after the manager is destroyed, so a set identity with
        // a null Get means that the scene has gone.
        if (m_pPlayingTimeline.Identity() != engine::ObjectId{}) {
            bGone = !m_pPlayingTimeline.Get();
        } else if (IsWndVisible(eUIWnd::UI_Common_Dialog)) {
            m_bDialogueSeen = true;
        } else {
            // Absence counts only once the window has been seen open; before that it may simply
            // not have appeared yet.
            bGone = m_bDialogueSeen;
        }
        if (bGone) {
            m_pPlaying.reset();
            m_pPlayingTimeline = nullptr;
        }
    }
    // Steps with nothing to play take effect one after another within a single frame; the loop
    // stops as soon as one holds the stage.
    while (!m_pPlaying && !m_listQueued.empty()) {
        const sStepRequest request = m_listQueued.front();
        const CTask* pTask = GetTask(request.nTaskID);
        // Left at the front for a later frame. Requests behind it wait as well, even if their own
        // stage is free.
        if (pTask && IsStageTaken(*pTask, request.eStep)) break;
        m_listQueued.pop_front();
        if (!pTask) continue;
        // Conditions may have changed while the request waited, so an unforced one is judged again
        // and dropped if it fails.
        if (!request.bForce && !(request.eStep == eStep::Accept ? pTask->CanAcceptTask() : pTask->CanFinishTask())) {
            continue;
        }
        Start(request);
    }
}

void CTaskSystem::FinishDueAfterLoad() {
    // Works on a copy, because each finish removes its id from m_listAccept. CanFinishTask is
    // asked afresh for each task, so the effects of earlier finishes count.
    for (const int nID : std::vector<int>(m_listAccept)) {
        CTask* pTask = GetTask(nID);
        if (!pTask || !pTask->GetConfig().bTriggerNext || !pTask->CanFinishTask()) continue;
        // The queued step will finish the task itself; running it here too would finish it twice.
        if (IsWaiting({nID, eStep::Finish})) continue;
        // Runs the effect directly, without the cut-scene or dialogue of the finish.
        RunStep(nID, eStep::Finish);
    }
    OfferFollowUpsAfterLoad();
}

void CTaskSystem::OfferFollowUpsAfterLoad() {
    // A finish saves the game before the follow-up's dialogue has been read, and the follow-up counts as accepted
    // only once it closes. Quit in between, and nothing would ever offer it again. Only the task finished last can
    // be left so: any earlier one's follow-ups were either taken or could not be, and those the story offers later
    // in its own time.
    if (m_listFinish.empty()) return;
    // This may be a task that FinishDueAfterLoad has just finished. Its follow-ups may by now be
    // accepted or queued; the former are skipped below, and PlayStep drops repeats of the latter.
    const CTask* pTask = GetTask(m_listFinish.back());
    if (!pTask) return;
    const std::vector<int> listNext = pTask->GetConfig().listNextTask;
    for (const int nNextID : listNext) {
        if (!IsAcceptTask(nNextID) && !IsFinishTask(nNextID)) AcceptTask(nNextID, false);
    }
}

void CTaskSystem::KeepPolling() {
    if (m_bPolling) return;
    m_bPolling = true;
    Frames::Sub(this);
}

void CTaskSystem::OnExecute(eMSG::EVENT eEvent, int, const engine::Any&) {
    // Ignored unless a save was loaded, and clearing the flag makes the event count once per load.
    if (eEvent != eMSG::GameWorldInitComplete || !m_bLoaded) return;
    m_bLoaded = false;
    m_bAwaitPlayer = true;
    KeepPolling();
}

void CTaskSystem::OnFrameCallback(float) {
    // Conditions and actions are run for the current character, so due finishes wait for the first
    // frame on which its entity exists.
    if (m_bAwaitPlayer && CGameSceneMgr::GetCurrentCharacterEntity()) {
        m_bAwaitPlayer = false;
        FinishDueAfterLoad();
    }
    PlayQueued();
    // Unsubscribes once nothing waits; KeepPolling subscribes again when the next step needs it.
    if (!m_bAwaitPlayer && !m_pPlaying && m_listQueued.empty()) {
        m_bPolling = false;
        Frames::UnSub(this);
    }
}

namespace {

int BagHolds(int nMaterialID) {
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    return pContainers ? pContainers->GetMaterialNumInContainer(CGameSceneMgr::GetCurrentChararcterCustomID(),
                                                                eContainerTypeEnum::Bag, nMaterialID)
                       : 0;
}

/// What a goal asks to carry, make or take in hand, while it is not reached; 0 for the other kinds. An item to be
/// taken in hand is wanted only while the bag holds none: once it is there, the bag is where it is done.
int ItemTheGoalStillWants(const CTaskTrigger& trigger) {
    if (trigger.IsReach()) return 0;
    // A carry goal wants its item whatever the bag holds, until the goal itself is reached.
    if (const auto* pCarry = dynamic_cast<const CTaskTrigger_Material*>(&trigger)) return pCarry->GetMaterialID();
    if (const auto* pMake = dynamic_cast<const CTaskTrigger_Make*>(&trigger)) return pMake->GetMaterialID();
    if (const auto* pWear = dynamic_cast<const CTaskTrigger_Equiped*>(&trigger))
        return BagHolds(pWear->GetMaterialID()) < 1 ? pWear->GetMaterialID() : 0;
    return 0;
}

/// How many of the item the price of this building asks for.
int PriceOf(int nBuildingConfigID, int nMaterialID) {
    const auto pBuilding = Table<CBuildingConfigLoader>().GetConfig(nBuildingConfigID);
    const auto pPrice = pBuilding ? Table<CConditionConfigLoader>().GetConditionGroup(pBuilding->nCondition) : nullptr;
    if (!pPrice) return 0;
    int nNeed = 0;
    for (const auto& pRow : pPrice->listConfig) {
        if (pRow->eType != sConditionConfig::eConditionType::Materiel) continue;
        // An id that cannot be parsed equals no item, so its row is skipped.
        if (engine::ParseInt(pRow->szParam_1) != nMaterialID) continue;
        nNeed += engine::ParseInt(pRow->szParam_2).value_or(0);
    }
    return nNeed;
}

/// Whether the bag is short of the item for a building that one of these scene machines waits to see built: a task's
/// goal that a build reaches names only the machine's state, and the build's price says what it takes.
bool IsShortForAwaitedBuild(const std::vector<int>& listMachine, int nMaterialID) {
    const IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    if (!pBuildings) return false;
    // Building points on inactive nodes are included, so a point that is switched off still tells
    // its price.
    const auto listPoint = engine::Scenes::FindAll<CFSMSpecialFunction_Building>(engine::Inactive::Include);
    for (const CFSMTriggerListener_Build* pAwait : engine::Scenes::FindAll<CFSMTriggerListener_Build>()) {
        const CFSMFunction_Base* pStep = pAwait->m_pFSMFunction.Get();
        const CFSMPart* pMachine = pStep ? pStep->m_pFSMPart.Get() : nullptr;
        // Follows the listener through its step to the machine, and keeps only enabled listeners
        // of the machines asked about.
        if (!pAwait->IsEnabled() || !pMachine || !engine::Contains(listMachine, pMachine->GetCustomID())) continue;
        // A building id other than 0 means that something already stands there, so nothing is
        // awaited.
        if (pBuildings->GetBuildingID(pAwait->m_nSceneID, pAwait->m_nPointID) != 0) continue;
        for (const CFSMSpecialFunction_Building* pPoint : listPoint) {
            if (pPoint->m_nPointID != pAwait->m_nPointID) continue;
            for (const int nConfigID : pPoint->m_listConfigID) {
                const int nNeed = PriceOf(nConfigID, nMaterialID);
                // One choice that the bag cannot pay for is enough, even if another at the same
                // point could be paid: a price of 4 with 3 in the bag answers true.
                if (nNeed > 0 && BagHolds(nMaterialID) < nNeed) return true;
            }
        }
    }
    return false;
}

}  // namespace

// Returns the first match in the order of the accept list, so a main task's item comes before that
// of a later task. 0 means that nothing in this character's bag is to be taken in hand.
int WantedInHandFromTheBag(const ITaskSystem& tasks, const IContainerSystem& containers, int nCustomID) {
    for (const int nTaskID : tasks.GetAcceptTaskList()) {
        const CTask* pTask = tasks.GetTask(nTaskID);
        if (!pTask) continue;
        for (const CTaskTrigger* pTrigger : pTask->GetTriggerList()) {
            const auto* pHold = dynamic_cast<const CTaskTrigger_Equiped*>(pTrigger);
            const int nItem = pHold ? pHold->GetMaterialID() : 0;
            // The zero test also covers goals of other kinds, for which pHold is null, and so must
            // come before IsReach.
            if (nItem == 0 || pHold->IsReach()) continue;
            if (containers.GetMaterialNumInContainer(nCustomID, eContainerTypeEnum::Bag, nItem) > 0) return nItem;
        }
    }
    return 0;
}

bool IsWantedByTaskInHand(const ITaskSystem& tasks, int nMaterialID) {
    // 0 is what ItemTheGoalStillWants returns for no item, so without this check id 0 would match
    // goals that want nothing.
    if (nMaterialID == 0) return false;
    std::vector<int> listAwaitedMachine;
    for (const int nTaskID : tasks.GetAcceptTaskList()) {
        const CTask* pTask = tasks.GetTask(nTaskID);
        if (!pTask) continue;
        for (const CTaskTrigger* pTrigger : pTask->GetTriggerList()) {
            if (ItemTheGoalStillWants(*pTrigger) == nMaterialID) return true;
            const auto* pState = dynamic_cast<const CTaskTrigger_FSMState*>(pTrigger);
            if (pState && !pState->IsReach()) listAwaitedMachine.push_back(pState->GetCustomID());
        }
    }
    // The search through the scene comes last and runs once for all machines gathered, only when
    // no goal has named the item itself.
    return !listAwaitedMachine.empty() && IsShortForAwaitedBuild(listAwaitedMachine, nMaterialID);
}
