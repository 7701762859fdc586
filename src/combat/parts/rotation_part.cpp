/*
 * Stores a flat target direction and turns the node toward it, either at once or spread over the
 * physics steps. The rotate calls set the target; Step then turns a share of the rest at each
 * physics step, while Rotate2End turns all of it. Enabling and launching take the present facing
 * as the target, so one left from before is dropped.
 */
#include "combat/parts/rotation_part.h"

#include <cmath>
#include <limits>

#include "core/math_util.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace {

/// Below this the rest of a turn is made in one step.
constexpr float kSnapDegrees = 5;

// True only for exact zero, since no positive float is below denorm_min; any other remainder still
// counts as a turn.
bool IsZero(float f) {
    return std::fabs(f) < std::numeric_limits<float>::denorm_min();
}

}  // namespace

void CRotationPart::Describe(engine::Schema<CRotationPart>& schema) {
    schema.Field("percentSpeed", &CRotationPart::percentSpeed);
}

CRotationPart::Vec3 CRotationPart::v3CurrentDir() const {
    return GetNode().Right();
}

void CRotationPart::Rotate2Dir(Vec3 v3Dir, bool bImmediately) {
    SetTarget(v3Dir);
    if (bImmediately) Rotate2End();
}

void CRotationPart::Rotate2Point(Vec3 v3Pos, bool bImmediately) {
    SetTargetPoint(GetNode(), v3Pos);
    if (bImmediately) Rotate2End();
}

// The position is read once, so a target that moves later is not followed.
void CRotationPart::Rotate2Transform(const engine::Node* pTargetTransform, bool bImmediately) {
    if (pTargetTransform) Rotate2Point(pTargetTransform->Position(), bImmediately);
}

void CRotationPart::Rotate2End() {
    TurnToEnd(GetNode());
    onRotationUpdateEnd();
}

void CRotationPart::OnEnabled() {
    FaceAsNow(GetNode());
}

void CRotationPart::OnMonoLaunchActive() {
    FaceAsNow(GetNode());
}

void CRotationPart::OnPhysicsStep() {
    Step(GetNode());
}

void CRotationRule::SetTargetPoint(const engine::Node& node, Vec3 v3Pos) {
    const Vec3 v3Delta = v3Pos - node.Position();
    const float fLength = glm::length(v3Delta);
    // A point on the node itself has no direction; the zero vector avoids a division by zero.
    SetTarget(fLength > 0 ? v3Delta / fLength : Vec3{});
}

void CRotationRule::FaceAsNow(const engine::Node& node) {
    SetTarget(node.Right());
}

float CRotationRule::RemainingAngle(const engine::Node& node) const {
    const Vec3 v3Current = node.Right();
    return CVectorUtil::Angle_180({v3Current.x, v3Current.y, 0}, m_v3TargetDir);
}

void CRotationRule::Turn(engine::Node& node, float fDegrees) const {
    node.SetAngles(node.Angles() + m_v3Axis * fDegrees);
}

bool CRotationRule::TurnToEnd(engine::Node& node) const {
    const float fAngle = RemainingAngle(node);
    if (IsZero(fAngle)) return false;
    Turn(node, fAngle);
    return true;
}

// With a share of 0.1, 90 degrees left turns 9 and leaves 81, and the next step turns 8.1. The
// angle is stored before turning, so an equal one at the next step means that the turn had no
// effect. The closing turn raises only onRotationUpdateEnd.
void CRotationRule::Step(engine::Node& node) {
    const float fAngle = RemainingAngle(node);
    if (fAngle == m_fLastAngle) return;
    m_fLastAngle = fAngle;
    if (IsZero(fAngle)) return;
    if (std::fabs(fAngle) >= kSnapDegrees) {
        Turn(node, fAngle * percentSpeed);
        onRotationUpdate();
        return;
    }
    Turn(node, fAngle);
    onRotationUpdateEnd();
}
