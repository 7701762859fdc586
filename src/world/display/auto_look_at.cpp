/*
 * Turns a head toward a target in small steps, on top of whatever the animation does. Each frame
 * the angle the head was left at is kept before the animation overwrites it; afterwards Goal
 * decides whether and how far to look, and Turn steps on from the kept angle. Holds are counted,
 * so several users can share one head.
 */
#include "world/display/auto_look_at.h"

#include <utility>

#include "core/math_util.h"
#include "engine/base/log.h"
#include "engine/scene/placement.h"

namespace {

/// A head this close to straight is straight.
constexpr float kStraightHead = 0.1f;

/// In -180..180.
float Normalised(float fDegrees) {
    // Expects angles from -180 to 360: 270 becomes -90.
    return fDegrees > 180 ? fDegrees - 360 : fDegrees;
}

// Never overshoots: from 10 toward 3 by 2 gives 8, and from 4 it gives 3.
float MoveToward(float fFrom, float fTo, float fStep) {
    const float fDelta = fTo - fFrom;
    return fFrom + std::copysign(std::min(std::abs(fDelta), fStep), fDelta);
}

}  // namespace

std::optional<float> sHeadLookRules::Goal(const engine::Node& self, const engine::Node* pLook, bool bWanted) const {
    if (!pLook || !bWanted) return std::nullopt;
    const engine::Vec3 v3Local = self.ToLocal(pLook->Position());
    const float fDistance = glm::length(v3Local);
    // A target exactly on the node has no direction, so it gives no goal.
    if (fDistance <= 0 || fDistance >= TriggerDistance) return std::nullopt;
    const float fAngle = CVectorUtil::Angle_180({1, 0, 0}, v3Local);
    if (std::abs(fAngle) > HeadTriggerAngle) return std::nullopt;
    // With the defaults, 60 degrees is within reach but stops at 40, while 75 gives no goal.
    return fAngle > 0 ? std::min(fAngle, HeadRotateAngle) : std::max(fAngle, -HeadRotateAngle);
}

bool sHeadLookRules::Turn(engine::Node& head, float fHeadOldAngle, std::optional<float> goal) const {
    const float fOld = Normalised(fHeadOldAngle);
    if (goal) {
        float fAngle = MoveToward(fOld, *goal, HeadSpeed);
        if (std::abs(fAngle) < kStraightHead) fAngle = 0;
        engine::SetLocalTurn(head, fAngle);
        // True even when the goal is reached, as the animated pose must be overridden each frame.
        return true;
    }
    const float fAnimated = head.LocalAngles().z;
    if (std::abs(fHeadOldAngle - fAnimated) < HeadSpeed) return false;
    engine::SetLocalTurn(head, MoveToward(fOld, Normalised(fAnimated), HeadSpeed));
    return true;
}

bool CHeadLookState::HasHead(const engine::Node& self) const {
    if (HeadObj) return true;
    engine::LogError("GameOBJ:{} AutoLookAt组件 ControlObj == null ", self.Name());
    return false;
}

void CHeadLookState::KeepHeadAngle() {
    if (const engine::Node* pHead = HeadObj.Get()) m_fHeadOldAngle = pHead->LocalAngles().z;
}

bool CHeadLookState::TurnHead(const engine::Node& self) {
    engine::Node* pHead = HeadObj.Get();
    if (!pHead) return false;
    return Turn(*pHead, m_fHeadOldAngle, Goal(self, LookTarget(), isForceHeadLook || m_nHeadLookLock > 0));
}

void AutoLookAt::Describe(engine::Schema<AutoLookAt>& schema) {
    DescribeHead(schema);
    schema.Field("LookObj", &AutoLookAt::LookObj);
}

void HoldLookAt(CHeadLookState& look, engine::Node* pTarget, bool& bHeld) {
    look.SetLookTarget(pTarget);
    // Repeated calls renew the target but add only one hold.
    if (std::exchange(bHeld, true)) return;
    look.SubLookAt();
}

void ReleaseLookAt(CHeadLookState& look, bool& bHeld) {
    look.SetLookTarget(nullptr);
    look.UnSubLookAt();
    bHeld = false;
}
