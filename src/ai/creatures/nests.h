#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/creature_machine.h"
#include "ai/creatures/call_and_spawn.h"
#include "ai/creatures/stand_ground_fight.h"
#include "engine/base/subscriptions.h"

class IFightObj;

/// An infected nest's tuning: what it brings out beside each fighting enemy, and what at its spawn points.
class CAIData_Ganran_Chaoxue : public CAIData {
public:
    /// One weighted choice of what comes out at the spawn points.
    struct sSpawnData {
        static void Describe(engine::Schema<sSpawnData>& schema);

        int nProp = 100;
        std::string szTemplate;
    };

    static void Describe(engine::Schema<CAIData_Ganran_Chaoxue>& schema);

    std::string Custom_Fight_Template;
    /// Seconds between the spawns beside the enemies.
    float Custom_Fight_Gap = 15;
    /// The largest offset, on x and on y, of such a spawn from its enemy.
    float Custom_Fight_SpawnOffset = 0.3f;
    /// A target this near is struck.
    float Custom_Fight_AttackDist = 3;
    std::vector<sSpawnData> Custom_Fight_listTemplate2;
    std::vector<engine::Ref<engine::Node>> Custom_Fight_listSpawnPoint;
    /// Seconds between the spawns at the points.
    float Custom_Fight_Gap2 = 15;

protected:
    void ListCalledTemplates(std::vector<std::string>& listName) const override {
        listName.push_back(Custom_Fight_Template);
        for (const sSpawnData& spawn : Custom_Fight_listTemplate2) listName.push_back(spawn.szTemplate);
    }
};

/// A beetle nest's tuning: what it calls, when it calls again, and how long it hides at most.
class CAIData_Jiachongchaoxue : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Jiachongchaoxue>& schema);

    std::string Custom_Call_Template;
    /// Seconds of idling in a fight after which it calls.
    float Custom_Call_Gap = 10;
    /// Damage taken while idling in a fight after which it calls.
    int Custom_Call_HPCount = 500;
    float Custom_Hide_ExitTime = 15;
    /// Whatever the nest has called, as it fights; filled while playing and never pruned.
    std::vector<engine::Ref<IFightObj>> Custom_listSpawnFightObj;

protected:
    void ListCalledTemplates(std::vector<std::string>& listName) const override {
        listName.push_back(Custom_Call_Template);
    }
};

enum class eAIState_Ganran_Chaoxue { Partrol, H_Attack, Attack_Fight, Attack_Attack };

/// The infected nest stands its ground, strikes enemies that come near and, on two clocks of its own, brings out a
/// creature beside every fighting enemy and more at its spawn points.
class CAIFSM_Ganran_Chaoxue : public TAIFSM_Creature<eAIState_Ganran_Chaoxue> {
protected:
    void OnCreateState() override;
};

enum class eAIState_Jiachongchaoxue { InitCall, Partrol, H_Fight, Fight_Idle, Fight_Call, Fight_Hide };

/// The beetle nest calls a wave when the scene starts; in a fight it hides while its beetles live, comes out, and
/// calls again after a while or after taking enough blows.
class CAIFSM_Jiachongchaoxue : public TAIFSM_Creature<eAIState_Jiachongchaoxue> {
protected:
    void OnCreateState() override;
};

/// The infected nest's fight: the stand-ground fight with two spawn clocks that run on while it is busy, so that a
/// spawn that fell due meanwhile comes on its first free frame.
class CAIState_Ganran_Chaoxue_Fight : public CAIState_StandGroundFight {
public:
    CAIState_Ganran_Chaoxue_Fight(std::string szIdleBehavior, std::string szHitBehavior, std::string szSpawnBehavior);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;
    std::optional<float> AttackDist() const override;
    bool IsBusy() const override;

private:
    void StartSpawn(bool bSecond);
    void OnSpawnTriggerCallback(const std::string& szName, const std::string& szParam);
    void OnSpawnFinishCallback(const std::string& szName);
    void OnSpawn2TriggerCallback(const std::string& szName, const std::string& szParam);
    void OnSpawn2FinishCallback(const std::string& szName);

    std::string m_szSpawnBehavior;
    float m_fTimeCount = 0;
    float m_fTimeCount2 = 0;
    bool m_bIsSpawn = false;
    bool m_bIsSpawn2 = false;
    bool m_bLoggedNoChoice = false;
};

/// The beetle nest's call: one object from its template at the nest on each tick, whose fight objects it remembers.
class CAIState_Jiachongchaoxue_Call : public CAIState_CallAndSpawn {
public:
    CAIState_Jiachongchaoxue_Call() : CAIState_CallAndSpawn("call") {}

protected:
    void OnCallTick() override;
};

/// The beetle nest idling in a fight: it flinches at every blow, a blow during a flinch refreshing it.
class CAIState_Jiachongchaoxue_FightIdle : public CAIState {
protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnHitCallback(const sFightData& pFightData);
    void OnHitBreakOffCallback(const std::string& szName);
    void OnHitFinishCallback(const std::string& szName);
    void Leave();
    /// What it hears of other objects' signals, from `OnActive` to `Leave`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// The beetle nest hidden: it stays down while one of its called creatures lives, for a time at most, then comes out.
class CAIState_Jiachongchaoxue_Hide : public CAIState {
protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void OnHideBehaviorFinish(const std::string& szName);
    void OnEndBreakOffCallback(const std::string& szName);
    void OnEndFinishCallback(const std::string& szName);
    void Leave();
    bool AnyCalledAlive(const CAIData_Jiachongchaoxue& data) const;

    std::string m_szBehaviorNameHide = "hide";
    std::string m_szBehaviorNameKeep = "hide_keep";
    std::string m_szBehaviorNameEnd = "hide_end";
    float m_fTimeCount = 0;
    bool m_bIsEnd = false;
};
