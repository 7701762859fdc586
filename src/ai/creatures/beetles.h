#pragma once

#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/creature_machine.h"
#include "ai/creatures/call_and_spawn.h"
#include "ai/states/confront_state.h"
#include "engine/scene/bound_calls.h"

/// The common beetle's tuning: the shared values alone.
class CAIData_Jiachong : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Jiachong>& schema);
};

/// The beetle that never stops once it fights: the shared values alone.
class CAIData_Jiachong_Shichao : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Jiachong_Shichao>& schema);
};

/// The exploding beetle's tuning: when its last run begins, where it ends, and what its last blow sets off.
class CAIData_Baozhajiachong : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Baozhajiachong>& schema);

    /// The last run stops this far, plus the target's attack radius, from the target.
    float Custom_fDeadAttackSeekDist = 0.5f;
    /// Hit points under this share of the most, in a fight, begin the last run.
    float Custom_fDeadAttackHPPercent = 0.3f;
    /// Called when the last blow has been struck.
    engine::BoundCalls Custom_onDeadVantorEvent;
};

enum class eAIState_Jiachong {
    Spawn,
    H_Partrol,
    Partrol_Partrol,
    Partrol_Attract,
    QuitFight,
    Warning,
    Support,
    H_Attack,
    Attack_Seek,
    Attack_Attack,
    Attack_Confront,
};

/// The common beetle: it crawls out, patrols and watches, warns an intruder, chases, strikes and stands off in a
/// fight, helps its allies and walks back when the fight is over.
class CAIFSM_Jiachong : public TAIFSM_Creature<eAIState_Jiachong> {
protected:
    void OnCreateState() override;
};

enum class eAIState_Baozhajiachong {
    Spawn,
    H_Partrol,
    Partrol_Partrol,
    Partrol_Attract,
    QuitFight,
    Warning,
    Support,
    H_Attack,
    Attack_Seek,
    Attack_Attack,
    Attack_Confront,
    H_SpecialAttack,
    SpecialAttack_Seek,
    SpecialAttack_Attack,
};

/// The exploding beetle: the common beetle that, badly hurt in a fight, runs at its target for one last blow.
class CAIFSM_Baozhajiachong : public TAIFSM_Creature<eAIState_Baozhajiachong> {
protected:
    void OnCreateState() override;
};

enum class eAIState_Jiachong_Shichao { Partrol, H_Attack, Attack_Seek, Attack_Attack, Attack_Confront };

/// A plainer beetle that looks for targets once a second and, from its first fight on, chases, strikes and backs off
/// without end.
class CAIFSM_Jiachong_Shichao : public TAIFSM_Creature<eAIState_Jiachong_Shichao> {
protected:
    void OnCreateState() override;
};

/// The exploding beetle's last blow: the shared strike, then the tuning's event. The state stays, so it strikes once.
class CAIState_Baozhajiachong_Attack : public CAIState_AttackThenAct {
public:
    explicit CAIState_Baozhajiachong_Attack(std::string szAttackBehaviorName)
        : CAIState_AttackThenAct(std::move(szAttackBehaviorName), false) {}

protected:
    void OnAttackDone() override;
};

/// The plainer beetle's stand-off: it backs away from its target, within 45 degrees of straight away, and keeps
/// facing it; it never side-steps.
class CAIState_Jiachong_Shichao_Confront : public CAIState_Confront {
public:
    CAIState_Jiachong_Shichao_Confront(std::string szIdleBehaviorName, std::string szMoveBehaviorName)
        : CAIState_Confront(std::move(szIdleBehaviorName), std::move(szMoveBehaviorName), "",
                            sStyle{.bWalks = false, .bReaimWhileBraking = false}) {}

protected:
    engine::Vec3 CalculateDestinationPosition(const engine::Node& target) const override;
};
