#pragma once

#include <string>

#include "lan/ai/creatures/calling_creature.h"
#include "lan/ai/states/fight_states.h"

namespace LAN {

enum class eLanAIState_DaHua {
    H_Partrol = 0,
    Partrol_Partrol = 1,
    QuitFight = 2,
    Support = 3,
    H_Attack = 4,
    Attack_Attack = 5,
    Attack_Confront = 6,
    Attack_Recover = 7,
    Attack_Call = 8,
};

/// The great flower, rooted where it grows: it watches and fights standing, strikes one of its foes at random, and
/// between strikes calls out the small flowers placed under its call group and recovers under a buff of its own.
class CLanAIFSM_DaHua final : public TLanAIFSM_Caller<eLanAIState_DaHua, CLanAIData_DaHua> {
protected:
    void OnCreateState() override;
};

enum class eLanAIState_XiaoHua {
    Spawn = 0,
    H_Partrol = 1,
    Partrol_Partrol = 2,
    QuitFight = 3,
    Support = 4,
    H_Attack = 5,
    Attack_Seek = 6,
    Attack_Attack = 7,
    Attack_Confront = 8,
};

/// The small flower: it comes out with a show, waits standing, and in a fight stands off and strikes.
class CLanAIFSM_XiaoHua final : public TLanAIFSM_Creature<eLanAIState_XiaoHua> {
protected:
    void OnCreateState() override;
};

/// The great flower's call: its cue, and once that is over one small flower beside each foe, up to the group's limit;
/// beside the flower itself for a foe off the ground or out of its sight.
class CLanAIState_DaHua_Attack_Call final : public CLanAIState_Attack {
public:
    using CLanAIState_Attack::CLanAIState_Attack;

    /// As many of the group are out as the limit allows; false without a record or a group.
    bool AchieveLimit() const;

protected:
    void OnBehaviorFinishCallback(const std::string& szName) override;
};

/// The great flower's rest: it plays its recovery and then gives itself the buff of its record.
class CLanAIState_DaHua_Recover final : public CLanAIState {
public:
    explicit CLanAIState_DaHua_Recover(std::string szHideBehaviorName)
        : m_szHideBehaviorName(std::move(szHideBehaviorName)) {}

    void OnHideCallBack(const std::string& szName);

protected:
    void OnActive() override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }

private:
    void Leave();
    /// A stun that broke the recovery off ends the rest, as its end would.
    void OnHideBrokenOff(const std::string& szName);

    std::string m_szHideBehaviorName;
};

}  // namespace LAN
