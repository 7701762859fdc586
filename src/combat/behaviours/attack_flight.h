#pragma once

#include <string>

#include "combat/behaviours/behavior_config.h"
#include "engine/base/math.h"

/// The base of every attack of either game's entities: the flight, a straight move of the owner over a distance at the
/// configured speed, one step in each physics step, stopped by walls and optionally kept on the navigation mesh.
/// `TFamily` names the behaviour base and the parts of one family of entities; its steps are in attack_flight_impl.h.
template <class TFamily>
class TBehavior_AttackBase : public TFamily::Behavior {
public:
    using Vec3 = engine::Vec3;

    /// Starts a flight from where the owner stands, that far along the direction: turns the owner to it at once and
    /// plays the configured flight animation. A flight under way starts over.
    void StartFly(Vec3 v3Dir, float fFlyDist);
    /// Ends the flight at once, without its arrival step.
    void StopFly();
    void ResetFly();
    /// Past the movement part.
    void SetFlyPos(Vec3 v3Pos);
    void FlyAchieve() { OnFlyAchieve(m_v3CurPos); }
    /// One step of the flight. A speed of 0 or less arrives at once, where the owner stands.
    void OnStepUpdate(float fDeltaTime);

    void OnMonoFixedUpdate() override;

protected:
    /// Sees the stretch flown in the previous step, which is empty in the first. It may stop the flight.
    virtual void OnFlyUpdate(Vec3 /*v3LastPos*/, Vec3 /*v3CurPos*/) {}
    /// One physics step after the end was reached or a wall met.
    virtual void OnFlyAchieve(Vec3 /*v3CurPos*/) {}

    /// Clears the display object, attaches the entry's, and plays its animations, the owner's from its start only when
    /// asked. Null plays nothing.
    void PlayAnimationEntry(const CBehaviorConfig::sAnimationConfig* pEntry, bool bFromStart = false);
    /// Only the entry's animation on the owner, from its start only when asked. Null plays nothing.
    void PlayOwnerAnimation(const CBehaviorConfig::sAnimationConfig* pEntry, bool bFromStart = false) const;
    /// The entry for the present behaviour parameter; one without an animation counts as none.
    const CBehaviorConfig::sAnimationConfig* ChooseAttackAnimation(const CBehaviorConfig::AnimationList& list) const;
    Vec3 OwnerPosition() const;
    /// The direction the owner faces.
    Vec3 OwnerFacing() const;
    void SetAnimatorSpeed(float fSpeed) const;
    /// The behaviour part's parameter, which chooses among the configured animations.
    void SetBehaviorParam(const std::string& szParam) const;
    /// That clip once on the owner's audio source; nothing without a source or a name.
    void PlaySound(const std::string& szName) const;

    Vec3 m_v3LastPos{};
    Vec3 m_v3CurPos{};
    float m_fFlyDistanceCount = 0;
    Vec3 m_v3EndPos{};
    bool m_bAchieve = false;
    bool m_bActive = false;
    /// Set when a flight ends against an obstacle; nothing clears it.
    bool m_bColliderWall = false;
    Vec3 m_v3Dir{};
    float m_fFlyDist = 0;
    float m_fFlyAnimSpeed = 1;
};
