#pragma once

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "ai/creature_machine.h"
#include "ai/creatures/army.h"
#include "ai/creatures/fighter_states.h"
#include "ai/states/fight_states.h"

/// The mutant bull's tuning: the buff it gives itself while it fights, and how often.
class CAIData_BianYiNiu : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_BianYiNiu>& schema);

    /// Seconds of fighting between two buffs.
    float Custom_AddBuff_TimeGap = 10;
    /// 0: none.
    int Custom_AddBuff_ID = 0;
};

/// The mutant bull: it watches and warns before it fights, and grows wilder with every interval it keeps fighting.
class CAIFSM_BianYiNiu : public TAIFSM_Creature<eWarningFighterAIState> {
protected:
    void OnCreateState() override;
};

/// The bull's fight, which buffs the bull at each interval of it; the interval starts anew each time the fight does.
class CAIHState_BianYiNiu_Attack : public CAIHState {
protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    float m_fTimeCount = 0;
};

class CAIData_Bianyi_Fuchouzhe : public CAIData {};

enum class eAIState_Bianyi_Fuchouzhe {
    H_Partrol,
    Partrol_Partrol,
    Partrol_Attract,
    QuitFight,
    Support,
    H_Attack,
    Attack_Confront,
    Attack_Seek,
    Attack_Attack,
};

/// The mutant avenger: it chases, stands off and strikes until the fight is over, then walks home.
class CAIFSM_Bianyi_Fuchouzhe : public TAIFSM_Creature<eAIState_Bianyi_Fuchouzhe> {
protected:
    void OnCreateState() override;
};

/// The giant tank's tuning: how long it stands off before its heavy attack.
class CAIData_JuXingTanKe : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_JuXingTanKe>& schema);

    float Custom_fConfront2Attack_1 = 10;
};

enum class eAIState_JuXingTanKe {
    H_Partrol,
    Partrol_Partrol,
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

/// The giant tank: the avenger's patrol and fight, with a heavy charge after enough standing off.
class CAIFSM_JuXingTanKe : public TAIFSM_Creature<eAIState_JuXingTanKe> {
protected:
    void OnCreateState() override;
};

class CAIData_Outuzhe : public CAIData {};

/// The vomiter: a fighter that hears noises, with the soldiers' graph.
class CAIFSM_Outuzhe : public TAIFSM_Creature<eArmyAIState> {
protected:
    void OnCreateState() override;
};

/// The guide boss's tuning: the fight time until each of its two heavier attacks, and whether it enters by spawning.
class CAIData_NewGuideBoss : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_NewGuideBoss>& schema);

    float Custom_fConfront2Attack_1 = 10;
    float Custom_fConfront2Attack_2 = 10;
    bool Custom_bVariant = false;
};

enum class eAIState_NewGuideBoss {
    Spawn,
    Partrol,
    H_Attack,
    Attack_Seek,
    Attack_Confront,
    Attack_Attack_0,
    Attack_Attack_1,
    Attack_Attack_2,
};

/// The first monster to find the shelter: it may rise from the ground first, patrols, and fights with three attacks.
class CAIFSM_NewGuideBoss : public TAIFSM_Creature<eAIState_NewGuideBoss> {
protected:
    void OnCreateState() override;
};

class CAIData_Paotashou : public CAIData {};

enum class eAIState_Paotashou { H_Partrol, Partrol_Partrol, Partrol_Attract, Attack };

/// The turret gunner: it watches from its post and, once it has a target, fires without pause until the fight is over.
class CAIFSM_Paotashou : public TAIFSM_Creature<eAIState_Paotashou> {
protected:
    void OnCreateState() override;
};

/// The gunner's attack, which keeps its aim on the target and starts again as soon as it ends. Entered with nothing to
/// aim at, it waits for the next frame before it tries again, so that it never restarts without end.
class CAIState_Attack_Paotashou : public CAIState_Attack {
public:
    using CAIState_Attack::CAIState_Attack;

protected:
    void OnActive() override;
    void OnUpdate() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    engine::Routine RetryNextFrame();

    engine::RoutineRef m_retry;
};
