#pragma once

#include "core/mono_launch.h"
#include "engine/base/math.h"
#include "engine/base/signal.h"

/// Turns an entity's facing toward a direction, a share of the remaining angle each physics step, or at once.
class CRotationPart final : public CLaunched<eMonoLaunchPriority::Default> {
public:
    using Vec3 = engine::Vec3;

    static void Describe(engine::Schema<CRotationPart>& schema);

    /// The facing: the node's right vector.
    Vec3 v3CurrentDir() const;
    Vec3 v3TargetDir() const { return m_v3TargetDir; }

    /// Only the x-y part of the direction counts.
    void Rotate2Dir(Vec3 v3Dir, bool bImmediately);
    void Rotate2Point(Vec3 v3Pos, bool bImmediately);
    /// Null does nothing.
    void Rotate2Transform(const engine::Node* pTargetTransform, bool bImmediately);
    void Rotate2End();

    /// The share of the remaining angle turned in each physics step.
    float percentSpeed = 0.1f;
    engine::Signal<> onRotationUpdate;
    engine::Signal<> onRotationUpdateEnd;

private:
    void OnEnabled() override;
    void OnMonoLaunchActive() override;
    void OnPhysicsStep() override;

    /// Signed degrees from the facing to the target, positive counter-clockwise.
    float RemainingAngle() const;
    void Turn(float fDegrees);
    void FaceAsNow();

    Vec3 m_v3Axis{0, 0, 1};
    Vec3 m_v3TargetDir{};
    float m_fLastAngle = 0;
};
