#pragma once

#include <optional>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/creature_machine.h"
#include "ai/creatures/stand_ground_fight.h"

/// A tentacle's tuning: how far it reaches.
class CAIData_Chushou : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Chushou>& schema);

    float Custom_Fight_AttackDist = 2;
};

/// What every tentacle monster's tuning holds: how long until its heavy blow.
class CAIData_ChushouguaiBase : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_ChushouguaiBase>& schema);

    /// Seconds, counted as each kind's graph says, after which the next approach ends in the heavy blow.
    float Custom_Attack_Heavy_Gap = 10;
};

/// A tentacle monster's tuning: the heavy blow's time, and whether it rises out of the ground first.
class CAIData_Chushouguai : public CAIData_ChushouguaiBase {
public:
    static void Describe(engine::Schema<CAIData_Chushouguai>& schema);

    bool Custom_bPlaySpawnAnim = true;
};

/// The attacking tentacle monster's tuning: the heavy blow's time alone.
class CAIData_Chushouguai_atk : public CAIData_ChushouguaiBase {};

/// The guarding tentacle monster's tuning: it also comes to its heavy blow from farther off.
class CAIData_Chushouguai_def : public CAIData_ChushouguaiBase {
public:
    static void Describe(engine::Schema<CAIData_Chushouguai_def>& schema);

    /// The approach before the heavy blow stops this far, plus the target's attack radius, from the target.
    float Custom_fDistAttack_Seek = 2;
};

enum class eAIState_Chushou { Spawn, Partrol, Fight };

/// The tentacle rises out of the ground and stays there, lashing at whatever comes within reach.
class CAIFSM_Chushou : public TAIFSM_Creature<eAIState_Chushou> {
protected:
    void OnCreateState() override;
};

enum class eAIState_Chushouguai {
    Spawn,
    H_Partrol,
    Partrol_Partrol,
    Partrol_CheckNoise,
    Partrol_Attract,
    QuitFight,
    Support,
    H_Attack,
    Attack_Confront,
    Attack_Seek_Normal,
    Attack_Seek_Heavy,
    Attack_Attack_Normal,
    Attack_Attack_Heavy,
    Attack_Heavy_End,
};

/// The tentacle monster walks about, checks noises, helps allies, and fights with a normal blow, coming to a heavy
/// one whenever it has stood off long enough.
class CAIFSM_Chushouguai : public TAIFSM_Creature<eAIState_Chushouguai> {
protected:
    void OnCreateState() override;
};

enum class eAIState_Chushouguai_atk {
    H_Partrol,
    Partrol_Partrol,
    Partrol_CheckNoise,
    Partrol_Attract,
    QuitFight,
    Support,
    H_Attack,
    Attack_Confront,
    Attack_Seek_Normal,
    Attack_Seek_Heavy,
    Attack_Attack_Normal,
    Attack_Attack_Heavy,
};

/// The attacking kind: no rising, and its heavy clock counts chasing as well as standing off.
class CAIFSM_Chushouguai_atk : public TAIFSM_Creature<eAIState_Chushouguai_atk> {
protected:
    void OnCreateState() override;
};

/// The guarding kind: the attacking kind's graph, its heavy approach stopping at a distance of its own.
class CAIFSM_Chushouguai_def : public TAIFSM_Creature<CAIFSM_Chushouguai_atk::eAIState> {
protected:
    void OnCreateState() override;
};

/// The tentacle's fight: the stand-ground fight at the tentacle's reach.
class CAIState_Chushou_Fight : public CAIState_StandGroundFight {
public:
    using CAIState_StandGroundFight::CAIState_StandGroundFight;

protected:
    std::optional<float> AttackDist() const override;
};
