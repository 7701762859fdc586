/*
 * Carries out the close strikes as steps of one attack: a wind-up that aims and warns, an optional
 * teleport or flight, and the strike itself. The in-place strikes differ mainly in the Rule they
 * return, which both the warning and the strike read. The flashing strikes only choose a spot or
 * raise a flag in the wind-up's callbacks and move the owner in the fixed update, while the leap
 * and the dash hand over to StartFly and strike from its callbacks. Most steps measure from the
 * owner's current position and facing, so moving or turning must come before the shape is built.
 */
#pragma once

#include <utility>

#include "combat/behaviours/close_attack_kinds.h"
#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"

// The steps of the strikes shared by both games; each game instantiates them on its own attack.

namespace close_attacks {

using Vec3 = engine::Vec3;
using eKind = sAttackShape::eKind;

/// The turns tried, clockwise, when the near side of the target is no place to stand.
inline constexpr float kTurnsAroundTarget[] = {45, 90, 135, 180, 225, 270, 315};

/// A spot near the target, spread by up to the offset on each axis.
inline Vec3 SpreadAround(Vec3 v3Centre, float fOffset) {
    // The two axes are drawn separately, so the spots fill a square and not a circle: with an
    // offset of 2, a corner lies about 2.83 from the centre. The height stays that of the centre.
    const float x = engine::RandomFloat(-fOffset, fOffset);
    const float y = engine::RandomFloat(-fOffset, fOffset);
    return v3Centre + Vec3{x, y, 0};
}

/// Somewhere the owner may stand and still see the target.
inline bool IsValidSpot(Vec3 v3Pos, const engine::Node* pTarget) {
    // The null test comes first because the target's position is read straight after it. The sight
    // line runs from the candidate spot, not from where the owner stands now.
    return pTarget && CNavmeshUtil::CheckLOS(engine::Vec2(v3Pos), engine::Vec2(pTarget->Position())) &&
           CNavmeshUtil::PointIsOnNavmesh(engine::Vec2(v3Pos));
}

}  // namespace close_attacks

template <class TAttack>
void TBehavior_Attack_InPlace<TAttack>::OnStartAttackPrepare() {
    // The warning and the later strike each ask Rule for their shape, so a change to a Rule
    // changes what is shown and what is hit together.
    const sStrikeRule rule = Rule();
    this->ShowWarning(rule.shape, rule.bIndicatorFollows, this->m_pConfig->Attack_fPrepareTime, 0);
}

template <class TAttack>
void TBehavior_Attack_InPlace<TAttack>::OnAttackPrepareEnd() {
    // The indicator goes before the strike starts, so that a warning shown by whatever
    // ExecuteAttackDo leads to is not taken down here.
    this->ShutDownIndicator();
    this->ExecuteAttackDo();
}

template <class TAttack>
void TBehavior_Attack_InPlace<TAttack>::OnAttackDoEvent() {
    // The rule is worked out afresh at the moment of the strike. An owner that has moved or turned
    // since the wind-up strikes from its present place and facing.
    const sStrikeRule rule = Rule();
    const bool bHit = !this->Strike(rule.shape, rule.v2AttackPos, rule.bCheckLOS).empty();
    // Called on a miss as well; an override that cares must look at bHit.
    AfterStrike(rule, bHit);
}

template <class TAttack>
auto TBehavior_Attack_NearSector<TAttack>::Rule() const -> sStrikeRule {
    // The last two values are the reach and the sector's angle; for the box below, the same places
    // hold its length and its width.
    const sAttackShape shape{close_attacks::eKind::Sector, this->OwnerPosition(), this->OwnerFacing(),
                             this->m_pConfig->Attack_fAttackDist, this->m_pConfig->Attack_fSectorAngle};
    return {shape, true, true, engine::Vec2(this->OwnerPosition())};
}

template <class TAttack>
auto TBehavior_Attack_NearBox<TAttack>::Rule() const -> sStrikeRule {
    const sAttackShape shape{close_attacks::eKind::Box, this->OwnerPosition(), this->OwnerFacing(),
                             this->m_pConfig->Attack_fAttackDist, this->m_pConfig->Attack_fBoxWidth};
    // The attack position lies one facing vector ahead of the owner, while the box itself still
    // starts at the owner.
    return {shape, TAttack::kBoxWarningFollows, true, engine::Vec2(this->OwnerPosition() + this->OwnerFacing())};
}

template <class TAttack>
void TBehavior_Attack_NearBox<TAttack>::AfterStrike(const sStrikeRule& /*rule*/, bool bHit) {
    if (bHit) this->AfterBoxHit();
}

template <class TAttack>
auto TBehavior_Attack_Circle<TAttack>::Rule() const -> sStrikeRule {
    // The circle is centred ahead of the owner: at (0, 0), facing (1, 0) with an offset of 2, the
    // centre is (2, 0). The attack position passed on remains the owner's own, and no
    // line-of-sight check is asked for.
    const engine::Vec3 v3Centre = this->OwnerPosition() + this->OwnerFacing() * this->m_pConfig->Attack_fJumpOffset;
    const sAttackShape shape{close_attacks::eKind::Circle, v3Centre, this->OwnerFacing(),
                             this->m_pConfig->Attack_fAttackDist, 0};
    return {shape, false, false, engine::Vec2(this->OwnerPosition())};
}

template <class TAttack>
void TBehavior_Attack_Circle<TAttack>::AfterStrike(const sStrikeRule& rule, bool /*bHit*/) {
    // Shown at the circle's centre whether or not the strike hit.
    this->ShowStrikeDisplay(rule.shape.v3Origin);
}

template <class TAttack>
void TBehavior_Attack_Flash<TAttack>::OnStartAttackPrepare() {
    // Without the wind-up's marked moment no spot is chosen, and the owner strikes where it stands.
    m_v3TargetPos = this->OwnerPosition();
    if (this->Target()) this->Rotate2Pos(this->TargetPosition());
}

template <class TAttack>
void TBehavior_Attack_Flash<TAttack>::OnAttackPreEvent() {
    // Set back to the owner's place first, so that a missing target or a rejected candidate leaves
    // the owner flashing to where it already stands.
    m_v3TargetPos = this->OwnerPosition();
    if (!this->Target()) return;
    const Vec3 v3Candidate = close_attacks::SpreadAround(this->TargetPosition(), this->m_pConfig->Attack_fJumpOffset);
    // Only one random spot is tried; if it fails the test, the strike stays in place.
    if (close_attacks::IsValidSpot(v3Candidate, this->Target())) m_v3TargetPos = v3Candidate;
    // The circle marks the place of arrival with the same radius that the strike uses. It stays up
    // through the teleport until OnAttackDoEvent shuts the indicator down.
    this->ShowWarning(
        {close_attacks::eKind::Circle, m_v3TargetPos, this->OwnerFacing(), this->m_pConfig->Attack_fJumpRadius, 0},
        false, 0, TAttack::kKeepUntilShutDown);
}

template <class TAttack>
void TBehavior_Attack_Flash<TAttack>::OnMonoFixedUpdate() {
    // Runs on each fixed update but acts only on the one after the flag was raised.
    if (!m_bExFlash) return;
    // The move must precede ExecuteAttackDo, because the strike centres its circle on the owner's
    // position and not on m_v3TargetPos.
    this->MoveOwnerTo(m_v3TargetPos);
    // Cleared first: a strike without time may combo into a wind-up that arms the next teleport.
    m_bExFlash = false;
    this->ExecuteAttackDo();
}

template <class TAttack>
void TBehavior_Attack_Flash<TAttack>::OnAttackDoEvent() {
    this->ShutDownIndicator();
    this->Strike({close_attacks::eKind::Circle, this->OwnerPosition(), this->OwnerFacing(),
                  this->m_pConfig->Attack_fJumpRadius, 0},
                 engine::Vec2(this->OwnerPosition()), false);
}

template <class TAttack>
void TBehavior_Attack_FlashAttackNearSector<TAttack>::OnAttackPrepareEnd() {
    // The end of the wind-up only raises the flag; the next fixed update does the teleport and the
    // strike. Turning towards the target stops here as well.
    m_bExFlash = true;
    m_bRotate = false;
}

template <class TAttack>
auto TBehavior_Attack_FlashAttackNearSector<TAttack>::PickDestination() const -> Vec3 {
    // Tries eight spots at the same distance round the target, starting with the side the owner
    // comes from. With the target at (0, 0), the owner at (10, 0) and an offset of 2, the first is
    // (2, 0), the next is that spot turned by 45 degrees, and so on up to 315. The first valid one
    // wins. The caller must have made sure that there is a target.
    const float fOffset = this->m_pConfig->Attack_fJumpOffset;
    const Vec3 v3Target = this->TargetPosition();
    const Vec3 v3Side = engine::Normalized(this->OwnerPosition() - v3Target);
    const Vec3 v3Near = v3Target + v3Side * fOffset;
    if (close_attacks::IsValidSpot(v3Near, this->Target())) return v3Near;
    for (const float fTurn : close_attacks::kTurnsAroundTarget) {
        const Vec3 v3Candidate = v3Target + CVectorUtil::RotationMatrixV3(v3Side, fTurn) * fOffset;
        if (close_attacks::IsValidSpot(v3Candidate, this->Target())) return v3Candidate;
    }
    // With no valid spot around it, the target's own position is used.
    return v3Target;
}

template <class TAttack>
void TBehavior_Attack_FlashAttackNearSector<TAttack>::OnMonoFixedUpdate() {
    // Follows the target on each fixed update for as long as m_bRotate is set.
    if (m_bRotate) this->Rotate2Target();
    // Reading and clearing the flag in one step makes the teleport happen once for each time it is
    // raised, even if the calls below raise it again.
    if (!std::exchange(m_bExFlash, false)) return;
    // Without a target, the attack's kStrikeWithoutFlashTarget decides at compile time: if it is
    // true, the owner skips the move and goes on to warn and strike from where it stands.
    if (this->Target()) {
        m_v3TargetPos = PickDestination();
        this->MoveOwnerTo(m_v3TargetPos);
    } else if constexpr (!TAttack::kStrikeWithoutFlashTarget) {
        // Nobody to flash to: the strike is given up and the attack winds down rather than waiting for ever.
        return this->WaitForFinishAttack();
    }
    // Shown after the move, so that the sector starts at the spot of arrival.
    this->ShowWarning({close_attacks::eKind::Sector, this->OwnerPosition(), this->OwnerFacing(),
                       this->m_pConfig->Attack_fAttackDist, this->m_pConfig->Attack_fSectorAngle},
                      true, 0, TAttack::kKeepUntilShutDown);
    this->Rotate2Target();
    this->ExecuteAttackDo();
}

template <class TAttack>
void TBehavior_Attack_FlashAttackNearSector<TAttack>::OnAttackDoEvent() {
    // Uses the same reach and angle as the warning, but takes the position and facing anew, after
    // the turn to the target.
    this->Strike({close_attacks::eKind::Sector, this->OwnerPosition(), this->OwnerFacing(),
                  this->m_pConfig->Attack_fAttackDist, this->m_pConfig->Attack_fSectorAngle},
                 engine::Vec2(this->OwnerPosition()), true);
}

template <class TAttack>
void TBehavior_Attack_Jump<TAttack>::OnStartAttackPrepare() {
    // Without a target the landing spot is the owner's own place, and no warning is shown.
    m_v3TargetPos = this->OwnerPosition();
    if (!this->Target()) return;
    m_v3TargetPos = close_attacks::SpreadAround(this->TargetPosition(), this->m_pConfig->Attack_fJumpOffset);
    // Read again by the leap and by the range test of a combo.
    this->m_pConfig->Attack_fAttackDist =
        glm::distance(engine::Vec2(this->OwnerPosition()), engine::Vec2(m_v3TargetPos));
    // The leap goes along the owner's facing and not towards a stored point, so the owner is
    // turned to the landing spot here.
    this->Rotate2Pos(m_v3TargetPos);
    this->ShowWarning(
        {close_attacks::eKind::Circle, m_v3TargetPos, this->OwnerFacing(), this->m_pConfig->Attack_fJumpRadius, 0},
        false, this->m_pConfig->Attack_fPrepareTime, TAttack::kKeepUntilShutDown);
}

template <class TAttack>
void TBehavior_Attack_Jump<TAttack>::OnAttackPrepareEnd() {
    this->ShutDownIndicator();
    const float fSpeed = this->m_pConfig->Attack_fFlySpeed;
    // Sets the animation speed to one over the flight time, so that a clip of one second spans the
    // leap. A distance of 6 at speed 3 takes 2 seconds and gives 0.5. A speed or distance of 0
    // gives 0 instead of a division by zero.
    const float fDist = glm::distance(engine::Vec2(this->OwnerPosition()), engine::Vec2(m_v3TargetPos));
    const float fFlightTime = fSpeed > 0 ? fDist / fSpeed : 0;
    this->m_fFlyAnimSpeed = fFlightTime > 0 ? 1 / fFlightTime : 0;
    this->StartFly(this->OwnerFacing(), this->m_pConfig->Attack_fAttackDist);
}

template <class TAttack>
void TBehavior_Attack_Jump<TAttack>::OnFlyAchieve(Vec3 /*v3CurPos*/) {
    // The leap strikes on landing, around the place the owner has really reached, and only then
    // goes on to ExecuteAttackDo.
    this->Strike({close_attacks::eKind::Circle, this->OwnerPosition(), this->OwnerFacing(),
                  this->m_pConfig->Attack_fJumpRadius, 0},
                 engine::Vec2(this->OwnerPosition()), false);
    this->ExecuteAttackDo();
}

template <class TAttack>
void TBehavior_Attack_FlyFront<TAttack>::OnActive(const engine::Any& obj) {
    TAttack::OnActive(obj);
    // The head keeps still while the body dashes.
    if (auto* pLook = this->HeadLook()) pLook->UnSubLookAt();
}

template <class TAttack>
void TBehavior_Attack_FlyFront<TAttack>::OnBreakOff() {
    // The flight is stopped before the base class breaks the attack off, and the head look is
    // taken up again last, undoing what OnActive did.
    this->StopFly();
    TAttack::OnBreakOff();
    if (auto* pLook = this->HeadLook()) pLook->SubLookAt();
}

template <class TAttack>
void TBehavior_Attack_FlyFront<TAttack>::OnShutDown() {
    TAttack::OnShutDown();
    // Both ways out of the attack restore the head look; a new way out would have to do so too, or
    // the head would stay still.
    if (auto* pLook = this->HeadLook()) pLook->SubLookAt();
}

template <class TAttack>
void TBehavior_Attack_FlyFront<TAttack>::OnStartAttackPrepare() {
    // The turn comes first because the warned box, and later the dash, run along the owner's
    // facing.
    this->Rotate2Target();
    this->ShowWarning({close_attacks::eKind::Box, this->OwnerPosition(), this->OwnerFacing(),
                       this->m_pConfig->Attack_fAttackDist, this->m_pConfig->Attack_fFlyWidth},
                      false, this->m_pConfig->Attack_fPrepareTime, TAttack::kKeepUntilShutDown);
}

template <class TAttack>
void TBehavior_Attack_FlyFront<TAttack>::OnAttackPrepareEnd() {
    this->ShutDownIndicator();
    this->m_fFlyAnimSpeed = this->m_pConfig->Attack_fFlySpeed * this->m_pConfig->Attack_fFlyAnimationSpeed;
    // The flight is shortened by the length checked ahead. With an attack distance of 10 and a
    // check of 1 the owner flies 9, and the box in front of it covers the last unit of the warned
    // length.
    this->StartFly(this->OwnerFacing(), this->m_pConfig->Attack_fAttackDist - this->m_pConfig->Attack_fFlyCheckAhead);
}

template <class TAttack>
void TBehavior_Attack_FlyFront<TAttack>::OnFlyUpdate(Vec3 v3LastPos, Vec3 /*v3CurPos*/) {
    // Each flight update strikes a short box that starts at the position before this step, as long
    // as the check ahead and as wide as the warned path.
    const sAttackShape shape{close_attacks::eKind::Box, v3LastPos, this->OwnerFacing(),
                             this->m_pConfig->Attack_fFlyCheckAhead, this->m_pConfig->Attack_fFlyWidth};
    // A miss lets the dash go on. The first update that hits ends it, so one dash does not strike
    // again on later updates.
    if (this->Strike(shape, engine::Vec2(v3LastPos), true).empty()) return;
    OnChargeHit();
    // The flight ends before the attack moves on, so that no further flight update strikes.
    this->StopFly();
    this->ExecuteAttackDo();
}
