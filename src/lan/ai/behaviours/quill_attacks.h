#pragma once

#include <vector>

#include "combat/behaviours/close_attack_kinds.h"
#include "lan/ai/behaviours/attack_behavior.h"
#include "lan/ai/behaviours/strike_attacks.h"

// The quill and spit attacks of the quill ball, the quill boar, the boar king and the creatures that spit. They run on
// the host: the quills are shots spawned on every machine, the warnings and effects show on every machine through
// the behaviour part, and the hits are resolved on the host.
namespace LAN {

/// The quill ball's roll: after the wind-up it rolls away along the last blow it took, or else backwards, striking the
/// first foe in its way, and as the roll starts it looses a ring of quills all around.
class CLanBehavior_Special_Attack_Ciqiu final : public TBehavior_Attack_FlyFront<CLanBehavior_Attack> {
public:
    /// One quill along that direction, as the creature's record sets it; none without the record.
    void AttackAmmo(engine::Vec3 v3Dir);

private:
    void OnAttackPrepareEnd() override;
};

/// The quill boar's charge: it charges ahead hurting nobody by contact, and while it charges a quill leaves at each
/// time gap of its record, each turned further than the last.
class CLanBehavior_Special_Attack_Haozhu final : public TBehavior_Attack_FlyFront<CLanBehavior_Attack> {
public:
    float SpawnAmmoTimeCount() const { return m_fSpawnAmmoTimeCount; }

private:
    void OnActive(const engine::Any& obj) override;
    void OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) override;

    /// Time since the last quill; it runs on from one charge into the next.
    float m_fSpawnAmmoTimeCount = 0;
    Vec3 m_v3CurSpawnAmmoDir{};
};

/// The boar king's spin: after the wind-up it spins where it stands for the strike time, a quill leaving at each time
/// gap of its record in a turning direction, and then winds down without a strike.
class CLanBehavior_Special_Attack_Haozhuwang final : public CLanBehavior_Attack {
public:
    bool IsSpinning() const { return m_bAttackFly; }

    void OnMonoUpdate() override;

private:
    void OnStartAttackPrepare() override;
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override {}
    void OnAttackDoEnd() override {}
    void PlayFlyAnim();

    bool m_bAttackFly = false;
    /// The scene's time of the last quill, kept from spin to spin.
    float m_fLastTimeSpawnAmmo = 0;
    engine::Vec3 m_v3CurSpawnAmmoDir{};
    float m_fFlyAnimTimeCount = 0;
};

/// The spit: at the end of the wind-up a circle marks the spot of each foe on the creature's list, a hit shows on each
/// spot at the strike's marked moment, and the strike falls on those spots, whoever stands there by then.
class CLanBehavior_Special_Attack_Dazui final : public CLanBehavior_Attack {
public:
    const std::vector<engine::Vec3>& AttackPositions() const { return m_listAttackPos; }

private:
    void OnStartAttackPrepare() override {}
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override;
    void OnAttackDoEnd() override;

    std::vector<engine::Vec3> m_listAttackPos;
};

}  // namespace LAN
