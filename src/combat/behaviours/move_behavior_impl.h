/*
 * Moves the owner by steering its movement part and keeping speed, facing and animation in step
 * with it. OnActive takes hold of the owner's parts, sets the starting speed, listens to the
 * movement part and gives it the destination. From then on the movement part drives the work: its
 * updates call UpdateMovement, which settles the speed before turning and animating the owner, and
 * its arrival finishes the behaviour. A refresh swaps the destination and the animations but keeps
 * the speed and the listeners. Stop and OnRelease both detach from the movement part, and only
 * Stop also halts it.
 */
#pragma once

// The shared move behaviour's steps; included where a family of entities instantiates it.

#include "combat/behaviours/move_behavior.h"
#include "combat/behaviours/speed_step.h"
#include "combat/entity_parts.h"
#include "combat/parts/movement_part.h"
#include "core/game_config.h"
#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace move_behavior_detail {

// The look target's angle, counter-clockwise from the movement, that bounds each direction's animations.
constexpr float kFrontUpTo = 45;
// The right-hand animations cover angles above 45 and up to 135: an owner moving east while
// looking north has its target at 90 and so moves to its own right.
constexpr float kRightUpTo = 135;
// This bound is left out of its range, unlike the others: 224 is back, and 225 is already left.
constexpr float kBackBelow = 225;
// Above this the front range begins again and runs through 0 up to 45.
constexpr float kLeftUpTo = 315;

}  // namespace move_behavior_detail

template <class TFamily>
bool TBehavior_Move<TFamily>::UsesAcceleration() const {
    // Both the switch and a positive rate are needed. Everything that tells walking from running
    // goes through this test, so without acceleration the owner always runs.
    return this->m_pConfig->Move_bUseA && this->m_pConfig->Move_fA > 0;
}

template <class TFamily>
float TBehavior_Move<TFamily>::SpeedOfProperty(int nKey) const {
    const auto* pOwner = this->Owner();
    // Properties are stored as scaled numbers; dividing by the scale gives world units per second.
    return pOwner ? static_cast<float>(EntityParts::FinalPropertyOf(pOwner, nKey)) / DGameConfig::fPropertyScale : 0.0f;
}

template <class TFamily>
void TBehavior_Move<TFamily>::OnActive(const engine::Any& /*obj*/) {
    const auto* pOwner = this->Owner();
    if (!pOwner) return;
    m_pMovementPart = pOwner->movementPart;
    m_pRotationPart = pOwner->rotationPart;
    m_pAnimationPart = pOwner->animationPart;
    m_bRotationPart = bool(m_pRotationPart);
    m_bAnimationPart = bool(m_pAnimationPart);
    CMovementPart* pMovement = m_pMovementPart.Get();
    // Without a movement part nothing is subscribed and no animation starts; the later steps test
    // their parts again for this case.
    if (!pMovement) return;

    m_fMaxSpeed = SpeedOfProperty(this->m_pConfig->Move_nMaxSpeed);
    // An accelerating owner starts from rest, any other at top speed.
    speed_cur = UsesAcceleration() ? 0 : m_fMaxSpeed;
    pMovement->setSpeed(speed_cur);
    m_fSplitSpeed = SpeedOfProperty(this->m_pConfig->Move_nSplitSpeed);
    m_fLastAnimSpeed = 1;
    m_fLastMoveSpeed = speed_cur;
    // Forgetting the last entry makes the first UpdateAnimation attach the display object even if
    // the same slot was in use in the run before.
    m_pLastEntry = nullptr;
    // The slots must be filled before UpdateAnimation, which plays straight from them.
    InitializeAnimation();
    UpdateAnimation();
    UpdateRotation();

    // The handlers are in place before the destination is set, so that whatever SetDestination
    // raises is already heard.
    ListenForArrival(*pMovement);
    m_movementHeard.Add(*pMovement, &CMovementPart::onDestinationReach, this, &TBehavior_Move::OnDestinationReach);
    m_movementHeard.Add(*pMovement, &CMovementPart::onDestinationUpdate, this, &TBehavior_Move::UpdateMovement);
    pMovement->SetDestination(this->m_pConfig->Move_R_v3TargetPos);
}

template <class TFamily>
void TBehavior_Move<TFamily>::OnRefresh(const engine::Any& /*obj*/) {
    // The current speed is kept, so a new destination during a run does not start the owner from
    // rest again. The subscriptions from OnActive still stand; adding them here again would have
    // each event handled twice. Only the arrival check is set anew, since the stopping distance
    // may have changed.
    InitializeAnimation();
    UpdateAnimation();
    UpdateRotation();
    if (CMovementPart* pMovement = m_pMovementPart.Get()) {
        ListenForArrival(*pMovement);
        pMovement->SetDestination(this->m_pConfig->Move_R_v3TargetPos);
    }
}

// The record is set before each start or refresh of the move. Without a stopping distance the path alone decides,
// and each physics step of the move need not look into the behaviour and its record to learn that.
template <class TFamily>
void TBehavior_Move<TFamily>::ListenForArrival(CMovementPart& movement) {
    movement.onCheckAchieve = this->m_pConfig->Move_R_fStoppingDist != 0
                                  ? engine::Callback<bool&>(this, &TBehavior_Move::OnCheckAchieve)
                                  : nullptr;
}

template <class TFamily>
void TBehavior_Move<TFamily>::Stop() {
    // Listening ends before the movement is halted, so that nothing raised by StopDestination
    // comes back into this behaviour.
    m_movementHeard.Clear();
    if (CMovementPart* pMovement = m_pMovementPart.Get()) {
        // The movement part holds a single arrival check. It is cleared only if it is this
        // behaviour's own, so that one set by somebody else survives.
        if (pMovement->onCheckAchieve.OwnerIdentity() == this->Identity()) pMovement->onCheckAchieve = nullptr;
        pMovement->StopDestination();
    }
    // UpdateAnimation scales the animator by the move's speed, so it is set back to 1 for whatever
    // plays next. The remembered value is reset with it, or a later comparison could skip a change
    // that is needed.
    if (auto* pAnimation = m_pAnimationPart.Get()) pAnimation->SetAnimatorSpeed(1);
    m_fLastAnimSpeed = 1;
}

template <class TFamily>
void TBehavior_Move<TFamily>::OnRelease() {
    // The check is taken back while the reference is still held; clearing the references first
    // would leave the callback behind in the movement part. Unlike Stop, this neither halts the
    // movement nor touches the animator.
    if (CMovementPart* pMovement = m_pMovementPart.Get()) {
        if (pMovement->onCheckAchieve.OwnerIdentity() == this->Identity()) pMovement->onCheckAchieve = nullptr;
    }
    m_movementHeard.Clear();
    m_pMovementPart = nullptr;
    m_pRotationPart = nullptr;
    m_pAnimationPart = nullptr;
    m_pLastEntry = nullptr;
}

template <class TFamily>
void TBehavior_Move<TFamily>::InitializeAnimation() {
    // Copies the chosen entries into the eight slots, so CurrentEntry can return references to
    // members. Searching by parameter happens only here, at a start or refresh, and not on each
    // step.
    const auto* pPart = this->BehaviorPart();
    const std::string szParam = pPart ? pPart->GetBehaviorParam() : std::string();
    // Unlike an attack's, the fallback is the list's first entry, whatever its parameter.
    const auto choose = [&szParam](const CBehaviorConfig::AnimationList& list, sAnimationConfig& slot) {
        // An empty list leaves its slot as it was.
        if (list.empty()) return;
        slot = list.front();
        // The first entry serves unless one has exactly the wanted parameter: from entries "a" and
        // "b", the parameter "b" gives the second, and "c" falls back to the first.
        const auto it = std::ranges::find(list, szParam, &sAnimationConfig::szParam);
        if (it != list.end()) slot = *it;
    };
    const CBehaviorConfig& config = *this->m_pConfig;
    choose(config.Move_listAnimationConfig_WalkFront, m_pAnimationConfig_WalkFront);
    choose(config.Move_listAnimationConfig_WalkLeft, m_pAnimationConfig_WalkLeft);
    choose(config.Move_listAnimationConfig_WalkRight, m_pAnimationConfig_WalkRight);
    choose(config.Move_listAnimationConfig_WalkBack, m_pAnimationConfig_WalkBack);
    choose(config.Move_listAnimationConfig_RunFront, m_pAnimationConfig_RunFront);
    choose(config.Move_listAnimationConfig_RunLeft, m_pAnimationConfig_RunLeft);
    choose(config.Move_listAnimationConfig_RunRight, m_pAnimationConfig_RunRight);
    choose(config.Move_listAnimationConfig_RunBack, m_pAnimationConfig_RunBack);
    // The slots keep their addresses when their contents change, so comparing pointers would not
    // notice new entries. Clearing the pointer makes the next update attach the display object
    // again.
    m_pLastEntry = nullptr;
}

template <class TFamily>
const typename TBehavior_Move<TFamily>::sAnimationConfig& TBehavior_Move<TFamily>::CurrentEntry() const {
    // The split speed itself still counts as walking.
    const bool bWalk = UsesAcceleration() && speed_cur <= m_fSplitSpeed;
    const engine::Node* pLookAt = this->m_pConfig->Move_R_pRotateAt.Get();
    // The angle stays 0, which means the front entry, unless the move has several directions, a
    // look target and a movement part.
    float fAngle = 0;
    if (this->m_pConfig->Move_bMultiDir && pLookAt && m_pMovementPart) {
        // Needs an owner; UpdateAnimation checks for one before it asks for the entry.
        const engine::Vec3 v3Look = pLookAt->Position() - this->Owner()->GetNode().Position();
        fAngle = CVectorUtil::Angle_360(m_pMovementPart->velocity(), {v3Look.x, v3Look.y, 0});
    }
    // The front range wraps round 0, hence the two tests joined by "or": 350 and 10 are both
    // front.
    if (fAngle > move_behavior_detail::kLeftUpTo || fAngle <= move_behavior_detail::kFrontUpTo)
        return bWalk ? m_pAnimationConfig_WalkFront : m_pAnimationConfig_RunFront;
    if (fAngle <= move_behavior_detail::kRightUpTo)
        return bWalk ? m_pAnimationConfig_WalkRight : m_pAnimationConfig_RunRight;
    if (fAngle < move_behavior_detail::kBackBelow)
        return bWalk ? m_pAnimationConfig_WalkBack : m_pAnimationConfig_RunBack;
    return bWalk ? m_pAnimationConfig_WalkLeft : m_pAnimationConfig_RunLeft;
}

template <class TFamily>
void TBehavior_Move<TFamily>::UpdateAnimation() {
    auto* pAnimation = m_pAnimationPart.Get();
    if (!pAnimation || !this->Owner()) return;
    // Must stay the same test as in CurrentEntry, or a walk clip would be played at the run's
    // scale.
    const bool bWalk = UsesAcceleration() && speed_cur <= m_fSplitSpeed;
    const sAnimationConfig& entry = CurrentEntry();
    // Comparing addresses is enough here, as each direction and pace has its own slot. The display
    // object is replaced only on a change, not on each step.
    if (&entry != m_pLastEntry) {
        this->UpdatePrefab(entry.szPrefabName, entry.szPrefabParentTransform);
        this->PlayPrefabAnimation(entry.szPrefabAnimationName);
        m_pLastEntry = &entry;
    }
    // The clip's speed follows the movement: at speed 3 and a scale of 0.5 the animator runs at
    // 1.5. The animator is told only when the value changes.
    const float fAnimSpeed =
        speed_cur * (bWalk ? this->m_pConfig->Move_fAnimaWalkScale : this->m_pConfig->Move_fAnimaRunScale);
    if (fAnimSpeed != m_fLastAnimSpeed) {
        pAnimation->SetAnimatorSpeed(fAnimSpeed);
        m_fLastAnimSpeed = fAnimSpeed;
    }
    if (!entry.szAnimationName.empty()) pAnimation->PlayAnimation(entry.szAnimationName, false);
}

template <class TFamily>
void TBehavior_Move<TFamily>::UpdateRotation() {
    auto* pRotation = m_pRotationPart.Get();
    if (!pRotation || !this->Owner()) return;
    const engine::Node* pLookAt = this->m_pConfig->Move_R_pRotateAt.Get();
    // Facing the path wins over a look target when the record forces it. It is also what remains
    // when there is no target, and without a movement part the facing is then left alone.
    if (this->m_pConfig->Move_bForceRotate2Path || !pLookAt) {
        if (m_pMovementPart) pRotation->Rotate2Dir(m_pMovementPart->velocity(), false);
        return;
    }
    const engine::Vec3 v3Look = pLookAt->Position() - this->Owner()->GetNode().Position();
    // The height difference is dropped, so the owner turns only within the plane.
    pRotation->Rotate2Dir({v3Look.x, v3Look.y, 0}, false);
}

template <class TFamily>
void TBehavior_Move<TFamily>::UpdateMovement() {
    CMovementPart* pMovement = m_pMovementPart.Get();
    if (!pMovement || !this->Owner()) return;
    // The property is read again on each update, so a changed speed counts from the next step.
    m_fMaxSpeed = SpeedOfProperty(this->m_pConfig->Move_nMaxSpeed);
    // A lowered maximum takes hold at once and without braking: an owner at 5 whose maximum falls
    // to 3 goes on at 3. A raised one is reached through the acceleration below, or directly
    // without it.
    speed_cur = std::min(speed_cur, m_fMaxSpeed);
    pMovement->setSpeed(speed_cur);

    bool bBraking = false;
    if (UsesAcceleration()) {
        const float fA = this->m_pConfig->Move_fA;
        // Braking is judged by the straight distance to the destination in the plane, not by the
        // length of the path still to go.
        const float fDist = glm::distance(engine::Vec2(this->Owner()->GetNode().Position()),
                                          engine::Vec2(this->m_pConfig->Move_R_v3TargetPos));
        const sSpeedStep step = AcceleratedSpeed(speed_cur, m_fMaxSpeed, fA, fDist, engine::Time::Delta());
        speed_cur = step.fSpeed;
        bBraking = step.bBraking;
    } else {
        speed_cur = m_fMaxSpeed;
    }
    if (speed_cur != m_fLastMoveSpeed) {
        pMovement->setSpeed(speed_cur);
        m_fLastMoveSpeed = speed_cur;
    }
    // Turning and animating come after the speed is settled, so that the choice of walk or run and
    // the clip speed match this step.
    UpdateRotation();
    UpdateAnimation();
    // While the owner brakes, the tick callback runs on each update, not just once when braking
    // begins.
    if (bBraking) this->onTickCallback(this->m_szBehaviorName, std::string());
}

template <class TFamily>
void TBehavior_Move<TFamily>::OnCheckAchieve(bool& bAchieved) {
    // Without a record the stopping distance counts as 0, and the answer is left untouched.
    const float fStoppingDist = this->m_pConfig ? this->m_pConfig->Move_R_fStoppingDist : 0;
    if (fStoppingDist == 0 || !this->Owner()) return;
    const engine::Vec2 v2Owner = engine::Vec2(this->Owner()->GetNode().Position());
    const engine::Vec2 v2Target = engine::Vec2(this->m_pConfig->Move_R_v3TargetPos);
    // Being near is not enough: with a stopping distance of 2, an owner 1 unit away but without a
    // line of sight keeps walking. The flag is only ever set to true here, so an answer already
    // given is not taken back.
    if (glm::distance(v2Owner, v2Target) <= fStoppingDist && CNavmeshUtil::CheckLOS(v2Owner, v2Target)) {
        bAchieved = true;
    }
}

template <class TFamily>
void TBehavior_Move<TFamily>::OnDestinationReach(engine::Vec3 /*v3Pos*/) {
    this->Finish();
}
