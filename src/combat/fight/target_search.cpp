#include "combat/fight/fight_system.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/scene/time.h"
#include "world/territory.h"

namespace {

using enum IFightObj::eFightObjState;

constexpr float kLeashWithoutTerritory = 1;
constexpr float kNarrowestWatchRing = 0.01f;

/// True also for an entity that has been destroyed since: the next search removes it, with its callbacks.
bool IsSet(const engine::Ref<CEntity>& pEntity) {
    return pEntity.Identity() != engine::ObjectId{};
}

IFightObj* FightObjOf(const engine::Ref<CEntity>& pEntity) {
    return pEntity ? pEntity->fightObj.Get() : nullptr;
}

bool Sees(const engine::Node& from, const engine::Node& to) {
    return CNavmeshUtil::CheckLOS(from.Position(), to.Position());
}

bool Lists(const std::vector<engine::Uid>& listUID, engine::Uid UID) {
    return std::ranges::find(listUID, UID) != listUID.end();
}

int GroupObserverCount(int nGroupID) {
    const auto* pRegistry = FindFightObjSystem();
    return pRegistry ? pRegistry->GetGroupObserverCount(nGroupID) : 0;
}

IFightObjSystem::List Members(int nGroupID) {
    const auto* pRegistry = FindFightObjSystem();
    return pRegistry ? pRegistry->GetByGroup(nGroupID) : IFightObjSystem::List();
}

IFightObjSystem::List Everyone() {
    const auto* pRegistry = FindFightObjSystem();
    return pRegistry ? pRegistry->GetAll() : IFightObjSystem::List();
}

/// The candidate with the highest score; of equals, the first.
class CBest {
public:
    void Consider(CEntity* pEntity, float fScore) {
        if (m_pEntity && fScore <= m_fScore) return;
        m_pEntity = pEntity;
        m_fScore = fScore;
    }
    CEntity* Get() const { return m_pEntity; }

private:
    CEntity* m_pEntity = nullptr;
    float m_fScore = 0;
};

}  // namespace

IFightObj::eFightObjState CFightObj::GetState() const {
    if (!m_dicTarget.empty() || IsSet(m_pCurSupport)) return Fight;
    return IsSet(m_pCurWatching) ? Watching : Idle;
}

float CFightObj::Target_SearchR() const {
    return GetState() == Fight ? target_searchR_Fight : target_searchR;
}

float CFightObj::DistanceTo(const engine::Node& other) const {
    return engine::PlanarDistance(GetNode().Position(), other.Position());
}

bool CFightObj::IsOutsideLeash(const engine::Node& other) const {
    if (!pTerritory) return DistanceTo(other) > kLeashWithoutTerritory;
    return engine::PlanarDistance(pTerritory->GetNode().Position(), other.Position()) > pTerritory->fRadius;
}

void CFightObj::ClearFightTargetData() {
    RemoveCurTarget();
    RemoveCurWatching();
    RemoveCurSupport();
    m_dicTarget.clear();
    m_fQuitFightTimeCount = 0;
    ShowFightObjects(false);
}

void CFightObj::ForceQuitFight() {
    const eFightObjState eState = GetState();
    ClearFightTargetData();
    for (IFightObj* pOther : Everyone()) pOther->TryRemoveTargetFromDic(entity());
    TickChangeState(eState);
}

void CFightObj::TickFindTarget() {
    if (!m_bActive || IsLockFindTarget()) return;
    const eFightObjState eState = GetState();
    if (target_canBeSearch || IsSet(m_pCurSupport) || IsSet(m_pCurTarget)) ScanForEnemies(eState);
    // A change of state on this path is not announced.
    if (m_dicTarget.empty()) return SupportGroupIfAttacked();

    std::erase_if(m_dicTarget, [&](const auto& entry) { return ShouldDrop(entry.second, eState); });
    if (CEntity* pBest = FindBestTarget()) {
        if (m_pCurTarget == pBest) return;
        RemoveCurSupport();
        SetCurTarget(*pBest);
    } else {
        if (!IsSet(m_pCurTarget)) return;
        RemoveCurTarget();
        TickFindSupport();
    }
    TickChangeState(eState);
}

void CFightObj::ScanForEnemies(eFightObjState eState) {
    const auto* pRegistry = FindFightObjSystem();
    if (!pRegistry) return;
    // The radius widens as soon as the first enemy has been found.
    const engine::Vec3 v3At = GetNode().Position();
    const std::vector<int> listEnemyCamp = ListEnemyCamp();
    for (IFightObj* pOther : pRegistry->GetNear({v3At.x, v3At.y}, Target_SearchR(), &listEnemyCamp)) {
        if (m_dicTarget.contains(pOther->UID()) || DistanceTo(pOther->transform()) > Target_SearchR()) continue;
        const bool bOtherFights = pOther->GetState() == Fight;
        const bool bFindable = bOtherFights || pOther->Target_canBeSearch();
        const bool bWilling = target_canBeSearch || (bOtherFights && eState == Fight);
        if (bFindable && bWilling && Sees(GetNode(), pOther->transform())) m_dicTarget.Enter(*pOther->entity());
    }
}

bool CFightObj::ShouldDrop(const sTargetNode& node, eFightObjState eState) const {
    const IFightObj* pOther = FightObjOf(node.pEntity);
    if (!pOther || !pOther->IsActive() || pOther->IsDead()) return true;
    // A foe taken out of the scene, as one whose place is hidden while nobody is near, keeps its fight object
    // active; held on to, it would keep this one fighting for good.
    if (!node.pEntity->GetNode().IsActiveInHierarchy()) return true;

    const bool bLeashRunOut = eState != Fight || blockQuitFightTime == 0 || m_fQuitFightTimeCount > blockQuitFightTime;
    if (bLeashRunOut && IsOutsideLeash(node.pEntity->GetNode())) return true;

    // A target that does not fight back is let go, unless one of the two groups is under attack.
    return node.pEntity == m_pCurTarget && !Lists(m_listObserver, node.UID) && GroupObserverCount(groupID) == 0 &&
           GroupObserverCount(pOther->GroupID()) == 0;
}

CEntity* CFightObj::FindBestTarget() const {
    CBest best;
    for (const auto& [UID, node] : m_dicTarget) {
        const IFightObj& other = *node.pEntity->fightObj;
        if (other.IsHiding()) continue;
        const float fDistance = DistanceTo(node.pEntity->GetNode());
        best.Consider(node.pEntity.Get(),
                      DHatred::TargetScore(node.nHeatred, fDistance, other.GetObserverCount(), target_k1, target_k2));
    }
    return best.Get();
}

void CFightObj::SetCurTargetStraightly(CEntity* pEntity) {
    if (!FightObjOf(pEntity)) return;
    const eFightObjState eState = GetState();
    m_fQuitFightTimeCount = 0;
    SetCurTarget(*pEntity);
    TickChangeState(eState);
}

void CFightObj::SetCurTarget(CEntity& target) {
    const bool bFirst = !IsSet(m_pCurTarget);
    if (IFightObj* pOld = FightObjOf(m_pCurTarget); pOld && m_pCurTarget != &target) pOld->RemoveObserver(entity());
    m_pCurTarget = &target;
    m_dicTarget.OnTargetSet(target, bFirst);
    (bFirst ? onTargetFirstSet : onTargetChange)(&target);
    // A listener may have moved on to another target, and this one would never hear that it was left.
    if (m_pCurTarget == &target && target.fightObj) target.fightObj->AddObserver(entity());
}

void CFightObj::RemoveCurTarget() {
    if (!IsSet(m_pCurTarget)) return;
    if (IFightObj* pOld = FightObjOf(m_pCurTarget)) pOld->RemoveObserver(entity());
    m_pCurTarget = nullptr;
    onTargetRemove();
}

void CFightObj::TryRemoveTargetFromDic(CEntity* pEntity) {
    if (!pEntity) return;
    const eFightObjState eState = GetState();
    m_dicTarget.erase(pEntity->UID);
    if (m_pCurTarget != pEntity) return;
    RemoveCurTarget();
    TickChangeState(eState);
}

void CFightObj::AddObserver(CEntity* pEntity) {
    if (!FightObjOf(pEntity)) return;
    if (auto* pRegistry = FindFightObjSystem()) pRegistry->AddGroupObserver(groupID, pEntity->UID);
    if (Lists(m_listObserver, pEntity->UID)) return;
    m_listObserver.push_back(pEntity->UID);
    AddTargetPassively(*pEntity, GetState());
}

void CFightObj::RemoveObserver(CEntity* pEntity) {
    if (!pEntity) return;
    std::erase(m_listObserver, pEntity->UID);
    m_dicTarget.Forgive(pEntity->UID);
    if (auto* pRegistry = FindFightObjSystem()) pRegistry->RemoveGroupObserver(groupID, pEntity->UID);
}

void CFightObj::AddTargetPassively(CEntity& other, eFightObjState eOldState) {
    const int nCampID = other.fightObj->CampID();
    m_dicCamp.Provoke(nCampID);
    if (m_dicCamp.IsFriend(nCampID)) return;
    m_dicTarget.Enter(other);
    TickFindTarget();
    TickChangeState(eOldState);
}

void CFightObj::UpdateCampCycle() {
    std::vector<int> listFoughtCamp;
    for (const auto& [UID, node] : m_dicTarget) {
        if (const IFightObj* pOther = FightObjOf(node.pEntity)) listFoughtCamp.push_back(pOther->CampID());
    }
    m_dicCamp.CalmDown(listFoughtCamp);
}

void CFightObj::UpdateLeash() {
    if (blockQuitFightTime <= 0 || !pTerritory || !m_pCurTarget) return;
    if (!IsOutsideLeash(m_pCurTarget->GetNode())) {
        m_fQuitFightTimeCount = 0;
        return;
    }
    m_fQuitFightTimeCount += engine::Time::Delta();
    if (m_fQuitFightTimeCount >= blockQuitFightTime) TickFindTarget();
}

float CFightObj::GetQuitFightProgress() const {
    return blockQuitFightTime == 0 ? 0 : std::max(0.0f, 1 - m_fQuitFightTimeCount / blockQuitFightTime);
}

void CFightObj::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& sData) {
    const auto* pDead = sData.Get<eMSG::sFight_Dead>();
    if (pDead && m_pCurTarget && m_pCurTarget->UID == pDead->UID_Dead) TickFindTarget();
}

void CFightObj::SupportGroupIfAttacked() {
    const auto IsAttacked = [](const IFightObj* pMember) { return pMember->GetObserverCount() > 0; };
    if (std::ranges::any_of(Members(groupID), IsAttacked)) {
        TickFindSupport();
    } else {
        RemoveCurSupport();
    }
}

void CFightObj::TickFindSupport() {
    if (!m_bActive) return;
    CEntity* pBest = FindBestSupport();
    if (!pBest) return RemoveCurSupport();
    if (m_pCurSupport == pBest) return;

    const eFightObjState eState = GetState();
    const bool bFirst = !IsSet(m_pCurSupport);
    SetCurSupport(*pBest);
    if (bFirst) TickChangeState(eState);
}

CEntity* CFightObj::FindBestSupport() const {
    CBest best;
    for (const IFightObj* pMember : Members(groupID)) {
        if (pMember == this || pMember->dicTarget().empty()) continue;
        const float fDistance = DistanceTo(pMember->transform());
        best.Consider(pMember->entity(), DHatred::SupportScore(pMember->GetObserverCount(), fDistance, support_k));
    }
    return best.Get();
}

void CFightObj::SetCurSupport(CEntity& ally) {
    const bool bFirst = !IsSet(m_pCurSupport);
    m_pCurSupport = &ally;
    m_dicCamp.AdoptProvoked(ally.fightObj->dicCamp());
    (bFirst ? onSupportFirstSet : onSupportChange)(&ally);
    TickFindTarget();
}

void CFightObj::RemoveCurSupport() {
    if (IsSet(std::exchange(m_pCurSupport, nullptr))) onSupportRemove();
}

void CFightObj::TickFindWatching() {
    if (!m_bActive || watching_searchR == 0 || !pTerritory) return;
    const eFightObjState eState = GetState();
    // Nobody is told.
    if (eState == Fight) return ClearWatchingData();

    if (IsSet(m_pCurWatching)) {
        if (!IsWatchOver()) return;
        RemoveCurWatching();
    } else {
        CEntity* pIntruder = FindIntruder();
        if (!pIntruder) return;
        m_fQuitWatchingTimeCount = 0;
        SetCurWatching(*pIntruder);
    }
    TickChangeState(eState);
}

CEntity* CFightObj::FindIntruder() const {
    const auto* pRegistry = FindFightObjSystem();
    if (!pRegistry) return nullptr;
    CBest nearest;
    const engine::Vec3 v3At = GetNode().Position();
    for (const IFightObj* pOther : pRegistry->GetNear({v3At.x, v3At.y}, watching_searchR)) {
        if (!pOther->Target_canBeSearch() || !m_dicCamp.IsWatched(pOther->CampID())) continue;
        const engine::Node& other = pOther->transform();
        const float fDistance = DistanceTo(other);
        if (fDistance > watching_searchR || IsOutsideLeash(other) || !Sees(other, GetNode())) continue;
        nearest.Consider(pOther->entity(), -fDistance);
    }
    return nearest.Get();
}

bool CFightObj::IsWatchOver() const {
    const IFightObj* pWatched = FightObjOf(m_pCurWatching);
    if (!pWatched || pWatched->IsDead()) return true;
    if (watching_eType == eWatchingReduceType::Time) return m_fQuitWatchingTimeCount >= watching_reduceTime;
    return DistanceTo(m_pCurWatching->GetNode()) > watching_searchR;
}

void CFightObj::SetCurWatching(CEntity& intruder) {
    const bool bFirst = !IsSet(m_pCurWatching);
    m_pCurWatching = &intruder;
    intruder.fightObj->AddWatchingObserver(entity());
    (bFirst ? onWatchingFirstSet : onWatchingChange)(&intruder);
}

void CFightObj::RemoveCurWatching() {
    if (IFightObj* pWatched = FightObjOf(m_pCurWatching)) pWatched->RemoveWatchingObserver(entity());
    m_pCurWatching = nullptr;
    onWatchingRemove();
}

void CFightObj::AddWatchingObserver(CEntity* pEntity) {
    if (!pEntity || Lists(m_listWatchingObserver, pEntity->UID)) return;
    m_listWatchingObserver.push_back(pEntity->UID);
    onWatchingObserverAdd(pEntity);
}

void CFightObj::RemoveWatchingObserver(CEntity* pEntity) {
    if (!pEntity || !Lists(m_listWatchingObserver, pEntity->UID)) return;
    onWatchingObserverRemove(pEntity);
    std::erase(m_listWatchingObserver, pEntity->UID);
}

void CFightObj::UpdateWatch() {
    // One whose camp has no node is only looked at.
    const IFightObj* pWatched = FightObjOf(m_pCurWatching);
    if (!pWatched || !m_dicCamp.contains(pWatched->CampID()) || m_dicCamp.IsFriend(pWatched->CampID())) return;
    if (DistanceTo(m_pCurWatching->GetNode()) < Target_SearchR()) TickFindTarget();

    if (watching_eType != eWatchingReduceType::Time || !pTerritory || !m_pCurWatching) return;
    if (!IsOutsideLeash(m_pCurWatching->GetNode())) {
        m_fQuitWatchingTimeCount = 0;
        return;
    }
    m_fQuitWatchingTimeCount += engine::Time::Delta();
    if (m_fQuitWatchingTimeCount >= watching_reduceTime) TickFindWatching();
}

float CFightObj::GetWatchingProgress() const {
    if (!m_pCurWatching || watching_searchR == 0) return 0;
    if (watching_eType == eWatchingReduceType::Time) {
        return watching_reduceTime == 0 ? 0 : 1 - m_fQuitWatchingTimeCount / watching_reduceTime;
    }
    const float fRing = std::max(watching_searchR - target_searchR, kNarrowestWatchRing);
    return 1 - (DistanceTo(m_pCurWatching->GetNode()) - target_searchR) / fRing;
}
