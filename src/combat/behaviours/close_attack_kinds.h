#pragma once

#include "combat/behaviours/attack_shape.h"
#include "engine/base/any.h"
#include "engine/base/math.h"

/// The strikes of either game's creatures, on the timed attack of that game: `TAttack` is the family's attack, which
/// shows the warnings, resolves the hits and moves and turns the owner in that game's terms (ShowWarning, Strike,
/// MoveOwnerTo, HeadLook), and says what each game adds after a strike (AfterBoxHit, ShowStrikeDisplay). Their
/// steps are in close_attacks_impl.h.

/// A strike where the owner stands, foretold by a warning of the same shape through the wind-up. The kinds differ only
/// in the shape, whether the warning follows the owner, whether walls shield, and where the record says it came from.
template <class TAttack>
class TBehavior_Attack_InPlace : public TAttack {
protected:
    struct sStrikeRule {
        sAttackShape shape;
        bool bIndicatorFollows = false;
        bool bCheckLOS = false;
        engine::Vec2 v2AttackPos{};
    };
    /// As the owner stands now.
    virtual sStrikeRule Rule() const = 0;
    /// What the kind adds once it has struck.
    virtual void AfterStrike(const sStrikeRule& /*rule*/, bool /*bHit*/) {}

private:
    void OnStartAttackPrepare() override;
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override;
    void OnAttackDoEnd() override {}
};

/// A blow that sweeps a sector in front.
template <class TAttack>
class TBehavior_Attack_NearSector final : public TBehavior_Attack_InPlace<TAttack> {
    using typename TBehavior_Attack_InPlace<TAttack>::sStrikeRule;
    sStrikeRule Rule() const override;
};

/// A thrust that covers a box in front.
template <class TAttack>
class TBehavior_Attack_NearBox final : public TBehavior_Attack_InPlace<TAttack> {
    using typename TBehavior_Attack_InPlace<TAttack>::sStrikeRule;
    sStrikeRule Rule() const override;
    void AfterStrike(const sStrikeRule& rule, bool bHit) override;
};

/// A slam that covers a circle some way ahead.
template <class TAttack>
class TBehavior_Attack_Circle final : public TBehavior_Attack_InPlace<TAttack> {
    using typename TBehavior_Attack_InPlace<TAttack>::sStrikeRule;
    sStrikeRule Rule() const override;
    void AfterStrike(const sStrikeRule& rule, bool bHit) override;
};

/// Vanishes at the end of the wind-up and appears beside the target, striking all around. The spot is chosen, and
/// marked, at the wind-up's marked moment; without one the owner strikes where it stands.
template <class TAttack>
class TBehavior_Attack_Flash final : public TAttack {
    using Vec3 = engine::Vec3;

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
template <class TAttack>
class TBehavior_Attack_FlashAttackNearSector final : public TAttack {
    using Vec3 = engine::Vec3;

    void OnStartAttackPrepare() override { m_bRotate = true; }
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override;
    void OnAttackDoEnd() override { this->ShutDownIndicator(); }
    void OnMonoFixedUpdate() override;

    Vec3 PickDestination() const;

    Vec3 m_v3TargetPos{};
    bool m_bExFlash = false;
    bool m_bRotate = false;
};

/// Leaps to a spot near the target, marked through the wind-up, and strikes a circle where it lands.
template <class TAttack>
class TBehavior_Attack_Jump final : public TAttack {
    using Vec3 = engine::Vec3;

    void OnStartAttackPrepare() override;
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override {}
    void OnAttackDoEnd() override {}
    void OnFlyAchieve(Vec3 v3CurPos) override;

    Vec3 m_v3TargetPos{};
};

/// Dashes ahead and strikes the first foes that come within reach in front, stopping there. A kind that must know
/// whether the dash met anyone hears it in `OnChargeHit`.
template <class TAttack>
class TBehavior_Attack_FlyFront : public TAttack {
protected:
    using Vec3 = engine::Vec3;

    /// A step of the dash has struck someone; the dash stops and the strike follows.
    virtual void OnChargeHit() {}

    void OnActive(const engine::Any& obj) override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnStartAttackPrepare() override;
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override {}
    void OnAttackDoEnd() override {}
    void OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) override;
    void OnFlyAchieve(Vec3 /*v3CurPos*/) override { this->ExecuteAttackDo(); }
};
