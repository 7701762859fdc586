#include "combat/parts/rotation_part.h"

#include <cmath>
#include <limits>

#include "core/math_util.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace {

/// Below this the rest of a turn is made in one step.
constexpr float kSnapDegrees = 5;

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
    m_v3TargetDir = {v3Dir.x, v3Dir.y, 0};
    if (bImmediately) Rotate2End();
}

void CRotationPart::Rotate2Point(Vec3 v3Pos, bool bImmediately) {
    const Vec3 v3Delta = v3Pos - GetNode().Position();
    const float fLength = glm::length(v3Delta);
    Rotate2Dir(fLength > 0 ? v3Delta / fLength : Vec3{}, bImmediately);
}

void CRotationPart::Rotate2Transform(const engine::Node* pTargetTransform, bool bImmediately) {
    if (pTargetTransform) Rotate2Point(pTargetTransform->Position(), bImmediately);
}

void CRotationPart::Rotate2End() {
    const float fAngle = RemainingAngle();
    if (!IsZero(fAngle)) Turn(fAngle);
    onRotationUpdateEnd();
}

float CRotationPart::RemainingAngle() const {
    const Vec3 v3Current = v3CurrentDir();
    return CVectorUtil::Angle_180({v3Current.x, v3Current.y, 0}, m_v3TargetDir);
}

void CRotationPart::Turn(float fDegrees) {
    engine::Node& node = GetNode();
    node.SetAngles(node.Angles() + m_v3Axis * fDegrees);
}

void CRotationPart::FaceAsNow() {
    const Vec3 v3Current = v3CurrentDir();
    m_v3TargetDir = {v3Current.x, v3Current.y, 0};
}

void CRotationPart::OnEnabled() {
    FaceAsNow();
}

void CRotationPart::OnMonoLaunchActive() {
    FaceAsNow();
}

void CRotationPart::OnPhysicsStep() {
    const float fAngle = RemainingAngle();
    if (fAngle == m_fLastAngle) return;
    m_fLastAngle = fAngle;
    if (IsZero(fAngle)) return;
    if (std::fabs(fAngle) >= kSnapDegrees) {
        Turn(fAngle * percentSpeed);
        onRotationUpdate();
        return;
    }
    Turn(fAngle);
    onRotationUpdateEnd();
}
