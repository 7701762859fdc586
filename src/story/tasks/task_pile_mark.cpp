/*
 * Decides frame by frame which task markers are on the track window. CTaskMark_Base::OnFrame lets
 * the marker move, asks CanShow and touches the window and the pin only when the answer differs
 * from the one kept in m_bShown. A place mark answers from the accepted tasks and the marks that
 * it gives way to, a pile mark from unreached goals and from what is still to be crafted; both
 * fall back on the shared test for a failed condition group. Tasks and bag are read afresh each
 * time, so nothing has to tell a marker that they changed.
 */
#include "story/tasks/task_pile_mark.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "combat/entity.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/crafting_config.h"
#include "engine/base/ranges.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "story/condition_factory.h"
#include "story/tasks/task.h"
#include "story/tasks/task_system.h"
#include "story/tasks/task_trigger.h"
#include "world/game_scene_mgr.h"

namespace {

// A missing pile, a missing "Point" child and one switched off by itself or by a parent all count
// as gone.
bool IsStillThere(const engine::Ref<engine::Node>& pPile) {
    const engine::Node* pPoint = pPile ? pPile->FindChild("Point") : nullptr;
    return pPoint && pPoint->IsActiveInHierarchy();
}

int InBag(int nMaterialID) {
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    return pContainers ? pContainers->GetMaterialNumInContainer(CGameSceneMgr::GetCurrentChararcterCustomID(),
                                                                eContainerTypeEnum::Bag, nMaterialID)
                       : 0;
}

/// The thing that a goal not yet reached wants and how many more of it the bag lacks: the count still short of what
/// it is to hold, or one of what it is to take in hand while the bag has none to take.
std::pair<int, int> StillWanted(const CTaskTrigger& trigger) {
    // A count of 0 tells the caller that there is nothing to make for this goal.
    if (trigger.IsReach()) return {0, 0};
    if (const auto* pHold = dynamic_cast<const CTaskTrigger_Material*>(&trigger)) {
        const auto pConfig = Table<CTaskTriggerConfigLoader>().GetConfig(trigger.GetConfigID());
        const int nTarget = pConfig ? pConfig->nTargetNum : 1;
        // With a target of 5 and 3 in the bag, 2 are lacking; with 7 in the bag the result is held
        // at 0 instead of -2, which would lower the caller's sum.
        return {pHold->GetMaterialID(), std::max(0, nTarget - InBag(pHold->GetMaterialID()))};
    }
    if (const auto* pWear = dynamic_cast<const CTaskTrigger_Equiped*>(&trigger))
        return {pWear->GetMaterialID(), InBag(pWear->GetMaterialID()) > 0 ? 0 : 1};
    return {0, 0};
}

}  // namespace

bool TaskWantsWhatIsLacking(const std::vector<int>& listTaskID, int nConditionID) {
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    if (!pTasks || nConditionID == 0) return false;
    const auto inHand = [&](int nTaskID) { return pTasks->IsAcceptTask(nTaskID); };
    // One accepted task of the list is enough; the group is not judged while none is.
    if (!std::ranges::any_of(listTaskID, inHand)) return false;
    return !CConditionFactory::Instance().JudgeGroup(CGameSceneMgr::GetCurrentCharacterUID(), nConditionID);
}

void CTaskMark_Base::Describe(engine::Schema<CTaskMark_Base>& schema) {
    schema.Inherit<CTrackPosition_Base>();
    schema.Field("m_pPin", &CTaskMark_Base::m_pPin);
    schema.Field("m_listNeedTaskID", &CTaskMark_Base::m_listNeedTaskID);
    schema.Field("m_nNeedConditionID", &CTaskMark_Base::m_nNeedConditionID);
}

void CTaskMark_Base::OnEnabled() {
    m_bShown = false;
    // Asks at once, so a marker that may show does not wait for the next frame.
    OnFrame();
}

void CTaskMark_Base::OnDisabled() {
    m_bShown = false;
    RemoveFromUI();
    ShowPin(false);
}

void CTaskMark_Base::OnFrame() {
    // Must come before CanShow: a pile mark picks its pile here, and CanShow refuses without one.
    Follow();
    const bool bShow = CanShow();
    if (bShow == m_bShown) return;
    m_bShown = bShow;
    ShowPin(bShow);
    if (bShow) {
        ReqShow();
    } else {
        RemoveFromUI();
    }
}

void CTaskMark_Base::ShowPin(bool bShow) const {
    engine::Node* pPin = m_pPin.Get();
    // The node is switched only when its own state differs.
    if (pPin && pPin->IsActiveSelf() != bShow) pPin->SetActive(bShow);
}

void CTaskPlaceMark::Describe(engine::Schema<CTaskPlaceMark>& schema) {
    schema.Inherit<CTaskMark_Base>();
    schema.Field("m_listTaskID", &CTaskPlaceMark::m_listTaskID);
    schema.Field("m_listGiveWayTo", &CTaskPlaceMark::m_listGiveWayTo);
}

bool CTaskPlaceMark::CanShow() const {
    return !GivesWay() && Wanted();
}

bool CTaskPlaceMark::Wanted() const {
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    if (!pTasks) return false;
    // A single accepted task is enough; the condition group is consulted only when none is.
    for (const int nTaskID : m_listTaskID)
        if (pTasks->IsAcceptTask(nTaskID)) return true;
    return Needed();
}

bool CTaskMark_Base::Needed() const {
    return TaskWantsWhatIsLacking(m_listNeedTaskID, m_nNeedConditionID);
}

// Only a mark that is live leads. Whether the other mark gives way in turn is not asked, so that two marks that give
// way to each other both stand down rather than ask each other without end.
bool CTaskPlaceMark::GivesWay() const {
    return std::ranges::any_of(m_listGiveWayTo, [this](const engine::Ref<CTaskPlaceMark>& pMark) {
        return pMark && pMark.Get() != this && pMark->IsActiveAndEnabled() && pMark->Wanted();
    });
}

// Walks the give-way links from this mark. listMet lets each mark be entered once, so the walk
// ends even on a circle that this mark is not part of. With A to B and B to A, the walk from A
// comes back to A and reports it; a mark C that gives way to A reports nothing, as the circle does
// not pass through C.
void CTaskPlaceMark::FindFaults(std::vector<std::string>& listFault) const {
    std::vector<const CTaskPlaceMark*> listMet{this};
    std::vector<const CTaskPlaceMark*> listNext{this};
    while (!listNext.empty()) {
        const CTaskPlaceMark* pMark = listNext.back();
        listNext.pop_back();
        for (const auto& pWay : pMark->m_listGiveWayTo) {
            const CTaskPlaceMark* pTo = pWay.Get();
            // A mark is never asked whether it gives way to itself.
            if (pTo == pMark) continue;
            if (pTo == this)
                return listFault.push_back(fmt::format("{} gives way round a circle back to itself", GetNode().Name()));
            if (!pTo || engine::Contains(listMet, pTo)) continue;
            listMet.push_back(pTo);
            listNext.push_back(pTo);
        }
    }
}

void CTaskPileMark::Describe(engine::Schema<CTaskPileMark>& schema) {
    schema.Inherit<CTaskMark_Base>();
    schema.Field("m_listTriggerID", &CTaskPileMark::m_listTriggerID);
    schema.Field("m_listPile", &CTaskPileMark::m_listPile);
    schema.Field("m_nMaterialID", &CTaskPileMark::m_nMaterialID);
}

void CTaskPileMark::Follow() {
    ChoosePile();
    // Without a pile the marker stays where it last stood.
    if (m_pLeading) GetNode().SetPosition(m_pLeading->Position());
}

void CTaskPileMark::ChoosePile() {
    // Holding on to the current pile keeps the marker from jumping between piles as the player
    // walks.
    if (IsStillThere(m_pLeading)) return;
    m_pLeading = {};
    const CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    // With no player entity, nearness is measured from the marker itself.
    const engine::Vec3 v3From = pPlayer ? pPlayer->GetNode().Position() : GetNode().Position();
    float fNearest = std::numeric_limits<float>::max();
    for (const auto& pPile : m_listPile) {
        if (!IsStillThere(pPile)) continue;
        const engine::Vec3 v3Off = pPile->Position() - v3From;
        // The squared distance is enough for comparing, and z is left out: an offset of (3, 4, 9)
        // counts as 25. Of two piles equally near, the first listed wins.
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
        // An accepted id may have no task behind it, as when its row is not in the table.
        if (!pTask) continue;
        for (const CTaskTrigger* pTrigger : pTask->GetTriggerList()) {
            if (engine::Contains(m_listTriggerID, pTrigger->GetConfigID()) && !pTrigger->IsReach()) return true;
        }
    }
    // Even with its own goals reached, the pile may be needed for things still to be crafted.
    return ShortForMaking();
}

// A thing made before the rest is gathered uses up what another is to be made of, and the goals that counted it are
// passed by then.
bool CTaskPileMark::ShortForMaking() const {
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    if (m_nMaterialID == 0 || !pTasks) return false;
    const CMakeConfigLoader& makes = Table<CMakeConfigLoader>();
    int nTaken = 0;
    for (const int nTaskID : pTasks->GetAcceptTaskList()) {
        const CTask* pTask = pTasks->GetTask(nTaskID);
        if (!pTask) continue;
        for (const CTaskTrigger* pTrigger : pTask->GetTriggerList()) {
            const auto [nWantedID, nLacking] = StillWanted(*pTrigger);
            const auto pMake = nLacking > 0 ? makes.GetConfig(nWantedID) : nullptr;
            // Either nothing is lacking or the wanted thing has no recipe.
            if (!pMake) continue;
            if (const int* pEach = pMake->dicItems.Find(m_nMaterialID)) nTaken += *pEach * nLacking;
        }
    }
    return nTaken > InBag(m_nMaterialID);
}
