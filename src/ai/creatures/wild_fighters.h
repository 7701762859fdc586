#pragma once

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/creature_machine.h"
#include "ai/creatures/fighter_states.h"

// Wild fighters built in the boar's shape, without its follow state.

class CAIData_YeZhuWang : public CAIData {};

enum class eAIState_YeZhuWang {
    H_Partrol,
    Partrol_Partrol,
    Partrol_Attract,
    QuitFight,
    Support,
    H_Attack,
    Attack_Seek,
    Attack_Attack,
    Attack_Confront,
};

/// The boar king: it roams and looks about like a boar but never warns; it charges only once its fight has begun.
class CAIFSM_YeZhuWang : public TAIFSM_Creature<eAIState_YeZhuWang> {
protected:
    void OnCreateState() override;
};

class CAIData_LieGou : public CAIData {};

/// The hunting dog: it growls at an intruder it watches, circles growling, and breaks off to help its pack.
class CAIFSM_LieGou : public TAIFSM_Creature<eWarningFighterAIState> {
protected:
    void OnCreateState() override;
};

class CAIData_XiaoZhiZhu : public CAIData_LieGou {};

/// The small spider: the hunting dog's mind under another name.
class CAIFSM_XiaoZhiZhu : public CAIFSM_LieGou {};

class CAIData_PangXie : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_PangXie>& schema);

    /// Seconds of standing off, counted over every stand-off, before the crab swings its heavy claw.
    float Custom_fTimeGapAttack = 10;
    /// Kept with the crab's tuning; nothing of its mind reads it.
    float Custom_fDistAttackSeek = 10;
};

enum class eAIState_PangXie {
    H_Partrol,
    Partrol_Partrol,
    Partrol_Attract,
    QuitFight,
    Support,
    H_Attack,
    Attack_Confront,
    Attack_Seek,
    Attack_Attack,
    Attack_Seek_Heavy,
    Attack_Attack_Heavy,
};

/// The crab: it nips at whatever comes near, and after enough time sidling about swings its heavy claw. It scuttles
/// home as soon as its fight is no longer on, even while it still watches the intruder.
class CAIFSM_PangXie : public TAIFSM_Creature<eAIState_PangXie> {
protected:
    void OnCreateState() override;
};
