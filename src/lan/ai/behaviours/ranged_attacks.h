#pragma once

#include <string>

#include "lan/ai/behaviours/attack_behavior.h"

namespace LAN {

/// Keeps facing the target through the wind-up, with no warning, and launches at each marked moment of the strike.
/// The launched objects are spawned on every machine by the host and live on by themselves.
class CLanBehavior_Attack_Launch : public CLanBehavior_Attack {
public:
    void OnMonoUpdate() override;

protected:
    void OnStartAttackPrepare() override { m_bNeedRotate = true; }
    void OnAttackPrepareEnd() override;
    void OnAttackDoEnd() override {}

    bool m_bNeedRotate = false;
};

/// One shot along the facing.
class CLanBehavior_Attack_Far final : public CLanBehavior_Attack_Launch {
    void OnAttackDoEvent() override;
};

/// A fan of shots over the configured angle, each at its own speed and range between six and ten tenths of the
/// configured ones, each carrying its own direction.
class CLanBehavior_Attack_FarMore final : public CLanBehavior_Attack_Launch {
    void OnAttackDoEvent() override;
};

/// Throws a placed object to a spot scattered about the target, which carries the attack to where it lands; to the
/// thrower's own feet when the spot is off the ground or out of the target's sight. Nothing without a target.
class CLanBehavior_Attack_Throw final : public CLanBehavior_Attack_Launch {
public:
    /// On the navigation mesh and in sight of the target.
    bool IsValidPos(engine::Vec3 v3Pos) const;
    /// Run on the host where it is called: spawns the object on every machine and sends it flying.
    void CmdThrow(const std::string& szPrefab, const sLanFightData& pFightData, engine::Vec3 v3SourcePos,
                  engine::Vec3 v3Rotation, engine::Vec3 v3TargetPos, float fFlySpeed);

private:
    void OnAttackDoEvent() override;
};

}  // namespace LAN
