/*
 * Chooses for one fighter whom it fights, supports and watches, and derives its state from those
 * choices. TickFindTarget scans for enemies, drops stale ones, scores the rest and moves the
 * current target; with no targets it turns to an ally to support, and taking up an ally starts
 * another search. Setting a target registers this fighter as the target's observer, which usually
 * draws the other into the fight. Since the state is computed and not stored, methods read
 * GetState before they change anything and hand the old value to TickChangeState, which announces
 * the difference. TFamily supplies the searches and group messages.
 */
#pragma once

// The steps of TFightTargets, included where a family of fighters instantiates it.

#include <utility>

#include "combat/entity_parts.h"
#include "combat/fight/fight_targets.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/base/ranges.h"
#include "engine/scene/node.h"

namespace FightTargets {

// Keeps the divisor in GetWatchingProgress above zero when the watching radius is no larger than
// the search radius.
constexpr float kNarrowestWatchRing = 0.01f;

/// True also for an entity that has been destroyed since: the next search removes it, with its callbacks.
template <class Entity>
bool IsSet(const engine::Ref<Entity>& pEntity) {
    return pEntity.Identity() != engine::ObjectId{};
}

using EntityParts::FightOf;

// Tests the line of sight on the navmesh in the plane, from the first node to the second.
inline bool Sees(const engine::Node& from, const engine::Node& to) {
    return CNavmeshUtil::CheckLOS(engine::Vec2(from.Position()), engine::Vec2(to.Position()));
}

/// The candidate with the highest score; of equals, the first.
template <class Entity>
class CBest {
public:
    void Consider(Entity* pEntity, float fScore) {
        // The first candidate is taken whatever its score, so negative scores work too. Of 3, 5
        // and 5 the first 5 wins, as an equal score does not replace it.
        if (m_pEntity && fScore <= m_fScore) return;
        m_pEntity = pEntity;
        m_fScore = fScore;
    }
    Entity* Get() const { return m_pEntity; }

private:
    Entity* m_pEntity = nullptr;
    float m_fScore = 0;
};

}  // namespace FightTargets

template <class TOwner, class TFamily>
eFightObjState TFightTargets<TOwner, TFamily>::GetState() const {
    using FightTargets::IsSet;
    // One entry among the targets is enough for Fight, even when none of them is the current
    // target, and fighting or supporting outranks watching.
    if (!m_dicTarget.empty() || IsSet(m_pCurSupport)) return eFightObjState::Fight;
    return IsSet(m_pCurWatching) ? eFightObjState::Watching : eFightObjState::Idle;
}

// Depends on the state, so the answer can change in the middle of a scan, once the first target
// has been entered.
template <class TOwner, class TFamily>
float TFightTargets<TOwner, TFamily>::Target_SearchR() const {
    return GetState() == eFightObjState::Fight ? Self().target_searchR_Fight : Self().target_searchR;
}

template <class TOwner, class TFamily>
float TFightTargets<TOwner, TFamily>::DistanceTo(const engine::Node& other) const {
    return engine::PlanarDistance(Self().GetNode().Position(), other.Position());
}

template <class TOwner, class TFamily>
bool TFightTargets<TOwner, TFamily>::IsOutsideLeash(const engine::Node& other) const {
    return IsOutsideTerritory(Self(), Self().GetNode(), other);
}

// ---- the state ----

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::TickChangeState(eFightObjState eOldState) {
    const eFightObjState eState = GetState();
    // Done even when the state is unchanged, so that the nodes are brought back in line on each
    // call.
    ShowFightObjects(eState == eFightObjState::Fight);
    if (eState == eOldState) return;

    // The group hears of the change before this fighter's own exit and enter callbacks run.
    if (eState == eFightObjState::Fight) TFamily::FireGroupMsg(eFightObjGroupMsg::StartFight, Self());
    if (eOldState == eFightObjState::Fight) TFamily::FireGroupMsg(eFightObjGroupMsg::QuitFight, Self());
    Self().onStateExit(eOldState);
    Self().onStateEnter(eState);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::ShowFightObjects(bool bShow) {
    for (const auto& pNode : Self().listFightStateActiveGameObj) {
        if (pNode && pNode->IsActiveSelf() != bShow) pNode->SetActive(bShow);
    }
}

// Leaves the change of state unannounced: the caller has to read the state beforehand and call
// TickChangeState afterwards, as ForceQuitFight does.
template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::ClearFightTargetData() {
    RemoveCurTarget();
    RemoveCurWatching();
    RemoveCurSupport();
    m_dicTarget.clear();
    m_fQuitFightTimeCount = 0;
    ShowFightObjects(false);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::UpdateFightTimers(float fDelta) {
    // Read once, so a watch that turns into a fight in UpdateWatch does not also count on the
    // leash in the same call.
    const eFightObjState eState = GetState();
    if (eState == eFightObjState::Watching) UpdateWatch(fDelta);
    if (eState == eFightObjState::Fight) UpdateLeash(fDelta);
}

// ---- targets ----

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::TickFindTarget() {
    if (!Self().IsActive() || IsLockFindTarget()) return;
    const eFightObjState eState = GetState();
    // A fighter that does not look for enemies by itself still scans while it supports an ally or
    // has a target.
    if (Self().target_canBeSearch || FightTargets::IsSet(m_pCurSupport) || FightTargets::IsSet(m_pCurTarget)) {
        ScanForEnemies(eState);
    }
    // A change of state on this path is not announced.
    if (m_dicTarget.empty()) return SupportGroupIfAttacked();

    // Dropping comes before scoring, because FindBestTarget uses each remaining target's fight
    // part without a check.
    erase_if(m_dicTarget, [&](const auto& entry) { return ShouldDrop(entry.second, eState); });
    if (Entity* pBest = FindBestTarget()) {
        // The best target is already the current one, so no callback is due.
        if (m_pCurTarget == pBest) return;
        // A target of its own ends the support of an ally.
        RemoveCurSupport();
        SetCurTarget(*pBest);
    } else {
        if (!FightTargets::IsSet(m_pCurTarget)) return;
        RemoveCurTarget();
        // With no target left to pick, the fighter may still help its group, which keeps it in the
        // fight state.
        TickFindSupport();
    }
    TickChangeState(eState);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::ScanForEnemies(eFightObjState eState) {
    // The radius widens as soon as the first enemy has been found.
    for (Fighter* pOther : TFamily::Enemies(Self(), Target_SearchR())) {
        Entity* pEntity = pOther->entity();
        // Known targets are skipped, so a scan does not enter them again.
        if (!pEntity || pOther == &Self() || m_dicTarget.contains(EntityParts::UidOf(*pEntity))) continue;
        if (DistanceTo(pOther->transform()) > Target_SearchR()) continue;
        const bool bOtherFights = pOther->GetState() == eFightObjState::Fight;
        // A fighter that may not normally be searched for can be found once it is fighting.
        const bool bFindable = bOtherFights || pOther->Target_canBeSearch();
        // A fighter that does not search by itself takes on only others that are fighting, and
        // only while it was itself fighting when the search began.
        const bool bWilling = Self().target_canBeSearch || (bOtherFights && eState == eFightObjState::Fight);
        if (bFindable && bWilling && FightTargets::Sees(Self().GetNode(), pOther->transform())) {
            m_dicTarget.Enter(*pEntity);
        }
    }
}

template <class TOwner, class TFamily>
bool TFightTargets<TOwner, TFamily>::ShouldDrop(const sTargetNode& node, eFightObjState eState) const {
    const Fighter* pOther = FightTargets::FightOf(node.pEntity);
    if (!pOther || !pOther->IsActive() || pOther->IsDead()) return true;
    // A foe taken out of the scene, as one whose place is hidden while nobody is near, keeps its fight object
    // active; held on to, it would keep this one fighting for good.
    if (!node.pEntity->GetNode().IsActiveInHierarchy()) return true;

    const float fQuitTime = Self().blockQuitFightTime;
    // Outside the fight state, or with a quit time of 0, the leash gives no grace. Otherwise, with
    // a quit time of 5, a count of 4.9 still holds the target and 5.1 lets it go.
    const bool bLeashRunOut = eState != eFightObjState::Fight || fQuitTime == 0 || m_fQuitFightTimeCount > fQuitTime;
    if (bLeashRunOut && IsOutsideLeash(node.pEntity->GetNode())) return true;

    // A target that does not fight back is let go, unless one of the two groups is under attack.
    return node.pEntity == m_pCurTarget && !engine::Contains(m_listObserver, node.UID) &&
           TFamily::GroupObserverCount(Self().groupID) == 0 && TFamily::GroupObserverCount(pOther->GroupID()) == 0;
}

template <class TOwner, class TFamily>
auto TFightTargets<TOwner, TFamily>::FindBestTarget() const -> Entity* {
    FightTargets::CBest<Entity> best;
    for (const auto& [UID, node] : m_dicTarget) {
        const Fighter& other = *FightTargets::FightOf(node.pEntity);
        // A hiding target cannot be chosen but stays in the dictionary, so the fighter remains in
        // the fight state.
        if (other.IsHiding()) continue;
        const float fDistance = DistanceTo(node.pEntity->GetNode());
        best.Consider(node.pEntity.Get(), DHatred::TargetScore(node.nHeatred, fDistance, other.GetObserverCount(),
                                                               Self().target_k1, Self().target_k2));
    }
    return best.Get();
}

// Sets a target without scan or scoring and restarts the leash count. An entity without a fight
// part changes nothing.
template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::SetCurTargetStraightly(Entity* pEntity) {
    if (!FightTargets::FightOf(pEntity)) return;
    const eFightObjState eState = GetState();
    m_fQuitFightTimeCount = 0;
    SetCurTarget(*pEntity);
    TickChangeState(eState);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::SetCurTarget(Entity& target) {
    // Read before the target is overwritten, as it decides between the first-set and the change
    // callback. A destroyed old target still counts as set.
    const bool bFirst = !FightTargets::IsSet(m_pCurTarget);
    // Setting the same target again must not take this fighter off that target's observer list.
    if (auto* pOld = FightTargets::FightOf(m_pCurTarget); pOld && m_pCurTarget != &target) {
        pOld->RemoveObserver(Self().entity());
    }
    m_pCurTarget = &target;
    m_dicTarget.OnTargetSet(target, bFirst);
    (bFirst ? Self().onTargetFirstSet : Self().onTargetChange)(&target);
    // A listener may have moved on to another target, and this one would never hear that it was left.
    if (m_pCurTarget == &target && target.fightObj) target.fightObj->AddObserver(Self().entity());
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::RemoveCurTarget() {
    if (!FightTargets::IsSet(m_pCurTarget)) return;
    if (auto* pOld = FightTargets::FightOf(m_pCurTarget)) pOld->RemoveObserver(Self().entity());
    // Cleared before the callback, so a listener already sees no current target.
    m_pCurTarget = nullptr;
    Self().onTargetRemove();
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::TryRemoveTargetFromDic(Entity* pEntity) {
    if (!pEntity) return;
    const eFightObjState eState = GetState();
    m_dicTarget.erase(EntityParts::UidOf(*pEntity));
    // When the current target goes, no replacement is sought here; that is left to the next
    // TickFindTarget.
    if (m_pCurTarget != pEntity) return;
    RemoveCurTarget();
    TickChangeState(eState);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::ForceQuitFight() {
    const eFightObjState eState = GetState();
    ClearFightTargetData();
    // The others have to forget this fighter as well, or their remaining entries would keep them
    // fighting it.
    for (Fighter* pOther : TFamily::Everyone()) pOther->TryRemoveTargetFromDic(Self().entity());
    TickChangeState(eState);
}

// Runs from 1 down to 0 as the grace is used up: with a quit time of 5 and a count of 2 it is 0.6.
// The lower bound catches a count that has passed the quit time.
template <class TOwner, class TFamily>
float TFightTargets<TOwner, TFamily>::GetQuitFightProgress() const {
    const float fQuitTime = Self().blockQuitFightTime;
    return fQuitTime <= 0 ? 0 : std::max(0.0f, 1 - m_fQuitFightTimeCount / fQuitTime);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::UpdateLeash(float fDelta) {
    const float fQuitTime = Self().blockQuitFightTime;
    if (fQuitTime <= 0 || !Self().pTerritory || !m_pCurTarget) return;
    if (!IsOutsideLeash(m_pCurTarget->GetNode())) {
        // One moment back inside restores the whole grace, since the count starts again from 0.
        m_fQuitFightTimeCount = 0;
        return;
    }
    m_fQuitFightTimeCount += fDelta;
    // The search does the actual letting go, through ShouldDrop, which compares this same count.
    if (m_fQuitFightTimeCount >= fQuitTime) TickFindTarget();
}

// ---- camps and observers ----

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::AddTargetPassively(Entity& other, eFightObjState eOldState) {
    const Fighter* pOther = FightTargets::FightOf(&other);
    const int nCampID = pOther ? pOther->CampID() : 0;
    // The camp is provoked before the friend test, so the test sees its standing after the
    // provocation.
    m_dicCamp.Provoke(nCampID);
    if (m_dicCamp.IsFriend(nCampID)) return;
    m_dicTarget.Enter(other);
    TickFindTarget();
    // The new entry had already made the state Fight when the search read it, so the start of the
    // fight shows only against the caller's older state.
    TickChangeState(eOldState);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::TakeOffence(Entity* pAttacker) {
    if (!pAttacker) return;
    const Fighter* pFighter = FightTargets::FightOf(pAttacker);
    // A hit from a friendly camp is dropped before it can restart the leash count or stir the
    // group.
    if (m_dicCamp.IsFriend(pFighter ? pFighter->CampID() : 0)) return;
    m_fQuitFightTimeCount = 0;
    TFamily::FireGroupMsg(eFightObjGroupMsg::ResetQuitFightTime, Self());
    // Read before OnHitBy, which works on the targets that the state is derived from.
    const eFightObjState eState = GetState();
    m_dicTarget.OnHitBy(*pAttacker);
    AddTargetPassively(*pAttacker, eState);
}

// Hands CalmDown the camp of each target that still has a fight part; a camp with several targets
// is listed several times.
template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::UpdateCampCycle() {
    std::vector<int> listFoughtCamp;
    for (const auto& [UID, node] : m_dicTarget) {
        if (const Fighter* pOther = FightTargets::FightOf(node.pEntity)) listFoughtCamp.push_back(pOther->CampID());
    }
    m_dicCamp.CalmDown(listFoughtCamp);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::AddObserver(Entity* pEntity) {
    if (!pEntity) return;
    const engine::Uid UID = EntityParts::UidOf(*pEntity);
    TFamily::AddGroupObserver(Self().groupID, UID);
    // The group's list is updated even for a known observer, but only a new one is answered with a
    // search.
    if (!engine::AddOnce(m_listObserver, UID)) return;
    // Being targeted makes the observer a target in return, unless its camp is friendly.
    AddTargetPassively(*pEntity, GetState());
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::RemoveObserver(Entity* pEntity) {
    if (!pEntity) return;
    const engine::Uid UID = EntityParts::UidOf(*pEntity);
    std::erase(m_listObserver, UID);
    m_dicTarget.Forgive(UID);
    TFamily::RemoveGroupObserver(Self().groupID, UID);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::AddWatchingObserver(Entity* pEntity) {
    if (!pEntity) return;
    const bool bNew = engine::AddOnce(m_listWatchingObserver, EntityParts::UidOf(*pEntity));
    // A watcher already on the list is announced again only in families that ask for it.
    if (bNew || TFamily::kTellsEveryWatcher) Self().onWatchingObserverAdd(pEntity);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::RemoveWatchingObserver(Entity* pEntity) {
    if (!pEntity || !engine::Contains(m_listWatchingObserver, EntityParts::UidOf(*pEntity))) return;
    // The callback runs while the watcher is still on the list.
    Self().onWatchingObserverRemove(pEntity);
    std::erase(m_listWatchingObserver, EntityParts::UidOf(*pEntity));
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::OnGroupMsgCallback(eFightObjGroupMsg eMsg, const Fighter* pSource) {
    const eFightObjState eState = GetState();
    switch (eMsg) {
        case eFightObjGroupMsg::ResetQuitFightTime: m_fQuitFightTimeCount = 0; return;
        case eFightObjGroupMsg::StartFight:
            // A fighter already in the fight state does not look for an ally to support because
            // another one starts.
            if (eState == eFightObjState::Fight) return;
            m_fQuitFightTimeCount = 0;
            break;
        case eFightObjGroupMsg::Dead:
        case eFightObjGroupMsg::QuitFight:
            // The end of a fight matters only if it is that of the ally being supported.
            if (!pSource || !m_pCurSupport || pSource->entity() != m_pCurSupport.Get()) return;
            // A target of its own comes first; another ally is sought only if there is none.
            TickFindTarget();
            if (m_pCurTarget) return;
            break;
    }
    TickFindSupport();
    TickChangeState(eState);
}

// ---- support ----

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::SupportGroupIfAttacked() {
    // Being observed means being someone's target, so one targeted member is enough to call for
    // support.
    const auto IsAttacked = [](const Fighter* pMember) { return pMember->GetObserverCount() > 0; };
    if (std::ranges::any_of(TFamily::Members(Self().groupID), IsAttacked)) {
        TickFindSupport();
    } else {
        RemoveCurSupport();
    }
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::TickFindSupport() {
    if (!Self().IsActive() || !TFamily::MaySupport(Self())) return;
    Entity* pBest = FindBestSupport();
    if (!pBest) return RemoveCurSupport();
    if (m_pCurSupport == pBest) return;

    const eFightObjState eState = GetState();
    // Changing from one ally to another stays within the fight state, so only the first support is
    // announced.
    const bool bFirst = !FightTargets::IsSet(m_pCurSupport);
    SetCurSupport(*pBest);
    if (bFirst) TickChangeState(eState);
}

template <class TOwner, class TFamily>
auto TFightTargets<TOwner, TFamily>::FindBestSupport() const -> Entity* {
    FightTargets::CBest<Entity> best;
    for (const Fighter* pMember : TFamily::Members(Self().groupID)) {
        // Only a member that has targets itself can be supported.
        if (pMember == &Self() || !pMember->entity() || pMember->dicTarget().empty()) continue;
        const float fDistance = DistanceTo(pMember->transform());
        best.Consider(pMember->entity(),
                      DHatred::SupportScore(pMember->GetObserverCount(), fDistance, Self().support_k));
    }
    return best.Get();
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::SetCurSupport(Entity& ally) {
    const bool bFirst = !FightTargets::IsSet(m_pCurSupport);
    m_pCurSupport = &ally;
    // The ally's provoked camps are taken over before the search below, so that it runs with the
    // ally's quarrels known.
    if (const Fighter* pAlly = FightTargets::FightOf(&ally)) m_dicCamp.AdoptProvoked(pAlly->dicCamp());
    (bFirst ? Self().onSupportFirstSet : Self().onSupportChange)(&ally);
    // This search may find a target and end the support just set, so callers cannot count on the
    // ally still being there.
    TickFindTarget();
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::RemoveCurSupport() {
    // The support is cleared before the callback, and without one nothing is called.
    if (FightTargets::IsSet(std::exchange(m_pCurSupport, nullptr))) Self().onSupportRemove();
}

// ---- watching ----

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::TickFindWatching() {
    if (!Self().IsActive() || Self().watching_searchR == 0 || !Self().pTerritory) return;
    const eFightObjState eState = GetState();
    // Nobody is told.
    if (eState == eFightObjState::Fight) {
        m_pCurWatching = nullptr;
        return;
    }

    if (FightTargets::IsSet(m_pCurWatching)) {
        if (!IsWatchOver()) {
            // The watch moves on without a change of state, and to nobody when nobody is left to watch.
            if constexpr (TFamily::kFollowsNearestIntruder) {
                if (Entity* pIntruder = FindIntruder(); pIntruder != m_pCurWatching.Get()) {
                    RemoveCurWatching();
                    SetCurWatching(pIntruder);
                }
            }
            return;
        }
        // This call ends the watch and looks for no successor; the next call does.
        RemoveCurWatching();
    } else {
        Entity* pIntruder = FindIntruder();
        if (!pIntruder) return;
        m_fQuitWatchingTimeCount = 0;
        SetCurWatching(pIntruder);
    }
    TickChangeState(eState);
}

// Picks the nearest visible fighter of a watched camp that is within the watching radius and
// inside the leash.
template <class TOwner, class TFamily>
auto TFightTargets<TOwner, TFamily>::FindIntruder() const -> Entity* {
    const float fRadius = Self().watching_searchR;
    FightTargets::CBest<Entity> nearest;
    // Only the watched camps can hold an intruder, and the registry knows each fighter's camp without a look at it.
    for (const Fighter* pOther : TFamily::Around(Self(), fRadius, m_dicCamp.Watched())) {
        if (pOther == &Self() || !pOther->entity()) continue;
        if (!pOther->Target_canBeSearch() || !m_dicCamp.IsWatched(pOther->CampID())) continue;
        const engine::Node& other = pOther->transform();
        const float fDistance = DistanceTo(other);
        if (fDistance > fRadius || IsOutsideLeash(other) || !FightTargets::Sees(other, Self().GetNode())) continue;
        // The distance is negated because the highest score wins: at distances 3 and 5, -3 beats
        // -5.
        nearest.Consider(pOther->entity(), -fDistance);
    }
    return nearest.Get();
}

template <class TOwner, class TFamily>
bool TFightTargets<TOwner, TFamily>::IsWatchOver() const {
    const Fighter* pWatched = FightTargets::FightOf(m_pCurWatching);
    if (!pWatched || pWatched->IsDead()) return true;
    // By time the watch ends with the count, however far the watched one is; otherwise it ends
    // with the distance alone.
    if (Self().watching_eType == eWatchingReduceType::Time) {
        return m_fQuitWatchingTimeCount >= Self().watching_reduceTime;
    }
    return DistanceTo(m_pCurWatching->GetNode()) > Self().watching_searchR;
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::SetCurWatching(Entity* pIntruder) {
    const bool bFirst = !FightTargets::IsSet(m_pCurWatching);
    m_pCurWatching = pIntruder;
    // The watched fighter is told before this fighter's own callback runs.
    if (auto* pWatched = FightTargets::FightOf(pIntruder)) pWatched->AddWatchingObserver(Self().entity());
    (bFirst ? Self().onWatchingFirstSet : Self().onWatchingChange)(pIntruder);
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::RemoveCurWatching() {
    if (auto* pWatched = FightTargets::FightOf(m_pCurWatching)) pWatched->RemoveWatchingObserver(Self().entity());
    m_pCurWatching = nullptr;
    // Called even when nobody was being watched, as can happen through ClearFightTargetData.
    Self().onWatchingRemove();
}

template <class TOwner, class TFamily>
void TFightTargets<TOwner, TFamily>::UpdateWatch(float fDelta) {
    // One whose camp has no node is only looked at.
    const Fighter* pWatched = FightTargets::FightOf(m_pCurWatching);
    if (!pWatched || !m_dicCamp.contains(pWatched->CampID()) || m_dicCamp.IsFriend(pWatched->CampID())) return;
    // Coming within the search radius may turn the watch into a fight.
    if (DistanceTo(m_pCurWatching->GetNode()) < Target_SearchR()) TickFindTarget();

    // The watched one is checked again, since the search above can run callbacks that end the
    // watch.
    if (Self().watching_eType != eWatchingReduceType::Time || !Self().pTerritory || !m_pCurWatching) return;
    if (!IsOutsideLeash(m_pCurWatching->GetNode())) {
        m_fQuitWatchingTimeCount = 0;
        return;
    }
    m_fQuitWatchingTimeCount += fDelta;
    // Once the time is used up, TickFindWatching finds the watch over and ends it.
    if (m_fQuitWatchingTimeCount >= Self().watching_reduceTime) TickFindWatching();
}

template <class TOwner, class TFamily>
float TFightTargets<TOwner, TFamily>::GetWatchingProgress() const {
    const float fRadius = Self().watching_searchR;
    if (!m_pCurWatching || fRadius == 0) return 0;
    if (Self().watching_eType == eWatchingReduceType::Time) {
        const float fTime = Self().watching_reduceTime;
        // With a reduce time of 4 and a count of 1 the progress is 0.75; a time of 0 gives 0 and
        // avoids the division.
        return fTime == 0 ? 0 : 1 - m_fQuitWatchingTimeCount / fTime;
    }
    const float fRing = std::max(fRadius - Self().target_searchR, FightTargets::kNarrowestWatchRing);
    // With a watching radius of 10 and a search radius of 4 the ring is 6 wide: the progress is 0
    // at distance 10, 0.5 at 7 and 1 at 4.
    return 1 - (DistanceTo(m_pCurWatching->GetNode()) - Self().target_searchR) / fRing;
}
