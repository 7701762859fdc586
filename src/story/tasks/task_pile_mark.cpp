#include "story/tasks/task_pile_mark.h"

#include <limits>

#include "combat/entity.h"
#include "engine/base/ranges.h"
#include "engine/scene/schema.h"
#include "story/tasks/task.h"
#include "story/tasks/task_system.h"
#include "story/tasks/task_trigger.h"
#include "world/game_scene_mgr.h"

namespace {

bool IsStillThere(const engine::Ref<engine::Node>& pPile) {
    const engine::Node* pPoint = pPile ? pPile->FindChild("Point") : nullptr;
    return pPoint && pPoint->IsActiveInHierarchy();
}

}  // namespace

void CTaskMark_Base::OnEnabled() {
    m_bShown = false;
    OnFrame();
}

void CTaskMark_Base::OnDisabled() {
    m_bShown = false;
    RemoveFromUI();
}

void CTaskMark_Base::OnFrame() {
    Follow();
    const bool bShow = CanShow();
    if (bShow == m_bShown) return;
    m_bShown = bShow;
    if (bShow) {
        ReqShow();
    } else {
        RemoveFromUI();
    }
}

void CTaskPlaceMark::Describe(engine::Schema<CTaskPlaceMark>& schema) {
    schema.Inherit<CTrackPosition_Base>();
    schema.Field("m_listTaskID", &CTaskPlaceMark::m_listTaskID);
}

bool CTaskPlaceMark::CanShow() const {
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    if (!pTasks) return false;
    for (const int nTaskID : m_listTaskID)
        if (pTasks->IsAcceptTask(nTaskID)) return true;
    return false;
}

void CTaskPileMark::Describe(engine::Schema<CTaskPileMark>& schema) {
    schema.Inherit<CTrackPosition_Base>();
    schema.Field("m_listTriggerID", &CTaskPileMark::m_listTriggerID);
    schema.Field("m_listPile", &CTaskPileMark::m_listPile);
}

void CTaskPileMark::Follow() {
    ChoosePile();
    if (m_pLeading) GetNode().SetPosition(m_pLeading->Position());
}

void CTaskPileMark::ChoosePile() {
    if (IsStillThere(m_pLeading)) return;
    m_pLeading = {};
    const CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    const engine::Vec3 v3From = pPlayer ? pPlayer->GetNode().Position() : GetNode().Position();
    float fNearest = std::numeric_limits<float>::max();
    for (const auto& pPile : m_listPile) {
        if (!IsStillThere(pPile)) continue;
        const engine::Vec3 v3Off = pPile->Position() - v3From;
        const float fDistance = v3Off.x * v3Off.x + v3Off.y * v3Off.y;
        if (fDistance >= fNearest) continue;
        fNearest = fDistance;
        m_pLeading = pPile;
    }
}

bool CTaskPileMark::WantsMore() const {
    if (m_listTriggerID.empty()) return true;
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    if (!pTasks) return false;
    for (const int nTaskID : pTasks->GetAcceptTaskList()) {
        const CTask* pTask = pTasks->GetTask(nTaskID);
        if (!pTask) continue;
        for (const CTaskTrigger* pTrigger : pTask->GetTriggerList()) {
            if (engine::Contains(m_listTriggerID, pTrigger->GetConfigID()) && !pTrigger->IsReach()) return true;
        }
    }
    return false;
}
