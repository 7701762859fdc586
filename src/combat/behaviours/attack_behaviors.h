#pragma once

#include "combat/behaviours/behavior.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/indicators.h"
#include "engine/base/math.h"

/// The base of every attack: the fly, a straight move of the owner over a distance at the configured speed, one step
/// in each physics step, stopped by walls and optionally kept on the navigation mesh.
class CBehavior_AttackBase : public CBehavior {
public:
    using Vec3 = engine::Vec3;

    void StartFly(Vec3 v3Dir, float fFlyDist);
    /// Ends the fly at once, without its arrival step.
    void StopFly();
    void ResetFly();
    /// Past the movement part.
    void SetFlyPos(Vec3 v3Pos);
    void FlyAchieve() { OnFlyAchieve(m_v3CurPos); }
    void OnStepUpdate(float fDeltaTime);

    void OnMonoFixedUpdate() override;

    /// A copy of that template at the owner's place; null when it does not load.
    engine::Node* CreateTemplate(const std::string& szTemplateName) const;
    engine::Node* CreateTemplate(const std::string& szTemplateName, Vec3 v3Pos, Vec3 v3Angles) const;

protected:
    /// Sees the stretch flown in the previous step, which is empty in the first. It may stop the fly.
    virtual void OnFlyUpdate(Vec3 /*v3LastPos*/, Vec3 /*v3CurPos*/) {}
    /// One physics step after the end was reached or a wall met.
    virtual void OnFlyAchieve(Vec3 /*v3CurPos*/) {}

    /// Clears the display object, attaches the entry's, and plays its animations. Null plays nothing.
    void PlayAnimationEntry(const CBehaviorConfig::sAnimationConfig* pEntry);
    /// Only the entry's animation on the owner, not forced to its start. Null plays nothing.
    void PlayOwnerAnimation(const CBehaviorConfig::sAnimationConfig* pEntry) const;
    /// The entry for the present behaviour parameter; one without an animation counts as none.
    const CBehaviorConfig::sAnimationConfig* ChooseAttackAnimation(const CBehaviorConfig::AnimationList& list) const;
    Vec3 OwnerPosition() const;
    Vec3 OwnerFacing() const;
    void SetBehaviorParam(const std::string& szParam) const;
    void PlaySound(const std::string& szName) const;

    Vec3 m_v3LastPos{};
    Vec3 m_v3CurPos{};
    float m_fFlyDistanceCount = 0;
    Vec3 m_v3EndPos{};
    bool m_bAchieve = false;
    bool m_bActive = false;
    /// Set when a fly ends against an obstacle; nothing clears it.
    bool m_bColliderWall = false;
    Vec3 m_v3Dir{};
    float m_fFlyDist = 0;
    float m_fFlyAnimSpeed = 1;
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
