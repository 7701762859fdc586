#pragma once

#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_fsm_avatarable.h"
#include "ai/creature_machine.h"
#include "ai/creatures/call_and_spawn.h"
#include "ai/creatures/fighter_states.h"
#include "ai/states/fight_states.h"

/// The locust leader's tuning: when it jumps, when it calls its swarm and what the swarm is, and when it threatens.
class CAIData_BianYiHuangChongLaoDa : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_BianYiHuangChongLaoDa>& schema);

    /// Seconds of chasing, standing off and threatening, counted together, until the jump and until the call.
    float Custom_fTimeToJumpAttack = 10;
    float Custom_fTimeToCall = 15;
    /// The template that comes beside every fighting member of its target's group.
    std::string Custom_szSpawnPrefebName;
    /// Seconds of standing off until it threatens.
    float Custom_fTimeConfront2Threat = 3;

protected:
    void ListCalledTemplates(std::vector<std::string>& listName) const override {
        listName.push_back(Custom_szSpawnPrefebName);
    }
};

enum class eAIState_BianYiHuangChongLaoDa {
    Partrol,
    QuitFight,
    HAttack,
    Attack_Threat,
    Attack_Seek,
    Attack_Confront,
    Attack_Jump,
    Attack_JumpNear,
    Attack_Run,
    Attack_RunNear,
    Attack_Call,
};

/// The mutant locust leader: it runs in and strikes twice, leaps on a timer, threatens, and calls its swarm beside
/// everyone who fights on its target's side.
class CAIFSM_BianYiHuangChongLaoDa : public TAIFSM_Creature<eAIState_BianYiHuangChongLaoDa> {
protected:
    void OnCreateState() override;
};

/// The leader's call: nothing interrupts it, and each of its ticks brings one of the swarm beside every fighting member
/// of the target's group. Without a target it ends at the first tick.
class CAIState_BianYiHuangChongLaoDa_Call : public CAIState_CallAndSpawn {
public:
    explicit CAIState_BianYiHuangChongLaoDa_Call(std::string szCallBehaviorName)
        : CAIState_CallAndSpawn(std::move(szCallBehaviorName), true) {}

protected:
    void OnCallTick() override;
};

/// Chief Crow's tuning: who comes when he calls, where, and what he shouts.
class CAIData_BossHuangSiHai : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_BossHuangSiHai>& schema);

    std::string Custom_AttackCall_szTemplate;
    /// Text ids of the lines he shouts as he calls; one at random.
    std::vector<int> Custom_AttackCall_listHeadTalk;
    /// Where the help comes; at his own feet when none is set.
    std::vector<engine::Ref<engine::Node>> Custom_AttackCall_listSpawnPoint;
    /// Seconds of standing off between calls.
    float Custom_AttackCall_fTimeCount = 20;

protected:
    void ListCalledTemplates(std::vector<std::string>& listName) const override {
        listName.push_back(Custom_AttackCall_szTemplate);
    }
};

enum class eAIState_BossHuangSiHai {
    Partrol,
    CheckNoise,
    Support,
    H_Attack,
    Attack_Seek,
    Attack_Confront,
    Attack_Attack,
    Attack_Call,
    QuitFight,
};

/// Chief Crow, the boss of the road: a fighter who hears noises and helps his men, and who calls one of them to his
/// side every so often while he stands off.
class CAIFSM_BossHuangSiHai : public TAIFSM_Creature<eAIState_BossHuangSiHai, CAIFSM_Avatarable> {
protected:
    void OnCreateState() override;
};

/// The boss's call, all at once: a shout, one of his men at a spawn point, and back to standing off.
class CAIState_BossHuangSiHai_Call : public CAIState {
protected:
    void OnActive() override;
    void OnBreakOff() override {}
    void OnShutDown() override {}
};

/// The vine caller's tuning: how often it calls, what comes and where.
class CAIData_Gugong : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Gugong>& schema);

    /// Seconds of standing off and chasing between calls.
    float Custom_fTimeGapCall = 10;
    std::string Custom_szPrefabPoolCall;
    engine::Ref<engine::Node> Custom_pSpawnPos;

protected:
    void ListCalledTemplates(std::vector<std::string>& listName) const override {
        listName.push_back(Custom_szPrefabPoolCall);
    }
};

/// The vine caller, Gugong: every fight begins with a call, and it calls again while it stands off or chases.
class CAIFSM_Gugong : public TAIFSM_Creature<eCallingFighterAIState> {
protected:
    void OnCreateState() override;
};

/// The vine caller's call: it keeps facing its target, and each tick brings one of its template at its spawn point.
class CAIState_Gugong_Call : public CAIState_CallAndSpawn {
public:
    explicit CAIState_Gugong_Call(std::string szCallBehaviorName)
        : CAIState_CallAndSpawn(std::move(szCallBehaviorName), false) {}

protected:
    void OnUpdate() override;
    void OnCallTick() override;
};

/// The screamer's tuning: what its scream brings after each attack, and where.
class CAIData_JianJiaoZhe : public CAIData {
public:
    struct sSpawnData {
        static void Describe(engine::Schema<sSpawnData>& schema);

        engine::Ref<engine::Node> pSpawnPoint;
        std::string szPrefabName;
    };

    static void Describe(engine::Schema<CAIData_JianJiaoZhe>& schema);

    std::vector<sSpawnData> Custom_listSpawnData;

protected:
    void ListCalledTemplates(std::vector<std::string>& listName) const override {
        for (const sSpawnData& spawn : Custom_listSpawnData) listName.push_back(spawn.szPrefabName);
    }
};

enum class eAIState_JianJiaoZhe {
    H_Partrol,
    Partrol_Partrol,
    Partrol_CheckNoise,
    Partrol_Attract,
    QuitFight,
    Support,
    H_Attack,
    Attack_Confront,
    Attack_Seek,
    Attack_Attack,
};

/// The screamer: it patrols, listens and visits its haunts, and every attack it finishes brings more of its kind.
class CAIFSM_JianJiaoZhe : public TAIFSM_Creature<eAIState_JianJiaoZhe> {
protected:
    void OnCreateState() override;
};

/// The screamer's attack: a finished one spawns its whole list; one broken off spawns nothing.
class CAIState_JianJiaoZhe_Attack : public CAIState_AttackThenAct {
public:
    using CAIState_AttackThenAct::CAIState_AttackThenAct;

protected:
    void OnAttackDone() override;
};
