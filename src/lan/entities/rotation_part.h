#pragma once

#include "combat/parts/rotation_part.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

/// Turns a networked entity's facing, each frame, on the machine that runs it; the facing reaches the other machine
/// through the entity's transform synchroniser, never through this part. Elsewhere it only keeps the target.
class CLanRotationPart final : public CLanEntityPartNetBase, public CRotationRule {
public:
    static void Describe(engine::Schema<CLanRotationPart>& schema);

    CLanRotationPart() : CRotationRule(0.075f) {}

    /// The facing: the node's right vector.
    Vec3 v3CurrentDir() const;

    /// Only the x-y part of the direction counts.
    void Rotate2Dir(Vec3 v3Dir, bool bImmediately);
    void Rotate2Point(Vec3 v3Pos, bool bImmediately);
    /// Null does nothing.
    void Rotate2Transform(const engine::Node* pTargetTransform, bool bImmediately);
    /// Completes the turn at once; onRotationUpdateEnd only when there was something to turn.
    void Rotate2End();

    /// Whether this machine turns the entity each frame.
    bool IsTurning() const { return m_bTurning; }

private:
    void OnEnabled() override;
    void OnStartClient() override;
    void OnFrame() override;

    bool m_bTurning = true;
};

}  // namespace LAN
