#pragma once

#include <limits>

#include "combat/behaviours/behavior_timers.h"
#include "engine/base/any.h"
#include "engine/base/math.h"
#include "engine/base/signal.h"

namespace engine {
class Node;
}

/// The timed attack of either game's creatures, in phases: a wind-up, the strike, which its animation times, maybe a
/// combo back to the wind-up, and a wait before it finishes. Each kind says what its wind-up foretells and what its
/// strike hits. `TFamily` names the flight base and the hit record of one family of entities, and the few rules in
/// which the two games differ; its steps are in timed_attack_impl.h.
template <class TFamily>
class TBehavior_Attack : public TFamily::AttackBase, public CBehaviorTimers {
public:
    using Vec3 = engine::Vec3;
    using FightData = typename TFamily::FightData;

    static constexpr int ATTACK_TIMER_PRE = 10000;
    static constexpr int ATTACK_TIMER_DO = 10001;
    /// Ends a strike whose clip never raises its end event, when the clip has played.
    static constexpr int ATTACK_TIMER_DOFINISH = 10002;
    /// A keep time that lasts until the warning is shut down.
    static constexpr float kKeepUntilShutDown = std::numeric_limits<float>::max();

    /// Starts the wind-up: turns to the target unless the record says not to (before or after the warning, as the
    /// family's `bTurnBeforeWarning` says), and strikes when the record's prepare time has passed, at once without one.
    void ExecuteAttackPre();
    /// Starts the strike on a clip of the record's list, timed to its do time; without a clip, or without a do time,
    /// it strikes and ends at once. Nothing without a record.
    void ExecuteAttackDo();
    /// The wind-up clip's own event, which a kind may use to foretell its strike.
    void AttackPreEvent() { OnAttackPreEvent(); }
    /// A blow, at each trigger event of the strike's clip.
    void AttackDoEvent();
    /// Once per strike: then a combo or the wait.
    void AttackDoEnd();
    /// The closing wait, a random time between the record's two bounds, after which the behaviour finishes; with both
    /// bounds 0 it finishes at once.
    void WaitForFinishAttack();
    /// Turn the owner at once, to the record's target or to a point; nothing without a rotation part or a target.
    void Rotate2Target();
    void Rotate2Pos(Vec3 v3Pos);

protected:
    /// Where a kind's run departs from the common sequence, which the defaults give. Only the two-player mode's great
    /// spider sets them (`LAN::CLanBehavior_Special_Attack_DaZhiZhu`, lan/ai/behaviours/special_attacks.h), since its
    /// charged shot carries its own variant of the sequence; every other kind of either game keeps the defaults.
    struct sSequenceRules {
        /// The wind-up leaves the animation's end callback as it was.
        bool bWindUpKeepsEndCallback = false;
        /// Each strike first turns to the target.
        bool bStrikeTurnsFirst = false;
        /// The strike plays the flight's entry rather than the strike's, from its start, so that a strike again
        /// plays it afresh; an owner without an animation part strikes at once.
        bool bStrikePlaysFlightFromStart = false;
        /// The first strike of a run tells whoever started the attack.
        bool bFirstStrikeTellsTheStarter = TFamily::bFirstStrikeTellsTheStarter;
        /// A combo strikes again at once, without a new wind-up.
        bool bComboStrikesAgain = false;
        /// The closing wait plays the strike's entry stretched over the wait, rather than the idle one at the normal
        /// speed.
        bool bWaitPlaysStrikeEntry = false;
    };
    virtual sSequenceRules SequenceRules() const { return {}; }

    /// Takes the hit record handed over, if any (else the last run's stays), and starts the sequence.
    void OnActive(const engine::Any& obj) override;
    void OnBreakOff() override { Stop(); }
    void OnShutDown() override { Stop(); }
    void OnRelease() override;

    virtual void OnStartAttackPrepare() = 0;
    virtual void OnAttackPreEvent() {}
    virtual void OnAttackPrepareEnd() = 0;
    virtual void OnAttackDoEvent() = 0;
    virtual void OnAttackDoEnd() = 0;
    /// Ends the warnings that the attack shows, on every machine that shows them.
    virtual void ShutDownIndicator() = 0;

    /// A new run from the first preparation.
    void StartSequence();
    engine::Node* Target() const;
    Vec3 TargetPosition() const;

    FightData m_pFightData{};
    int m_nComboCount = 0;
    bool m_bAttackDoEnd = false;

private:
    void Stop();
    bool ComboFollows() const;
    /// The length at speed 1 of the owner's clip that plays, or 1 without an animator.
    float PlayedClipLength() const;
    void OnBehaviorTimer(int dwEventID) override;
    /// An empty end callback is set too unless `bSetEnd` is false.
    void SetAnimationCallbacks(engine::Callback<> onTrigger, bool bKeepTrigger, engine::Callback<> onEnd,
                               bool bSetEnd = true) const;

    /// Changes when the attack stops, so that a step can tell that its callbacks ended it.
    int m_nActivation = 0;
};
