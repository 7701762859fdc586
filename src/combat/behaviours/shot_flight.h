#pragma once

#include "combat/behaviours/attack_flight.h"
#include "engine/base/any.h"
#include "engine/base/math.h"

/// The outcome of a flight, as the behaviour parameter that chooses its last animation.
namespace AmmoOutcome {
inline constexpr const char* kHit = "hit";
inline constexpr const char* kHitCollider = "hit_collider";
inline constexpr const char* kMiss = "miss";
}  // namespace AmmoOutcome

/// What the flights of shots of either game share: the attack record they carry, and an end that chooses their last
/// animation. `TFamily::AttackBase` is that game's flight; the steps are in shot_flight_impl.h.
template <class TFamily>
class TBehavior_ShotFlight : public TFamily::AttackBase {
public:
    using Vec3 = engine::Vec3;

protected:
    /// Takes the record, clears the behaviour parameter, and flies ahead over the configured range.
    void Launch(const engine::Any& obj);
    /// The outcome becomes the behaviour parameter and picks the last animation; then the flight finishes.
    void End(const char* szOutcome);
    virtual void ExecuteAttackDo() = 0;
    virtual void Stop();

    /// Carried as it was handed in; only the point it struck from changes on the way.
    typename TFamily::FightData m_pFightData;
    /// Neither this nor the record is reset: a shot flies once.
    bool m_bHitUnit = false;

private:
    void OnBreakOff() override { Stop(); }
    void OnShutDown() override { Stop(); }
    void OnFlyAchieve(Vec3 /*v3CurPos*/) override { ExecuteAttackDo(); }
};

/// The flight of a projectile, started with its attack record: it strikes the first fighter in its path and ends
/// there, at a wall, or at the end of its range. Each game resolves the strike in its own terms.
template <class TFamily>
class TBehavior_Attack_Ammo : public TBehavior_ShotFlight<TFamily> {
public:
    using Vec3 = engine::Vec3;

protected:
    /// Hits at most one fighter in that stretch of the path, walls shielding; whether one was hit.
    virtual bool StrikeOnPath(engine::Vec2 v2Origin, engine::Vec2 v2Dir, float fLength) = 0;
    /// After the hit has ended the flight and its sound has played.
    virtual void AfterHit() {}

private:
    void OnActive(const engine::Any& obj) override { this->Launch(obj); }
    void OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) override;
    void ExecuteAttackDo() override;
};
