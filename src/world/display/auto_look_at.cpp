#include "world/display/auto_look_at.h"

#include "core/math_util.h"
#include "engine/base/log.h"
#include "engine/scene/placement.h"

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

}  // namespace

std::optional<float> sHeadLookRules::Goal(const engine::Node& self, const engine::Node* pLook, bool bWanted) const {
    if (!pLook || !bWanted) return std::nullopt;
    const engine::Vec3 v3Local = self.ToLocal(pLook->Position());
    const float fDistance = glm::length(v3Local);
    if (fDistance <= 0 || fDistance >= TriggerDistance) return std::nullopt;
    const float fAngle = CVectorUtil::Angle_180({1, 0, 0}, v3Local);
    if (std::abs(fAngle) > HeadTriggerAngle) return std::nullopt;
    return fAngle > 0 ? std::min(fAngle, HeadRotateAngle) : std::max(fAngle, -HeadRotateAngle);
}

bool sHeadLookRules::Turn(engine::Node& head, float fHeadOldAngle, std::optional<float> goal) const {
    const float fOld = Normalised(fHeadOldAngle);
    if (goal) {
        float fAngle = MoveToward(fOld, *goal, HeadSpeed);
        if (std::abs(fAngle) < kStraightHead) fAngle = 0;
        engine::SetLocalTurn(head, fAngle);
        return true;
    }
    const float fAnimated = head.LocalAngles().z;
    if (std::abs(fHeadOldAngle - fAnimated) < HeadSpeed) return false;
    engine::SetLocalTurn(head, MoveToward(fOld, Normalised(fAnimated), HeadSpeed));
    return true;
}

void AutoLookAt::Describe(engine::Schema<AutoLookAt>& schema) {
    schema.Field("TriggerDistance", static_cast<float AutoLookAt::*>(&AutoLookAt::TriggerDistance));
    schema.Field("LookObj", &AutoLookAt::LookObj);
    schema.Field("isForceHeadLook", &AutoLookAt::isForceHeadLook);
    schema.Field("HeadObj", &AutoLookAt::HeadObj);
    schema.Field("HeadTriggerAngle", static_cast<float AutoLookAt::*>(&AutoLookAt::HeadTriggerAngle));
    schema.Field("HeadRotateAngle", static_cast<float AutoLookAt::*>(&AutoLookAt::HeadRotateAngle));
    schema.Field("HeadSpeed", static_cast<float AutoLookAt::*>(&AutoLookAt::HeadSpeed));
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

// After the animation: toward the target, or back to the animated pose, a few degrees a frame.
void AutoLookAt::OnLateFrame() {
    auto* pHead = HeadObj.Get();
    if (!pHead) return;
    Turn(*pHead, m_fHeadOldAngle, Goal(GetNode(), LookObj.Get(), isForceHeadLook || m_nHeadLookLock > 0));
}
