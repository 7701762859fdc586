/*
 * Moves an owner along a straight line in physics steps and reports the progress and the arrival
 * to two virtual hooks. StartFly fills in direction, distance and end point and sets m_bActive;
 * while that is set, OnMonoFixedUpdate runs OnStepUpdate. A step that reaches the end or meets a
 * wall only sets m_bAchieve, and the step after it calls OnFlyAchieve and clears the state.
 * Members of the base are reached through this->, because the base class depends on TFamily and a
 * bare name would not be looked up there.
 */
#pragma once

// The shared flight's steps; included where a family of entities instantiates it.

#include "combat/behaviours/attack_flight.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "presentation/audio_mgr.h"

template <class TFamily>
typename TBehavior_AttackBase<TFamily>::Vec3 TBehavior_AttackBase<TFamily>::OwnerPosition() const {
    const auto* pOwner = this->Owner();
    return pOwner ? pOwner->GetNode().Position() : Vec3{};
}

template <class TFamily>
typename TBehavior_AttackBase<TFamily>::Vec3 TBehavior_AttackBase<TFamily>::OwnerFacing() const {
    const auto* pOwner = this->Owner();
    // The node's right axis counts as its front. With the owner gone the answer is +x, so callers
    // still get a direction.
    return pOwner ? pOwner->GetNode().Right() : Vec3{1, 0, 0};
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::SetAnimatorSpeed(float fSpeed) const {
    const auto* pOwner = this->Owner();
    if (auto* pAnimation = pOwner ? pOwner->animationPart.Get() : nullptr) pAnimation->SetAnimatorSpeed(fSpeed);
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::SetBehaviorParam(const std::string& szParam) const {
    if (auto* pPart = this->BehaviorPart()) pPart->SetBehaviorParam(szParam);
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::PlaySound(const std::string& szName) const {
    const auto* pOwner = this->Owner();
    if (pOwner && !szName.empty()) CAudioMgr::PlaySoundOneShotAS(pOwner->audioSource.Get(), szName);
}

template <class TFamily>
const CBehaviorConfig::sAnimationConfig* TBehavior_AttackBase<TFamily>::ChooseAttackAnimation(
    const CBehaviorConfig::AnimationList& list) const {
    const auto* pEntry = this->ChooseAnimation(list);
    // Null makes PlayAnimationEntry return before it clears anything, so the display object shown
    // so far stays.
    return pEntry && !pEntry->szAnimationName.empty() ? pEntry : nullptr;
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::PlayAnimationEntry(const CBehaviorConfig::sAnimationConfig* pEntry,
                                                       bool bFromStart) {
    if (!pEntry) return;
    // Cleared first so that the object starts afresh even if the entry names the template already
    // shown, which CBehavior::UpdatePrefab would otherwise keep.
    this->ClearPrefab();
    this->UpdatePrefab(pEntry->szPrefabName, pEntry->szPrefabParentTransform);
    this->PlayPrefabAnimation(pEntry->szPrefabAnimationName);
    PlayOwnerAnimation(pEntry, bFromStart);
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::PlayOwnerAnimation(const CBehaviorConfig::sAnimationConfig* pEntry,
                                                       bool bFromStart) const {
    const auto* pOwner = this->Owner();
    if (auto* pAnimation = pEntry && pOwner ? pOwner->animationPart.Get() : nullptr) {
        pAnimation->PlayAnimation(pEntry->szAnimationName, bFromStart);
    }
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::StartFly(Vec3 v3Dir, float fFlyDist) {
    // Must come first, since it also wipes the direction and distance that are set below.
    ResetFly();
    m_v3Dir = v3Dir;
    m_fFlyDist = fFlyDist;
    m_v3LastPos = m_v3CurPos = OwnerPosition();
    // Expects a direction of length 1: the steps normalize it, but the end point uses it as given.
    // From x = 2 along (1, 0, 0) over 3, the end is x = 5.
    m_v3EndPos = OwnerPosition() + v3Dir * fFlyDist;
    const auto* pOwner = this->Owner();
    if (auto* pRotation = pOwner ? pOwner->rotationPart.Get() : nullptr) pRotation->Rotate2Dir(v3Dir, true);
    SetAnimatorSpeed(m_fFlyAnimSpeed);
    if (this->m_pConfig) PlayAnimationEntry(ChooseAttackAnimation(this->m_pConfig->Attack_listAnimationConfig_Fly));
    m_bActive = true;
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::StopFly() {
    m_bAchieve = true;
    m_bActive = false;
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::ResetFly() {
    m_v3LastPos = m_v3CurPos = {};
    m_bAchieve = m_bActive = false;
    m_fFlyDistanceCount = 0;
    m_v3Dir = {};
    m_fFlyDist = 0;
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::SetFlyPos(Vec3 v3Pos) {
    if (auto* pOwner = this->Owner()) pOwner->GetNode().SetPosition(v3Pos);
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::OnMonoFixedUpdate() {
    if (m_bActive) OnStepUpdate(engine::Time::Delta());
}

template <class TFamily>
void TBehavior_AttackBase<TFamily>::OnStepUpdate(float fDeltaTime) {
    if (!m_bAchieve) OnFlyUpdate(m_v3LastPos, m_v3CurPos);
    const CBehaviorConfig* pConfig = this->m_pConfig.get();
    // Tested after OnFlyUpdate, because that hook may have called StopFly. Without a record the
    // flight stays active but does not move.
    if (!m_bActive || !pConfig) return;
    if (m_bAchieve) {
        FlyAchieve();
        // Comes after the hook, so OnFlyAchieve can still read the flight's direction and
        // distance; a flight started inside the hook is cleared here too.
        return ResetFly();
    }
    m_v3LastPos = OwnerPosition();
    if (pConfig->Attack_fFlySpeed <= 0) {
        // It would never get anywhere: it arrives where it stands.
        m_v3EndPos = m_v3CurPos = m_v3LastPos;
        m_bAchieve = true;
        return;
    }
    const Vec3 v3Next = OwnerPosition() + engine::Normalized(m_v3Dir) * pConfig->Attack_fFlySpeed * fDeltaTime;
    // Tested before the move, so an owner that would leave the mesh or cross a wall stays where it
    // is.
    if (pConfig->Attack_bFlyOnNavmesh &&
        (!CNavmeshUtil::PointIsOnNavmesh(engine::Flat(v3Next)) ||
         !CNavmeshUtil::CheckLOS(engine::Flat(OwnerPosition()), engine::Flat(v3Next)))) {
        m_bAchieve = m_bColliderWall = true;
        return;
    }
    SetFlyPos(v3Next);
    m_v3CurPos = OwnerPosition();
    engine::Vec2 v2Blocked{};
    // Tested after the move: a blocked owner is put back to the point where the line was cut, with
    // z set to 0.
    if (pConfig->Attack_bFlyCheckLOS &&
        !CNavmeshUtil::CheckLOS(engine::Flat(m_v3LastPos), engine::Flat(m_v3CurPos), v2Blocked)) {
        m_v3EndPos = m_v3CurPos = {v2Blocked.x, v2Blocked.y, 0};
        SetFlyPos(m_v3CurPos);
        m_bAchieve = m_bColliderWall = true;
        return;
    }
    m_fFlyDistanceCount += glm::distance(engine::Flat(m_v3LastPos), engine::Flat(m_v3CurPos));
    // At speed 10 with steps of 0.02 s, each step adds about 0.2. A distance of 0.5 is passed in
    // the third step, at 0.6, and the owner is set back to the exact end point.
    if (m_fFlyDist <= m_fFlyDistanceCount) {
        SetFlyPos(m_v3EndPos);
        m_v3CurPos = OwnerPosition();
        m_bAchieve = true;
    }
}
