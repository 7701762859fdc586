#pragma once

#include "combat/behaviours/attack_behavior.h"

class AutoLookAt;

/// A strike where the owner stands, foretold by a warning of the same shape through the wind-up. The kinds differ only
/// in the shape, whether the warning follows the owner, whether walls shield, and where the record says it came from.
class CBehavior_Attack_InPlace : public CBehavior_Attack {
protected:
    struct sStrikeRule {
        sAttackShape shape;
        bool bIndicatorFollows = false;
        bool bCheckLOS = false;
        engine::Vec2 v2AttackPos{};
    };
    /// As the owner stands now.
    virtual sStrikeRule Rule() const = 0;

private:
    void OnStartAttackPrepare() override;
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override;
    void OnAttackDoEnd() override {}
};

/// A blow that sweeps a sector in front.
class CBehavior_Attack_NearSector final : public CBehavior_Attack_InPlace {
    sStrikeRule Rule() const override;
};

/// A thrust that covers a box in front.
class CBehavior_Attack_NearBox final : public CBehavior_Attack_InPlace {
    sStrikeRule Rule() const override;
};

/// A slam that covers a circle some way ahead.
class CBehavior_Attack_Circle final : public CBehavior_Attack_InPlace {
    sStrikeRule Rule() const override;
};

/// Vanishes at the end of the wind-up and appears beside the target, striking all around. The spot is chosen, and
/// marked, at the wind-up's marked moment; without one the owner strikes where it stands.
class CBehavior_Attack_Flash final : public CBehavior_Attack {
    void OnStartAttackPrepare() override;
    void OnAttackPreEvent() override;
    void OnAttackPrepareEnd() override { m_bExFlash = true; }
    void OnAttackDoEvent() override;
    void OnAttackDoEnd() override {}
    void OnMonoFixedUpdate() override;

    Vec3 m_v3TargetPos{};
    bool m_bExFlash = false;
};

/// Keeps facing the target through the wind-up, then appears on the target's near side and sweeps a sector.
class CBehavior_Attack_FlashAttackNearSector final : public CBehavior_Attack {
    void OnStartAttackPrepare() override { m_bRotate = true; }
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override;
    void OnAttackDoEnd() override { ShutDownIndicator(); }
    void OnMonoFixedUpdate() override;

    Vec3 PickDestination() const;

    Vec3 m_v3TargetPos{};
    bool m_bExFlash = false;
    bool m_bRotate = false;
};

/// Leaps to a spot near the target, marked through the wind-up, and strikes a circle where it lands.
class CBehavior_Attack_Jump final : public CBehavior_Attack {
    void OnStartAttackPrepare() override;
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override {}
    void OnAttackDoEnd() override {}
    void OnFlyAchieve(Vec3 v3CurPos) override;

    Vec3 m_v3TargetPos{};
};

/// Dashes ahead and strikes the first foes that come within reach in front, stopping there.
class CBehavior_Attack_FlyFront final : public CBehavior_Attack {
    void OnActive(const engine::Any& obj) override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnStartAttackPrepare() override;
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override {}
    void OnAttackDoEnd() override {}
    void OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) override;
    void OnFlyAchieve(Vec3 /*v3CurPos*/) override { ExecuteAttackDo(); }

    AutoLookAt* HeadLook() const;
};
