#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/subscriptions.h"
#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_state.h"

// Four creatures that fight without a warning first: they roam watching, help their friends, fight in a group of
// their own and walk home when the fight is over. What sets them apart lies inside the fight.
namespace LAN {

struct sLanFightData;

enum class eLanAIState_CiQiu {
    Partrol = 0,
    QuitFight = 1,
    Support = 2,
    H_Attack = 3,
    Attack_Seek = 4,
    Attack_Confront = 5,
    Attack_Attack = 6,
    Attack_Attack2 = 7,
};

/// The quill ball: it opens every fight with a blow, answers every blow it takes in the fight, but those of buffs,
/// with a second attack, and remembers which way the last blow came from for its roll.
class CLanAIFSM_CiQiu final : public TLanAIFSM_Creature<eLanAIState_CiQiu> {
public:
    /// The way the last blow went, flat and of length one; zero until the first blow. Kept after the fight.
    engine::Vec3 m_v3OnHitDir{};

    /// Keeps the way a blow went: its attack direction, or else the way from where it was struck from to the ball.
    void OnHitCallBack(const sLanFightData& pData);

protected:
    void OnCreateState() override;
    void OnRelease() override;
    void OnActive() override;
    void OnShutDown() override;

private:
    void Unsubscribe();

    engine::Subscriptions m_heard;
};

enum class eLanAIState_EGui {
    Partrol = 0,
    QuitFight = 1,
    Support = 2,
    H_Attack = 3,
    Attack_Seek = 4,
    Attack_Attack = 5,
    Attack_Hide = 6,
};

/// The hungry ghost: it walks everywhere, and after every blow hides for a while under a buff.
class CLanAIFSM_EGui final : public TLanAIFSM_Creature<eLanAIState_EGui> {
protected:
    void OnCreateState() override;
};

/// The ghost's hiding: it sinks away, stays hidden under its buff for the keep time, and comes up again.
class CLanAIState_EGui_Hide final : public CLanAIState {
public:
    CLanAIState_EGui_Hide(std::string szHideBehaviorName, std::string szHideKeepBehaviorName,
                          std::string szHideEndBehaviorName, float fHideTimeKeep)
        : m_szHideBehaviorName(std::move(szHideBehaviorName)),
          m_szHideKeepBehaviorName(std::move(szHideKeepBehaviorName)),
          m_szHideEndBehaviorName(std::move(szHideEndBehaviorName)),
          m_fHideTimeKeep(fHideTimeKeep) {}

    /// The sinking has ended: plays the hidden loop and puts the hiding buff on the ghost; nothing without its tuning
    /// data.
    void OnHideFinish(const std::string& szName);
    /// The coming-up has ended: leaves the state.
    void OnHideEndFinish(const std::string& szName);

protected:
    void OnActive() override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }
    void OnUpdate() override;

private:
    void Leave();

    std::string m_szHideBehaviorName;
    std::string m_szHideKeepBehaviorName;
    std::string m_szHideEndBehaviorName;
    float m_fHideTimeKeep = 0;
    /// Runs on from the previous stay.
    float m_fHideTimeCount = 0;
};

enum class eLanAIState_HuoYan {
    H_Partrol = 0,
    Partrol_Partrol = 1,
    QuitFight = 2,
    Support = 3,
    H_Attack = 4,
    Attack_Seek = 5,
    Attack_Attack = 6,
    Attack_Confront = 7,
    Attack_Throw = 8,
    Attack_Attack2_Seek = 9,
    Attack_Attack2 = 10,
};

/// The flame creature: it chases, strikes and stands off, and on two timers that count while it chases or stands
/// off throws at its foe or closes in for its fire stream.
class CLanAIFSM_HuoYan final : public TLanAIFSM_Creature<eLanAIState_HuoYan> {
protected:
    void OnCreateState() override;
};

enum class eLanAIState_JuWen {
    H_Partrol = 0,
    Partrol_Partrol = 1,
    QuitFight = 2,
    Support = 3,
    H_Attack = 4,
    Attack_Seek = 5,
    Attack_Attack = 6,
    Attack_Confront = 7,
    Attack_Fly_Seek = 8,
    Attack_Fly = 9,
    Attack_Fly_End = 10,
    Attack_Attack2_Seek = 11,
    Attack_Attack2 = 12,
};

/// The giant mosquito: it chases, strikes and stands off, and on two timers closes in to its own distances for a
/// flight with its landing blow, or for a second strike.
class CLanAIFSM_JuWen final : public TLanAIFSM_Creature<eLanAIState_JuWen> {
protected:
    void OnCreateState() override;
};

}  // namespace LAN
