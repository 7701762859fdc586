/*
 * Carries one task from offer to finish. A request checks the conditions, then hands the step to
 * CTaskSystem::PlayStep, which comes back through ExAccept or ExFinishTask once any cut-scene or
 * dialogue is over. Whether the task is accepted or finished is not stored here but asked of the
 * owner's lists, so the order in which the two Ex methods change those lists decides what
 * conditions, listeners and follow-ups see. Goals report through OnTrigger, which can lead to the
 * finish.
 */
#include "story/tasks/task.h"

#include <algorithm>

#include "story/action_factory.h"
#include "story/condition_factory.h"
#include "story/tasks/task_system.h"
#include "story/tasks/task_trigger.h"
#include "world/game_scene_mgr.h"

CTask::CTask() = default;
CTask::~CTask() {
    Release();
}

bool CTask::Create(ITaskSystem* pOwner, ConfigPtr<sTaskConfig> pConfig) {
    if (!pOwner || !pConfig) return false;
    m_pOwner = pOwner;
    m_pConfig = std::move(pConfig);
    for (const int nTriggerID : m_pConfig->listTrigger) {
        // A null goal must stay out of the list, since the loops over it call each entry
        // unchecked.
        if (engine::Owned<CTaskTrigger> pTrigger = CTaskTriggerFactory::GetTrigger(this, nTriggerID)) {
            m_listTrigger.push_back(std::move(pTrigger));
        }
    }
    return true;
}

// Can be called twice: the destructor calls it again after the system has, and then finds the list
// empty.
void CTask::Release() {
    for (auto& pTrigger : m_listTrigger) {
        pTrigger->ShutDown();
        pTrigger->Release();
    }
    m_listTrigger.clear();
}

sTaskConfig::eTaskState CTask::GetTaskState() const {
    using State = sTaskConfig::eTaskState;
    if (IsFinish()) return State::Finished;
    if (IsAccept()) return IsConditionFinish() && IsConditionTrigger() ? State::CanFinish : State::Accept;
    // CanAccept rests on the show condition alone, so CanAcceptTask may still refuse when the
    // accept condition fails.
    return IsConditionShow() ? State::CanAccept : State::NoShow;
}

std::vector<const CTaskTrigger*> CTask::GetTriggerList() const {
    std::vector<const CTaskTrigger*> listTrigger;
    for (const auto& pTrigger : m_listTrigger) listTrigger.push_back(pTrigger.Get());
    return listTrigger;
}

bool CTask::IsFinish() const {
    return m_pOwner->IsFinishTask(m_pConfig->nID);
}
bool CTask::IsAccept() const {
    return m_pOwner->IsAcceptTask(m_pConfig->nID);
}

// Earlier tasks come before the group: with listPreTask {3, 5} and only 3 finished, the answer is
// false and no condition is judged. An empty list passes.
bool CTask::IsConditionGroup(int nGroupID) const {
    if (IsAccept() || IsFinish()) return false;
    const auto& listPre = m_pConfig->listPreTask;
    if (!std::all_of(listPre.begin(), listPre.end(), [this](int nID) { return m_pOwner->IsFinishTask(nID); })) {
        return false;
    }
    return nGroupID == 0 ||
           CConditionFactory::Instance().JudgeGroup(CGameSceneMgr::GetCurrentCharacterUID(), nGroupID, 1);
}

bool CTask::IsConditionShow() const {
    return IsConditionGroup(m_pConfig->nShowCondition);
}
bool CTask::IsConditionAccept() const {
    return IsConditionGroup(m_pConfig->nAcceptCondition);
}

bool CTask::IsConditionFinish() const {
    if (!IsAccept()) return false;
    return m_pConfig->nFinishCondition == 0 ||
           CConditionFactory::Instance().JudgeGroup(CGameSceneMgr::GetCurrentCharacterUID(),
                                                    m_pConfig->nFinishCondition, 1);
}

bool CTask::IsConditionTrigger() const {
    return std::all_of(m_listTrigger.begin(), m_listTrigger.end(),
                       [](const auto& pTrigger) { return pTrigger->IsReach(); });
}

bool CTask::CanAcceptTask() const {
    return IsConditionShow() && IsConditionAccept() && !IsFinish();
}
bool CTask::CanFinishTask() const {
    return IsConditionTrigger() && IsConditionFinish() && !IsFinish();
}

void CTask::ReqAcceptTask() {
    if (CanAcceptTask()) AcceptTask(false);
}

void CTask::AcceptTask(bool bForce) {
    // Only a CTaskSystem can stage a step; with any other owner the effect comes at once.
    if (auto* pSystem = dynamic_cast<CTaskSystem*>(m_pOwner)) {
        pSystem->PlayStep(*this, CTaskSystem::eStep::Accept, bForce);
    } else {
        ExAccept();
    }
}

void CTask::ExAccept() {
    const int nID = m_pConfig->nID;
    // The id is normally not in the accept list yet, so CanFinishTask fails inside Active and the
    // goals are only subscribed. The finish of a task whose goals are already met is left to the
    // check further down.
    Active();
    m_pOwner->AddAcceptTask(nID);
    Events::Fire(eMSG::Task_Accept, eMSG::sTask_Accept{nID});
    if (m_pConfig->nAcceptAction != 0) {
        CActionFactory::Instance().ExActionGroup(CGameSceneMgr::GetCurrentCharacterUID(), m_pConfig->nAcceptAction);
    }
    if (GetTaskType() != sTaskConfig::eTaskType::Main && m_pOwner->GetTrackTaskGroupList().empty()) {
        m_pOwner->AddTrackingTask(nID);
    }
    // Catches a task that is complete on arrival, such as one with no goals and finish condition
    // 0.
    if (m_pConfig->bTriggerNext && IsConditionTrigger() && IsConditionFinish()) ReqFinishTask();
    if (m_pConfig->bAcceptSave) CGameSystem::Instance().SaveToDB(nullptr, true);
}

void CTask::ReqFinishTask() {
    if (CanFinishTask()) FinishTask(false);
}

void CTask::FinishTask(bool bForce) {
    if (auto* pSystem = dynamic_cast<CTaskSystem*>(m_pOwner)) {
        pSystem->PlayStep(*this, CTaskSystem::eStep::Finish, bForce);
    } else {
        ExFinishTask();
    }
}

void CTask::ExFinishTask() {
    const int nID = m_pConfig->nID;
    for (auto& pTrigger : m_listTrigger) {
        pTrigger->ShutDown();
        pTrigger->Recycle();
    }
    // The finish entry must precede the follow-ups, whose listPreTask may name this task. Adding
    // it before the accept entry goes also means that the task never looks untouched in between.
    // CTaskSystem adds no entry for a loop task, which can therefore be accepted again.
    m_pOwner->AddFinishTask(nID);
    m_pOwner->RemoveAcceptTask(nID);
    Events::Fire(eMSG::Task_Finish, eMSG::sTask_Finish{nID});
    if (m_pConfig->nFinishAction != 0) {
        CActionFactory::Instance().ExActionGroup(CGameSceneMgr::GetCurrentCharacterUID(), m_pConfig->nFinishAction);
    }
    // A copy: the row is shared, but the follow-ups may release nothing of it.
    const std::vector<int> listNext = m_pConfig->listNextTask;
    // Unforced, so a follow-up whose conditions fail is passed over.
    for (const int nNextID : listNext) m_pOwner->AcceptTask(nNextID, false);
    if (m_pConfig->bFinishSave) CGameSystem::Instance().SaveToDB(nullptr, true);
}

void CTask::Active() {
    if (CanFinishTask() && m_pConfig->bTriggerNext) {
        // Takes effect directly, without the finish's cut-scene or dialogue.
        ExFinishTask();
        return;
    }
    ActiveTriggers();
}

void CTask::ActiveTriggers() {
    for (auto& pTrigger : m_listTrigger) pTrigger->Active();
}

void CTask::ShutDown() {
    for (auto& pTrigger : m_listTrigger) pTrigger->ShutDown();
}

void CTask::OnTrigger() {
    // The finish condition is left to ReqFinishTask. The update event is sent in either case,
    // after a finish that took effect at once.
    if (m_pConfig->bTriggerNext && IsConditionTrigger()) ReqFinishTask();
    Events::Fire(eMSG::Task_UpdateTrigger);
}
