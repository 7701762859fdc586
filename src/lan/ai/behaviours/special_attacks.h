#pragma once

#include "combat/behaviours/close_attack_kinds.h"
#include "lan/ai/behaviours/attack_behavior.h"
#include "lan/ai/behaviours/ranged_attacks.h"
#include "lan/ai/behaviours/strike_attacks.h"

// The attacks of single networked creature kinds. They run on the host; players see their warnings, effects and
// shots through the behaviour part, and the hits are resolved on the host.
namespace LAN {

/// The great spider's charged shot: the timed attack with a wind-up that keeps facing the target and leaves the end
/// callback as it was, a shot at each marked moment of a strike that plays the flight's clip afresh, no word to its
/// starter, a combo that strikes again at once without a new wind-up, and a closing wait that stretches the strike's
/// clip over it.
class CLanBehavior_Special_Attack_DaZhiZhu final : public CLanBehavior_Attack {
public:
    void OnMonoUpdate() override;

private:
    sSequenceRules SequenceRules() const override;
    void OnStartAttackPrepare() override { m_bNeedRotate = true; }
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override;
    void OnAttackDoEnd() override {}

    bool m_bNeedRotate = false;
};

/// The fire creature's stream: a box warning, then a stream kept for a while that strikes the box in front at a fixed
/// interval, turning to the target between strikes, and a closing strike that itself hits nothing.
class CLanBehavior_Special_Attack_Huoyan final : public CLanBehavior_Attack {
public:
    void StartKeep();
    void StopKeep();
    bool IsKeeping() const { return m_bKeep; }

    void OnMonoUpdate() override;

private:
    void OnActive(const engine::Any& obj) override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnStartAttackPrepare() override;
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override {}
    void OnAttackDoEnd() override {}

    bool m_bKeep = false;
    float m_fKeepTimeCount = 0;
    float m_fCheckHitTimeCount = 0;
};

/// The stone ape's dash: the charge, which also tells the ape's mind whether it met anyone.
class CLanBehavior_Special_Attack_Shiyuan final : public TBehavior_Attack_FlyFront<CLanBehavior_Attack> {
    void OnActive(const engine::Any& obj) override;
    void OnChargeHit() override;
    void SetHitFlag(bool bHit) const;
};

/// The great flower's spike: a circle falls on a spot near the target, marked at the wind-up's marked moment, with
/// an effect there, while the flower itself stays rooted.
class CLanBehavior_Special_Attack_DaHua final : public CLanBehavior_Attack {
public:
    /// On the navigation mesh and in sight of the target.
    bool IsValidPos(engine::Vec3 v3Pos) const;
    engine::Vec3 TargetPos() const { return m_v3TargetPos; }

    void OnMonoFixedUpdate() override;

private:
    void OnStartAttackPrepare() override;
    void OnAttackPreEvent() override;
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override;
    void OnAttackDoEnd() override {}

    engine::Vec3 m_v3TargetPos{};
    bool m_bExFlash = false;
};

/// The sulphur worm's spread: one shot along the right axis of each direction object of its record.
class CLanBehavior_Special_Attack_Liuhuangchong final : public CLanBehavior_Attack_Launch {
    void OnAttackDoEvent() override;
};

}  // namespace LAN

namespace Script::LAN {

/// The great flower's summoning cue: the timed animation with a strike that deals no damage; its first strike tells
/// whoever started it.
class CLanBehavior_Special_DaHua_Call final : public ::LAN::CLanBehavior_Attack {
public:
    void OnMonoFixedUpdate() override;

private:
    void OnStartAttackPrepare() override {}
    void OnAttackPrepareEnd() override { m_bExFlash = true; }
    void OnAttackDoEvent() override {}
    void OnAttackDoEnd() override {}

    bool m_bExFlash = false;
};

}  // namespace Script::LAN
