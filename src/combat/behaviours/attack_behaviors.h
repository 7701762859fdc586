#pragma once

#include "combat/behaviours/behavior.h"
#include "engine/base/math.h"

/// The base of every attack: a straight flight of the owner, stepped with the physics.
// TODO: the flight, its navigation and sight tests, and the animation entries.
class CBehavior_AttackBase : public CBehavior {
protected:
    virtual void OnFlyUpdate(engine::Vec3 /*v3LastPos*/, engine::Vec3 /*v3CurPos*/) {}
    virtual void OnFlyAchieve(engine::Vec3 /*v3CurPos*/) {}
};

/// An attack in phases: prepare, strike, wait, with combos.
// TODO: the phases, their timers and events.
class CBehavior_Attack : public CBehavior_AttackBase {};

// TODO: each kind's strike.
class CBehavior_Attack_FlyFront final : public CBehavior_Attack {};
class CBehavior_Attack_NearSector final : public CBehavior_Attack {};
class CBehavior_Attack_NearBox final : public CBehavior_Attack {};
class CBehavior_Attack_Far final : public CBehavior_Attack {};
class CBehavior_Attack_Jump final : public CBehavior_Attack {};
class CBehavior_Attack_Flash final : public CBehavior_Attack {};
class CBehavior_Attack_FlashAttackNearSector final : public CBehavior_Attack {};
class CBehavior_Attack_FarMore final : public CBehavior_Attack {};
class CBehavior_Attack_Circle final : public CBehavior_Attack {};
/// The flight of a projectile, which strikes the first unit it meets.
class CBehavior_Attack_Ammo final : public CBehavior_AttackBase {};
/// The flight of a shell, which bursts over a circle where it lands.
class CBehavior_Attack_TurretShell final : public CBehavior_AttackBase {};
