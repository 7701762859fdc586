#pragma once

#include "combat/behaviours/attack_flight.h"
#include "combat/behaviours/behavior.h"
#include "combat/behaviours/move_behavior.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/indicators.h"
#include "engine/base/math.h"

/// The single-player side of the flight that every attack starts from: display objects and sounds of its own.
extern template class TBehavior_AttackBase<sSoloBehaviorFamily>;

class CBehavior_AttackBase : public TBehavior_AttackBase<sSoloBehaviorFamily> {
public:
    /// A copy of that template at the owner's place; null when it does not load.
    engine::Node* CreateTemplate(const std::string& szTemplateName) const;
    engine::Node* CreateTemplate(const std::string& szTemplateName, Vec3 v3Pos, Vec3 v3Angles) const;

protected:
    void SetBehaviorParam(const std::string& szParam) const;
    void PlaySound(const std::string& szName) const;
};

/// What the flights of shots share: the attack record they carry, and an end that chooses their last animation.
class CBehavior_ShotFlight : public CBehavior_AttackBase {
protected:
    /// Takes the record, clears the behaviour parameter, and flies ahead over the configured range.
    void Launch(const engine::Any& obj);
    /// The outcome becomes the behaviour parameter and picks the last animation; then the flight finishes.
    void End(const char* szOutcome);
    virtual void ExecuteAttackDo() = 0;
    virtual void Stop();

    sFightData m_pFightData;
    bool m_bHitUnit = false;

private:
    void OnBreakOff() override { Stop(); }
    void OnShutDown() override { Stop(); }
    void OnFlyAchieve(Vec3 /*v3CurPos*/) override { ExecuteAttackDo(); }
};

/// The flight of a projectile, started with its attack record: it strikes the first unit in its path and ends there,
/// at a wall, or at the end of its range.
class CBehavior_Attack_Ammo final : public CBehavior_ShotFlight {
private:
    void OnActive(const engine::Any& obj) override { Launch(obj); }
    void OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) override;
    void ExecuteAttackDo() override;
};

/// The flight of a shell, started with its attack record: it bursts where it lands, or over the first unit it passes,
/// striking everyone around it. The landing point is marked on the ground for the time of the flight.
class CBehavior_Attack_TurretShell final : public CBehavior_ShotFlight {
private:
    void OnActive(const engine::Any& obj) override;
    void OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) override;
    void ExecuteAttackDo() override;
    void Stop() override;

    CIndicatorHandle m_pIndicator;
};

/// The outcome of a flight, as the behaviour parameter that chooses its last animation.
namespace AmmoOutcome {
inline constexpr const char* kHit = "hit";
inline constexpr const char* kHitCollider = "hit_collider";
inline constexpr const char* kMiss = "miss";
}  // namespace AmmoOutcome
