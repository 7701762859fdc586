#pragma once

#include "core/mono_launch.h"
#include "engine/base/math.h"
#include "engine/base/signal.h"

/// How an entity turns its facing (its node's right vector) toward a target direction: a share of the remaining angle
/// at each step until less than five degrees remain, then the rest at once. A turn that makes no progress between two
/// steps rests until the target or the facing changes. Both kinds of entity turn by it.
class CRotationRule {
public:
    using Vec3 = engine::Vec3;

    /// Where it is turning to, flat in x-y; normalised only when it was set from a point.
    Vec3 v3TargetDir() const { return m_v3TargetDir; }

    /// The share of the remaining angle turned in each step.
    float percentSpeed;
    engine::Signal<> onRotationUpdate;
    engine::Signal<> onRotationUpdateEnd;

protected:
    explicit CRotationRule(float fPercentSpeed) : percentSpeed(fPercentSpeed) {}

    /// Only the x-y part of the direction counts.
    void SetTarget(Vec3 v3Dir) { m_v3TargetDir = {v3Dir.x, v3Dir.y, 0}; }
    /// The normalised way from the node to that point.
    void SetTargetPoint(const engine::Node& node, Vec3 v3Pos);
    /// Makes the present facing the target, so that nothing turns.
    void FaceAsNow(const engine::Node& node);
    /// One step of the turn.
    void Step(engine::Node& node);
    /// Turns the whole remaining angle; false when there was none.
    bool TurnToEnd(engine::Node& node) const;

    Vec3 m_v3Axis{0, 0, 1};
    Vec3 m_v3TargetDir{};
    float m_fLastAngle = 0;

private:
    /// Signed degrees from the facing to the target, positive counter-clockwise.
    float RemainingAngle(const engine::Node& node) const;
    void Turn(engine::Node& node, float fDegrees) const;
};

/// Turns an entity's facing toward a direction, a share of the remaining angle each physics step, or at once.
class CRotationPart final : public CLaunched<eMonoLaunchPriority::Default>, public CRotationRule {
public:
    static void Describe(engine::Schema<CRotationPart>& schema);

    CRotationPart() : CRotationRule(0.1f) {}

    /// The facing: the node's right vector.
    Vec3 v3CurrentDir() const;

    /// Only the x-y part of the direction counts.
    void Rotate2Dir(Vec3 v3Dir, bool bImmediately);
    void Rotate2Point(Vec3 v3Pos, bool bImmediately);
    /// Null does nothing.
    void Rotate2Transform(const engine::Node* pTargetTransform, bool bImmediately);
    /// Ends with onRotationUpdateEnd, also when there was nothing left to turn.
    void Rotate2End();

private:
    void OnEnabled() override;
    void OnMonoLaunchActive() override;
    void OnPhysicsStep() override;
};
