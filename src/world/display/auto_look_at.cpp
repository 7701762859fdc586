#include "world/display/auto_look_at.h"

#include "core/math_util.h"
#include "engine/base/log.h"

namespace {

/// A head this close to straight is straight.
constexpr float kStraightHead = 0.1f;

/// In -180..180.
float Normalised(float fDegrees) {
    return fDegrees > 180 ? fDegrees - 360 : fDegrees;
}

float MoveToward(float fFrom, float fTo, float fStep) {
    const float fDelta = fTo - fFrom;
    return fFrom + std::copysign(std::min(std::abs(fDelta), fStep), fDelta);
}

void SetLocalTurn(engine::Node& node, float fDegrees) {
    const engine::Vec3 v3Angles = node.LocalAngles();
    node.SetLocalAngles({v3Angles.x, v3Angles.y, fDegrees});
}

}  // namespace

void AutoLookAt::Describe(engine::Schema<AutoLookAt>& schema) {
    schema.Field("TriggerDistance", &AutoLookAt::TriggerDistance);
    schema.Field("LookObj", &AutoLookAt::LookObj);
    schema.Field("isForceHeadLook", &AutoLookAt::isForceHeadLook);
    schema.Field("HeadObj", &AutoLookAt::HeadObj);
    schema.Field("HeadTriggerAngle", &AutoLookAt::HeadTriggerAngle);
    schema.Field("HeadRotateAngle", &AutoLookAt::HeadRotateAngle);
    schema.Field("HeadSpeed", &AutoLookAt::HeadSpeed);
}

void AutoLookAt::OnFirstFrame() {
    if (HeadObj) return;
    engine::LogError("GameOBJ:{} AutoLookAt组件 ControlObj == null ", GetNode().Name());
    SetEnabled(false);
}

// Before the animation: the angle that the head was left at.
void AutoLookAt::OnFrame() {
    if (const auto* pHead = HeadObj.Get()) m_fHeadOldAngle = pHead->LocalAngles().z;
}

std::optional<float> AutoLookAt::LookAngle() const {
    const auto* pLook = LookObj.Get();
    if (!pLook || (!isForceHeadLook && m_nHeadLookLock <= 0)) return std::nullopt;
    const engine::Vec3 v3Local = GetNode().ToLocal(pLook->Position());
    const float fDistance = glm::length(v3Local);
    if (fDistance <= 0 || fDistance >= TriggerDistance) return std::nullopt;
    const float fAngle = CVectorUtil::Angle_180({1, 0, 0}, v3Local);
    if (std::abs(fAngle) > HeadTriggerAngle) return std::nullopt;
    return fAngle > 0 ? std::min(fAngle, HeadRotateAngle) : std::max(fAngle, -HeadRotateAngle);
}

// After the animation: toward the target, or back to the animated pose, a few degrees a frame.
void AutoLookAt::OnLateFrame() {
    auto* pHead = HeadObj.Get();
    if (!pHead) return;
    const float fOld = Normalised(m_fHeadOldAngle);
    if (const auto fTarget = LookAngle()) {
        float fAngle = MoveToward(fOld, *fTarget, HeadSpeed);
        if (std::abs(fAngle) < kStraightHead) fAngle = 0;
        return SetLocalTurn(*pHead, fAngle);
    }
    const float fAnimated = pHead->LocalAngles().z;
    if (std::abs(m_fHeadOldAngle - fAnimated) < HeadSpeed) return;
    SetLocalTurn(*pHead, MoveToward(fOld, Normalised(fAnimated), HeadSpeed));
}
