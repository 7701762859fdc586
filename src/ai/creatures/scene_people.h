#pragma once

#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm_avatarable.h"
#include "ai/ai_state.h"
#include "ai/ai_transition.h"
#include "ai/creature_machine.h"
#include "engine/base/subscriptions.h"

struct sFightData;
struct sFightResultData;

/// A townsperson's tuning. The two buffs are kept for the scenes that name them; nothing here gives them.
class CAIData_NPCAttractable : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_NPCAttractable>& schema);

    int nTargetBuffID = 10001;
    int nOnDeadBuffID = 10001;
};

/// A townsperson: wanders between the scene's attraction places, runs from an enemy it finds, and may fight back when
/// hit. It calms down once nothing threatens it and stops fighting after half a minute without a blow.
class CAIFSM_NPCAttractable : public CAIFSM_Avatarable {
protected:
    /// Also binds the death step to the fight object for the machine's whole life, besides the binding it has while
    /// it runs: a death while running calls it twice.
    void OnCreateState() override;
    void OnRelease() override;

private:
    /// What it hears of other objects' signals, from `OnCreateState` to `OnRelease`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Everyday life: wandering and staying, with a look for enemies every few tenths of a second.
class CAIHState_NPCAttractable_Normal : public CAIHState {
public:
    static constexpr float SUB_GAP_TIME = 0.3f;

protected:
    void OnActive() override;
    void OnUpdate() override;

private:
    float m_fTimeCount = 0;
};

/// Running from an enemy and waiting to see whether it comes on.
class CAIHState_NPCAttractable_Flee : public CAIHState {};

/// One run straight away from the current target, for the flight distance.
class CAIState_NPCAttractable_Flee : public CAIState {
public:
    explicit CAIState_NPCAttractable_Flee(std::string moveBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnFleeFinish(const std::string& szName);

    std::string m_szMoveBehaviorName;
};

/// Stands after a flight, looking for enemies each second.
class CAIState_NPCAttractable_FleeStand : public CAIState {
public:
    static constexpr float SUB_GAP_TIME = 1.0f;
    explicit CAIState_NPCAttractable_FleeStand(std::string szBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    float m_fTimeCount = 0;
    std::string m_szBehaviorName;
};

/// Fires on a hit taken, with a chance in percent for each.
class CAITransition_NPCAttractable_OnHitPercent : public CAITransition {
public:
    explicit CAITransition_NPCAttractable_OnHitPercent(float fPercent) : m_fPercent(fPercent) {}

protected:
    bool CheckAchieve() override { return false; }
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override { Unsubscribe(); }

private:
    void OnHit(const sFightData& pFightData);
    void Unsubscribe();
    float m_fPercent = 0;
    /// What it hears of other objects' signals, from `OnActive` to `Unsubscribe`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Fires once the person has gone the target time without being hit.
class CAITransition_NPCAttractable_Attack2Partrol : public CAITransition {
public:
    explicit CAITransition_NPCAttractable_Attack2Partrol(float fTargetTime) : m_fTargetTime(fTargetTime) {}

protected:
    bool CheckAchieve() override { return m_fTimeCount >= m_fTargetTime; }
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override { Unsubscribe(); }
    void OnUpdate() override;

private:
    void OnHit(const sFightData& pFightData);
    void Unsubscribe();
    float m_fTargetTime = 0;
    float m_fTimeCount = 0;
    /// What it hears of other objects' signals, from `OnActive` to `Unsubscribe`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// A greeter's tuning: its greeting, how near the player must come, and its lines.
class CAIData_NPC_DaZhaoHu : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_NPC_DaZhaoHu>& schema);

    std::string DaZhaoHu_BehaviorName;
    float DaZhaoHu_TriggerDist = 0;
    /// Seconds between two lines.
    CRandomNum DaZhaoHu_RandomTalkTime;
    /// The text ids of its lines, both ends included.
    CRandomIntWithoutGap DaZhaoHu_RandomHeadTalk;
};

enum class eAIState_NPC_DaZhaoHu { H_Normal, Partrol, Attract, DaZhaoHu };

/// A greeter: wanders between the places of the scene, and greets the player who comes near, calling out now and
/// then until the player walks on.
class CAIFSM_NPC_DaZhaoHu : public TAIFSM_Creature<eAIState_NPC_DaZhaoHu, CAIFSM_Avatarable> {
protected:
    void OnCreateState() override;
};

/// Greets the player: plays the greeting, faces the player and calls out a line at random intervals.
class CAIState_NPC_DaZhaohu : public CAIState {
public:
    explicit CAIState_NPC_DaZhaohu(std::string szBehaviorName);

    /// Says one line over its head, and draws the time to the next.
    void ShowHeadTalk();

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    std::string m_szBehaviorName;
    float m_fHeadTalkTimeCount = 0;
    float m_fHeadTalkTimeGap = 0;
};

/// A runner's tuning: it runs to the flight point of the shared values.
class CAIData_Run2Point : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Run2Point>& schema);
};

enum class eAIState_Run2Point { Run };

/// A figure that runs to a point, stands, and goes out of the scene.
class CAIFSM_Run2Point : public TAIFSM_Creature<eAIState_Run2Point, CAIFSM_Avatarable> {
protected:
    void OnCreateState() override;
};

class CAIState_Run2Point_Run : public CAIState {
public:
    CAIState_Run2Point_Run(std::string szStandBehaviorName, std::string szMoveBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnArrive(const std::string& szName);

    std::string m_szStandBehaviorName;
    std::string m_szMoveBehaviorName;
};

/// The circler's tuning: what it keeps between itself and the player, and what it calls out meanwhile.
class CAIData_YinHu : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_YinHu>& schema);

    engine::Ref<engine::Node> Custom_pAroundPos;
    /// Seconds between two lines, drawn once a fight.
    CRandomNum Custom_Flee_pRandomTalkTime;
    /// The text ids of its lines, both ends included.
    CRandomIntWithoutGap Custom_Flee_pTalkID;
};

enum class eAIState_YinHu { Partrol, QuitFight, Fight };

/// One who never fights back: while a fight is on it keeps a thing of the scene between itself and the player, calling
/// out, and once it is over it goes home and wanders.
class CAIFSM_YinHu : public TAIFSM_Creature<eAIState_YinHu, CAIFSM_Avatarable> {
protected:
    void OnCreateState() override;
};

/// Runs to the point across the tied thing from the player, again whenever the player moves round it.
class CAIState_YinHu_Round : public CAIState {
public:
    CAIState_YinHu_Round(std::string szStandBehaviorName, std::string szMoveBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void Stand();
    void OnMoveBehaviorFinish(const std::string& szName);

    std::string m_szStandBehaviorName;
    std::string m_szMoveBehaviorName;
    float m_fRandomTalkTimeGap = 0;
    float m_fRandomTalkTimeCount = 0;
    float m_fFindPosTimeCount = 0;
};
