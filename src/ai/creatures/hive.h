#pragma once

#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/creature_machine.h"
#include "ai/creatures/call_and_spawn.h"
#include "ai/creatures/fighter_states.h"
#include "engine/base/subscriptions.h"

struct sFightData;
struct sFightResultData;

/// A beehive's tuning: what it lets out, how often, and how many at a time or at a blow.
class CAIData_FengChao : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_FengChao>& schema);

    std::string Custom_Call_Template = "monster_feng_bianyi";
    /// Seconds between the releases while it fights.
    float Custom_Call_Gap = 10;
    int Custom_Call_Num = 1;
    /// Let out at a blow.
    int Custom_Call_HitNum = 1;

protected:
    void ListCalledTemplates(std::vector<std::string>& listName) const override {
        listName.push_back(Custom_Call_Template);
    }
};

/// A brood mother's tuning: what she calls, and after how much chasing and standing off.
class CAIData_Zibaochongmu : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Zibaochongmu>& schema);

    std::string Custom_Call_Template;
    /// Seconds of chasing and standing off, added together, between calls.
    float Custom_Call_Gap = 10;

protected:
    void ListCalledTemplates(std::vector<std::string>& listName) const override {
        listName.push_back(Custom_Call_Template);
    }
};

enum class eAIState_FengChao { Partrol, Attack_Call };

/// The beehive hangs where it is and, while it has a target, lets creatures out at an interval and at every blow.
class CAIFSM_FengChao : public TAIFSM_Creature<eAIState_FengChao> {
protected:
    void OnCreateState() override;
};

/// The brood mother fights as an ordinary fighter and now and then stops to call creatures out at her feet.
class CAIFSM_Zibaochongmu : public TAIFSM_Creature<eCallingFighterAIState> {
protected:
    void OnCreateState() override;
};

/// The beehive's release: on its clock and at blows (no more than one release each half second), each time shaking
/// with "hit" unless it already shakes.
class CAIState_FengChao_Call : public CAIState {
public:
    void Spawn(int nNum);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnRelease() override;
    void OnUpdate() override;

private:
    void OnHitSuccCallback(const sFightData& pFightData, const sFightResultData& pResultData);
    void OnHitCallback(const std::string& szName);
    void Unsubscribe();

    float m_fTimeCount = 0;
    /// Scene time of the last release at a blow; far enough back at first that the first blow counts.
    float m_fLastHitTime = -1e9f;
    /// What it hears of other objects' signals, from `OnActive` to `Unsubscribe`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// The brood mother's call: one creature at her feet on each tick of it.
class CAIState_Zibaochongmu_Call : public CAIState_CallAndSpawn {
public:
    explicit CAIState_Zibaochongmu_Call(std::string szCallBehaviorName)
        : CAIState_CallAndSpawn(std::move(szCallBehaviorName)) {}

protected:
    void OnCallTick() override;
};
