#include "combat/behaviours/close_attacks.h"

#include "combat/parts/movement_part.h"
#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "world/display/auto_look_at.h"

namespace {

using Vec3 = engine::Vec3;
using eKind = sAttackShape::eKind;

/// The turns tried, clockwise, when the near side of the target is no place to stand.
constexpr float kTurnsAroundTarget[] = {45, 90, 135, 180, 225, 270, 315};

Vec3 Normalised(Vec3 v) {
    const float fLength = glm::length(v);
    return fLength > 0 ? v / fLength : Vec3{};
}

/// A spot near the target, spread by up to the offset on each axis.
Vec3 SpreadAround(Vec3 v3Centre, float fOffset) {
    const float x = engine::RandomFloat(-fOffset, fOffset);
    const float y = engine::RandomFloat(-fOffset, fOffset);
    return v3Centre + Vec3{x, y, 0};
}

/// Somewhere the owner may stand and still see the target.
bool IsValidSpot(Vec3 v3Pos, const engine::Node* pTarget) {
    return pTarget && CNavmeshUtil::CheckLOS(engine::Vec2(v3Pos), engine::Vec2(pTarget->Position())) &&
           CNavmeshUtil::PointIsOnNavmesh(engine::Vec2(v3Pos));
}

void Teleport(CEntity* pOwner, Vec3 v3Pos) {
    if (!pOwner) return;
    if (CMovementPart* pMovement = pOwner->movementPart.Get()) return pMovement->SetPosition(v3Pos);
    pOwner->GetNode().SetPosition(v3Pos);
}

}  // namespace

void CBehavior_Attack_InPlace::OnStartAttackPrepare() {
    const sStrikeRule rule = Rule();
    engine::Node* pFollow = rule.bIndicatorFollows && Owner() ? &Owner()->GetNode() : nullptr;
    ShowIndicator(rule.shape, pFollow, m_pConfig->Attack_fPrepareTime, 0);
}

void CBehavior_Attack_InPlace::OnAttackPrepareEnd() {
    ShutDownIndicator();
    ExecuteAttackDo();
}

void CBehavior_Attack_InPlace::OnAttackDoEvent() {
    const sStrikeRule rule = Rule();
    Strike(rule.shape, rule.v2AttackPos, rule.bCheckLOS);
}

CBehavior_Attack_InPlace::sStrikeRule CBehavior_Attack_NearSector::Rule() const {
    const sAttackShape shape{eKind::Sector, OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fAttackDist,
                             m_pConfig->Attack_fSectorAngle};
    return {shape, true, true, engine::Vec2(OwnerPosition())};
}

CBehavior_Attack_InPlace::sStrikeRule CBehavior_Attack_NearBox::Rule() const {
    const sAttackShape shape{eKind::Box, OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fAttackDist,
                             m_pConfig->Attack_fBoxWidth};
    return {shape, true, true, engine::Vec2(OwnerPosition() + OwnerFacing())};
}

CBehavior_Attack_InPlace::sStrikeRule CBehavior_Attack_Circle::Rule() const {
    const Vec3 v3Centre = OwnerPosition() + OwnerFacing() * m_pConfig->Attack_fJumpOffset;
    const sAttackShape shape{eKind::Circle, v3Centre, OwnerFacing(), m_pConfig->Attack_fAttackDist, 0};
    return {shape, false, false, engine::Vec2(OwnerPosition())};
}

void CBehavior_Attack_Flash::OnStartAttackPrepare() {
    // Without the wind-up's marked moment no spot is chosen, and the owner strikes where it stands.
    m_v3TargetPos = OwnerPosition();
    if (Target()) Rotate2Pos(TargetPosition());
}

void CBehavior_Attack_Flash::OnAttackPreEvent() {
    m_v3TargetPos = OwnerPosition();
    if (!Target()) return;
    const Vec3 v3Candidate = SpreadAround(TargetPosition(), m_pConfig->Attack_fJumpOffset);
    if (IsValidSpot(v3Candidate, Target())) m_v3TargetPos = v3Candidate;
    ShowIndicator({eKind::Circle, m_v3TargetPos, OwnerFacing(), m_pConfig->Attack_fJumpRadius, 0}, nullptr, 0,
                  kKeepUntilShutDown);
}

void CBehavior_Attack_Flash::OnMonoFixedUpdate() {
    if (!m_bExFlash) return;
    Teleport(Owner(), m_v3TargetPos);
    // Cleared first: a strike without time may combo into a wind-up that arms the next teleport.
    m_bExFlash = false;
    ExecuteAttackDo();
}

void CBehavior_Attack_Flash::OnAttackDoEvent() {
    ShutDownIndicator();
    Strike({eKind::Circle, OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fJumpRadius, 0},
           engine::Vec2(OwnerPosition()), false);
}

void CBehavior_Attack_FlashAttackNearSector::OnAttackPrepareEnd() {
    m_bExFlash = true;
    m_bRotate = false;
}

CBehavior_Attack_FlashAttackNearSector::Vec3 CBehavior_Attack_FlashAttackNearSector::PickDestination() const {
    const float fOffset = m_pConfig->Attack_fJumpOffset;
    const Vec3 v3Target = TargetPosition();
    const Vec3 v3Side = Normalised(OwnerPosition() - v3Target);
    const Vec3 v3Near = v3Target + v3Side * fOffset;
    if (IsValidSpot(v3Near, Target())) return v3Near;
    for (const float fTurn : kTurnsAroundTarget) {
        const Vec3 v3Candidate = v3Target + CVectorUtil::RotationMatrixV3(v3Side, fTurn) * fOffset;
        if (IsValidSpot(v3Candidate, Target())) return v3Candidate;
    }
    return v3Target;
}

void CBehavior_Attack_FlashAttackNearSector::OnMonoFixedUpdate() {
    if (m_bRotate) Rotate2Target();
    if (!std::exchange(m_bExFlash, false)) return;
    // Without a target the strike comes where the owner stands.
    if (Target()) {
        m_v3TargetPos = PickDestination();
        Teleport(Owner(), m_v3TargetPos);
    }
    engine::Node* pOwnerNode = Owner() ? &Owner()->GetNode() : nullptr;
    ShowIndicator(
        {eKind::Sector, OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fAttackDist, m_pConfig->Attack_fSectorAngle},
        pOwnerNode, 0, kKeepUntilShutDown);
    Rotate2Target();
    ExecuteAttackDo();
}

void CBehavior_Attack_FlashAttackNearSector::OnAttackDoEvent() {
    Strike(
        {eKind::Sector, OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fAttackDist, m_pConfig->Attack_fSectorAngle},
        engine::Vec2(OwnerPosition()), true);
}

void CBehavior_Attack_Jump::OnStartAttackPrepare() {
    m_v3TargetPos = OwnerPosition();
    if (!Target()) return;
    m_v3TargetPos = SpreadAround(TargetPosition(), m_pConfig->Attack_fJumpOffset);
    // Read again by the leap and by the range test of a combo.
    m_pConfig->Attack_fAttackDist = glm::distance(engine::Vec2(OwnerPosition()), engine::Vec2(m_v3TargetPos));
    Rotate2Pos(m_v3TargetPos);
    ShowIndicator({eKind::Circle, m_v3TargetPos, OwnerFacing(), m_pConfig->Attack_fJumpRadius, 0}, nullptr,
                  m_pConfig->Attack_fPrepareTime, kKeepUntilShutDown);
}

void CBehavior_Attack_Jump::OnAttackPrepareEnd() {
    ShutDownIndicator();
    const float fSpeed = m_pConfig->Attack_fFlySpeed;
    const float fDist = glm::distance(engine::Vec2(OwnerPosition()), engine::Vec2(m_v3TargetPos));
    const float fFlightTime = fSpeed > 0 ? fDist / fSpeed : 0;
    m_fFlyAnimSpeed = fFlightTime > 0 ? 1 / fFlightTime : 0;
    StartFly(OwnerFacing(), m_pConfig->Attack_fAttackDist);
}

void CBehavior_Attack_Jump::OnFlyAchieve(Vec3 /*v3CurPos*/) {
    Strike({eKind::Circle, OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fJumpRadius, 0},
           engine::Vec2(OwnerPosition()), false);
    ExecuteAttackDo();
}

void CBehavior_Attack_FlyFront::OnActive(const engine::Any& obj) {
    CBehavior_Attack::OnActive(obj);
    // The head keeps still while the body dashes.
    if (AutoLookAt* pLook = HeadLook()) pLook->UnSubLookAt();
}

void CBehavior_Attack_FlyFront::OnBreakOff() {
    StopFly();
    CBehavior_Attack::OnBreakOff();
    if (AutoLookAt* pLook = HeadLook()) pLook->SubLookAt();
}

void CBehavior_Attack_FlyFront::OnShutDown() {
    CBehavior_Attack::OnShutDown();
    if (AutoLookAt* pLook = HeadLook()) pLook->SubLookAt();
}

AutoLookAt* CBehavior_Attack_FlyFront::HeadLook() const {
    return Owner() ? Owner()->GetNode().GetInChildren<AutoLookAt>() : nullptr;
}

void CBehavior_Attack_FlyFront::OnStartAttackPrepare() {
    Rotate2Target();
    ShowIndicator(
        {eKind::Box, OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fAttackDist, m_pConfig->Attack_fFlyWidth},
        nullptr, m_pConfig->Attack_fPrepareTime, kKeepUntilShutDown);
}

void CBehavior_Attack_FlyFront::OnAttackPrepareEnd() {
    ShutDownIndicator();
    m_fFlyAnimSpeed = m_pConfig->Attack_fFlySpeed * m_pConfig->Attack_fFlyAnimationSpeed;
    StartFly(OwnerFacing(), m_pConfig->Attack_fAttackDist - m_pConfig->Attack_fFlyCheckAhead);
}

void CBehavior_Attack_FlyFront::OnFlyUpdate(Vec3 v3LastPos, Vec3 /*v3CurPos*/) {
    const sAttackShape shape{eKind::Box, v3LastPos, OwnerFacing(), m_pConfig->Attack_fFlyCheckAhead,
                             m_pConfig->Attack_fFlyWidth};
    if (Strike(shape, engine::Vec2(v3LastPos), true).empty()) return;
    StopFly();
    ExecuteAttackDo();
}
