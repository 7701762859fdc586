#include "combat/behaviours/move_behavior.h"

#include "combat/behaviours/behavior_part.h"
#include "combat/parts/animation_part.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/properties/property_part.h"
#include "core/game_config.h"
#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace {

using Vec3 = engine::Vec3;

// The look target's angle, counter-clockwise from the movement, that bounds each direction's animations.
constexpr float kFrontUpTo = 45;
constexpr float kRightUpTo = 135;
constexpr float kBackBelow = 225;
constexpr float kLeftUpTo = 315;

}  // namespace

bool CBehavior_Move::UsesAcceleration() const {
    return m_pConfig->Move_bUseA && m_pConfig->Move_fA > 0;
}

float CBehavior_Move::SpeedOfProperty(int nKey) const {
    const CEntity* pOwner = Owner();
    CPropertyPart* pProperties = pOwner ? pOwner->propertyPart.Get() : nullptr;
    const int nValue = pProperties ? pProperties->GetFinal(nKey) : 0;
    return static_cast<float>(nValue) / DGameConfig::fPropertyScale;
}

void CBehavior_Move::OnActive(const engine::Any& /*obj*/) {
    const CEntity* pOwner = Owner();
    if (!pOwner) return;
    m_pMovementPart = pOwner->movementPart;
    m_pRotationPart = pOwner->rotationPart;
    m_pAnimationPart = pOwner->animationPart;
    m_bRotationPart = bool(m_pRotationPart);
    m_bAnimationPart = bool(m_pAnimationPart);
    CMovementPart* pMovement = m_pMovementPart.Get();
    if (!pMovement) return;

    m_fMaxSpeed = SpeedOfProperty(m_pConfig->Move_nMaxSpeed);
    speed_cur = UsesAcceleration() ? 0 : m_fMaxSpeed;
    pMovement->setSpeed(speed_cur);
    m_fSplitSpeed = SpeedOfProperty(m_pConfig->Move_nSplitSpeed);
    m_fLastAnimSpeed = 1;
    m_fLastMoveSpeed = speed_cur;
    m_pLastEntry = nullptr;
    InitializeAnimation();
    UpdateAnimation();
    UpdateRotation();

    pMovement->onCheckAchieve = {this, &CBehavior_Move::OnCheckAchieve};
    pMovement->onDestinationReach.Add(this, &CBehavior_Move::OnDestinationReach);
    pMovement->onDestinationUpdate.Add(this, &CBehavior_Move::UpdateMovement);
    pMovement->SetDestination(m_pConfig->Move_R_v3TargetPos);
}

void CBehavior_Move::OnRefresh(const engine::Any& /*obj*/) {
    InitializeAnimation();
    UpdateAnimation();
    UpdateRotation();
    if (CMovementPart* pMovement = m_pMovementPart.Get()) pMovement->SetDestination(m_pConfig->Move_R_v3TargetPos);
}

void CBehavior_Move::Stop() {
    if (CMovementPart* pMovement = m_pMovementPart.Get()) {
        if (pMovement->onCheckAchieve.OwnerIdentity() == Identity()) pMovement->onCheckAchieve = nullptr;
        pMovement->onDestinationReach.RemoveAll(this);
        pMovement->onDestinationUpdate.RemoveAll(this);
        pMovement->StopDestination();
    }
    if (CAnimationPart* pAnimation = m_pAnimationPart.Get()) pAnimation->SetAnimatorSpeed(1);
    m_fLastAnimSpeed = 1;
}

void CBehavior_Move::OnRelease() {
    m_pMovementPart = nullptr;
    m_pRotationPart = nullptr;
    m_pAnimationPart = nullptr;
    m_pLastEntry = nullptr;
}

void CBehavior_Move::InitializeAnimation() {
    const CBehaviorPart* pPart = BehaviorPart();
    const std::string szParam = pPart ? pPart->GetBehaviorParam() : std::string();
    // Unlike an attack's, the fallback is the list's first entry, whatever its parameter.
    const auto choose = [&szParam](const CBehaviorConfig::AnimationList& list, sAnimationConfig& slot) {
        if (list.empty()) return;
        slot = list.front();
        const auto it = std::ranges::find(list, szParam, &sAnimationConfig::szParam);
        if (it != list.end()) slot = *it;
    };
    const CBehaviorConfig& config = *m_pConfig;
    choose(config.Move_listAnimationConfig_WalkFront, m_pAnimationConfig_WalkFront);
    choose(config.Move_listAnimationConfig_WalkLeft, m_pAnimationConfig_WalkLeft);
    choose(config.Move_listAnimationConfig_WalkRight, m_pAnimationConfig_WalkRight);
    choose(config.Move_listAnimationConfig_WalkBack, m_pAnimationConfig_WalkBack);
    choose(config.Move_listAnimationConfig_RunFront, m_pAnimationConfig_RunFront);
    choose(config.Move_listAnimationConfig_RunLeft, m_pAnimationConfig_RunLeft);
    choose(config.Move_listAnimationConfig_RunRight, m_pAnimationConfig_RunRight);
    choose(config.Move_listAnimationConfig_RunBack, m_pAnimationConfig_RunBack);
    m_pLastEntry = nullptr;
}

const CBehavior_Move::sAnimationConfig& CBehavior_Move::CurrentEntry() const {
    const bool bWalk = UsesAcceleration() && speed_cur <= m_fSplitSpeed;
    const engine::Node* pLookAt = m_pConfig->Move_R_pRotateAt.Get();
    float fAngle = 0;
    if (m_pConfig->Move_bMultiDir && pLookAt && m_pMovementPart) {
        const Vec3 v3Look = pLookAt->Position() - Owner()->GetNode().Position();
        fAngle = CVectorUtil::Angle_360(m_pMovementPart->velocity(), {v3Look.x, v3Look.y, 0});
    }
    if (fAngle > kLeftUpTo || fAngle <= kFrontUpTo)
        return bWalk ? m_pAnimationConfig_WalkFront : m_pAnimationConfig_RunFront;
    if (fAngle <= kRightUpTo) return bWalk ? m_pAnimationConfig_WalkRight : m_pAnimationConfig_RunRight;
    if (fAngle < kBackBelow) return bWalk ? m_pAnimationConfig_WalkBack : m_pAnimationConfig_RunBack;
    return bWalk ? m_pAnimationConfig_WalkLeft : m_pAnimationConfig_RunLeft;
}

void CBehavior_Move::UpdateAnimation() {
    CAnimationPart* pAnimation = m_pAnimationPart.Get();
    if (!pAnimation || !Owner()) return;
    const bool bWalk = UsesAcceleration() && speed_cur <= m_fSplitSpeed;
    const sAnimationConfig& entry = CurrentEntry();
    if (&entry != m_pLastEntry) {
        UpdatePrefab(entry.szPrefabName, entry.szPrefabParentTransform);
        PlayPrefabAnimation(entry.szPrefabAnimationName);
        m_pLastEntry = &entry;
    }
    const float fAnimSpeed = speed_cur * (bWalk ? m_pConfig->Move_fAnimaWalkScale : m_pConfig->Move_fAnimaRunScale);
    if (fAnimSpeed != m_fLastAnimSpeed) {
        pAnimation->SetAnimatorSpeed(fAnimSpeed);
        m_fLastAnimSpeed = fAnimSpeed;
    }
    if (!entry.szAnimationName.empty()) pAnimation->PlayAnimation(entry.szAnimationName, false);
}

void CBehavior_Move::UpdateRotation() {
    CRotationPart* pRotation = m_pRotationPart.Get();
    if (!pRotation || !Owner()) return;
    const engine::Node* pLookAt = m_pConfig->Move_R_pRotateAt.Get();
    if (m_pConfig->Move_bForceRotate2Path || !pLookAt) {
        if (m_pMovementPart) pRotation->Rotate2Dir(m_pMovementPart->velocity(), false);
        return;
    }
    const Vec3 v3Look = pLookAt->Position() - Owner()->GetNode().Position();
    pRotation->Rotate2Dir({v3Look.x, v3Look.y, 0}, false);
}

void CBehavior_Move::UpdateMovement() {
    CMovementPart* pMovement = m_pMovementPart.Get();
    if (!pMovement || !Owner()) return;
    m_fMaxSpeed = SpeedOfProperty(m_pConfig->Move_nMaxSpeed);
    speed_cur = std::min(speed_cur, m_fMaxSpeed);
    pMovement->setSpeed(speed_cur);

    bool bBraking = false;
    if (UsesAcceleration()) {
        const float fA = m_pConfig->Move_fA;
        const float fDist =
            glm::distance(engine::Vec2(Owner()->GetNode().Position()), engine::Vec2(m_pConfig->Move_R_v3TargetPos));
        bBraking = fDist <= std::abs(speed_cur * speed_cur / (2 * fA));
        const float fChange = fA * engine::Time::Delta();
        speed_cur = bBraking ? speed_cur - fChange : speed_cur + fChange;
        // A braking step near the end would otherwise turn the mover round.
        speed_cur = std::max(std::min(speed_cur, m_fMaxSpeed), 0.0f);
    } else {
        speed_cur = m_fMaxSpeed;
    }
    if (speed_cur != m_fLastMoveSpeed) {
        pMovement->setSpeed(speed_cur);
        m_fLastMoveSpeed = speed_cur;
    }
    UpdateRotation();
    UpdateAnimation();
    if (bBraking) onTickCallback(m_szBehaviorName, std::string());
}

void CBehavior_Move::OnCheckAchieve(bool& bAchieved) {
    const float fStoppingDist = m_pConfig ? m_pConfig->Move_R_fStoppingDist : 0;
    if (fStoppingDist == 0 || !Owner()) return;
    const engine::Vec2 v2Owner = engine::Vec2(Owner()->GetNode().Position());
    const engine::Vec2 v2Target = engine::Vec2(m_pConfig->Move_R_v3TargetPos);
    if (glm::distance(v2Owner, v2Target) <= fStoppingDist && CNavmeshUtil::CheckLOS(v2Owner, v2Target)) {
        bAchieved = true;
    }
}

void CBehavior_Move::OnDestinationReach(Vec3 /*v3Pos*/) {
    Finish();
}
