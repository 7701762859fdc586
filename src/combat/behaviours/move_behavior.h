#pragma once

#include <algorithm>
#include <string>

#include "combat/behaviours/behavior.h"
#include "engine/base/subscriptions.h"

class CAnimationPart;
class CBehavior_AttackBase;
class CBehaviorPart;
class CMovementPart;
class CRotationPart;
struct sFightData;

/// The single-player entities' side of the behaviours that both kinds of entity share.
struct sSoloBehaviorFamily {
    using Behavior = CBehavior;
    using Entity = CEntity;
    using BehaviorPart = CBehaviorPart;
    using RotationPart = CRotationPart;
    using AnimationPart = CAnimationPart;
    using AttackBase = CBehavior_AttackBase;
    using FightData = sFightData;
    // Where the two games' shared behaviours differ; the networked side's twin flags (lan/ai/behaviours/
    // move_behavior.h) say why.
    /// The attack warns first and then turns to its target.
    static constexpr bool bTurnBeforeWarning = false;
    /// A combo follows only on the target that the attack was aimed at.
    static constexpr bool bComboOnlyOnTheAimedTarget = true;
    /// The attack tells whoever started it of no strike.
    static constexpr bool bFirstStrikeTellsTheStarter = false;
    /// A strike whose clip raises no end event ends as the clip has played, with no grace.
    static constexpr float fStrikeEndGrace = 0;
    /// A played animation's event callbacks outlast its run, so that a later event still ticks.
    static constexpr bool bEventCallbacksEndWithTheRun = false;
};

/// Walks or runs the owner to a destination along the navigation mesh, at the speed of its properties, so that speed
/// buffs act at once. It may speed up and brake, face a look target while it moves, and play walks and runs in four
/// directions. Both games' creatures use it: `CBehavior_Move` here, and `LAN::CLanBehavior_Move` on the host of a game
/// for two, whose walk the other machine sees through the synchronised transform and animator.
template <class TFamily>
class TBehavior_Move final : public TFamily::Behavior {
public:
    using sAnimationConfig = CBehaviorConfig::sAnimationConfig;

    /// Chooses the eight walk and run entries by the behaviour part's parameter, each list's first without a match.
    void InitializeAnimation();
    /// Plays the entry of the direction and pace of the move, its clip speed following the move's speed; nothing
    /// without an animation part.
    void UpdateAnimation();
    /// Faces the record's look target, or the way it moves when there is none or the record says so.
    void UpdateRotation();
    /// Before each step along the path.
    void UpdateMovement();
    /// The movement part asks whether the move is done: within the record's stopping distance and in sight of the
    /// destination. A stopping distance of 0 leaves it to the path.
    void OnCheckAchieve(bool& bAchieved);
    /// The destination is reached: the behaviour finishes.
    void OnDestinationReach(engine::Vec3 v3Pos);

    /// World units per second.
    float speed_cur = 0;

private:
    void OnActive(const engine::Any& obj) override;
    void OnRefresh(const engine::Any& obj) override;
    void OnBreakOff() override { Stop(); }
    void OnShutDown() override { Stop(); }
    /// A creature may go without being shut down: its handlers leave the movement part with it.
    void OnRelease() override;

    void Stop();
    /// Lets the movement part ask about arrival while the record gives a stopping distance.
    void ListenForArrival(CMovementPart& movement);
    /// Acceleration needs a rate above 0; without one the owner moves at top speed.
    bool UsesAcceleration() const;
    /// World units per second, from the owner's final property under the key; 0 without an owner.
    float SpeedOfProperty(int nKey) const;
    const sAnimationConfig& CurrentEntry() const;

    // What each step of the move reads lies together, just after `speed_cur`, so that a crowd on the move costs a
    // cache line or two of each behaviour a frame; the eight entries, read only as one is chosen, come last.
    float m_fMaxSpeed = 0;
    float m_fSplitSpeed = 0;
    float m_fLastAnimSpeed = 1;
    float m_fLastMoveSpeed = 0;
    bool m_bRotationPart = false;
    bool m_bAnimationPart = false;
    engine::Ref<CMovementPart> m_pMovementPart;
    engine::Ref<typename TFamily::RotationPart> m_pRotationPart;
    engine::Ref<typename TFamily::AnimationPart> m_pAnimationPart;
    /// The entry last played, so that its display animation starts only when it changes.
    const sAnimationConfig* m_pLastEntry = nullptr;
    /// Its listening to the movement part's arrivals and updates, from `OnActive` to `Stop` or `OnRelease`.
    engine::Subscriptions m_movementHeard;
    sAnimationConfig m_pAnimationConfig_WalkFront, m_pAnimationConfig_WalkLeft, m_pAnimationConfig_WalkRight,
        m_pAnimationConfig_WalkBack;
    sAnimationConfig m_pAnimationConfig_RunFront, m_pAnimationConfig_RunLeft, m_pAnimationConfig_RunRight,
        m_pAnimationConfig_RunBack;
};

using CBehavior_Move = TBehavior_Move<sSoloBehaviorFamily>;
