#pragma once

#include "combat/behaviours/attack_behavior.h"

/// Keeps facing the target through the wind-up, with no warning, and looses shots at each marked moment of the
/// strike. The kinds differ only in how many shots fly, and where.
class CBehavior_Attack_Shooting : public CBehavior_Attack {
public:
    void OnMonoUpdate() override;

protected:
    enum class eShot { NoTemplate, NoProjectile, Fired };
    /// A shot of the configured template from the owner, flying that way with its own copy of the record.
    eShot Fire(engine::Vec2 v2Dir, const sFightData& data) const;

private:
    void OnStartAttackPrepare() override { m_bNeedRotate = true; }
    void OnAttackPrepareEnd() override;
    void OnAttackDoEnd() override {}

    bool m_bNeedRotate = false;
};

/// One shot, turned clockwise by half the configured angle from the facing: always the same turn.
class CBehavior_Attack_Far final : public CBehavior_Attack_Shooting {
    void OnAttackDoEvent() override;
};

/// A fan of shots over the configured angle. The first and last keep their places; those between stray by up to half
/// a place.
class CBehavior_Attack_FarMore final : public CBehavior_Attack_Shooting {
    void OnAttackDoEvent() override;
};
