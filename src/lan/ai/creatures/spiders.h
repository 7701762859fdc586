#pragma once

#include "lan/ai/creatures/calling_creature.h"

// The spiders of the cave. They roam, help their brood, fight in a group of chase, bite and stand-off and scuttle
// home once the fight is over; the mother and the king call out the young of their group, and the great spider lets
// its brood out when it falls.
namespace LAN {

enum class eLanAIState_DaZhiZhu {
    Partrol = 0,
    QuitFight = 1,
    Support = 2,
    H_Attack = 3,
    Attack_Seek = 4,
    /// Named, but no state has it.
    Attack_Attack_Pre = 5,
    Attack_Attack = 6,
    /// Named, but no state has it.
    Attack_Attack_End = 7,
    Attack_Confront = 8,
};

/// The great spider: it opens each fight standing off, spits its charged shot at its foe, and when its mind stops
/// (it falls) lets the young of its group out at its spawn points.
class CLanAIFSM_DaZhiZhu final : public TLanAIFSM_Creature<eLanAIState_DaZhiZhu> {
protected:
    void OnCreateState() override;
    void OnShutDown() override;

private:
    /// Free young out at each spawn point that lies on open ground in its sight, else at its own feet. Host only.
    void ReleaseBrood();
};

enum class eLanAIState_Xiaozhizhu {
    Partrol = 0,
    QuitFight = 1,
    Support = 2,
    H_Attack = 3,
    Attack_Seek = 4,
    Attack_Attack = 5,
    Attack_Confront = 6,
};

/// The small cave spider: it runs at whoever it fights, bites and circles.
class CLanAIFSM_Xiaozhizhu final : public TLanAIFSM_Creature<eLanAIState_Xiaozhizhu> {
protected:
    void OnCreateState() override;
};

/// The poison spider: it rears at whoever it watches, and in a fight keeps rearing as it circles between its bites.
class CLanAIFSM_Duzhizhu final : public TLanAIFSM_Creature<eLanAIState_Warning> {
protected:
    void OnCreateState() override;
};

enum class eLanAIState_Muzhizhu {
    Partrol = 0,
    QuitFight = 1,
    Warning = 2,
    Support = 3,
    H_Attack = 4,
    Attack_Seek = 5,
    Attack_Attack = 6,
    Attack_Confront = 7,
    Call = 8,
};

/// The spider mother: she fights as the poison spider does, and calls out her young every so long in a fight, and
/// whenever she has been hurt enough since the fight last began again.
class CLanAIFSM_Muzhizhu final : public TLanAIFSM_Caller<eLanAIState_Muzhizhu, CLanAIData_Muzhizhu> {
protected:
    /// Builds nothing without her own record.
    void OnCreateState() override;
};

enum class eLanAIState_ZhiZhuWang {
    H_Partrol = 0,
    Partrol_Partrol = 1,
    QuitFight = 2,
    Support = 3,
    H_Attack = 4,
    Attack_Attack = 5,
    Attack_Confront = 6,
    Attack_Throw = 7,
    Attack_Call = 8,
};

/// The spider king: it never chases, but stands off and strikes at a foe of its choosing, throws on one timer and
/// calls its young on another, opening each fight with a call.
class CLanAIFSM_ZhiZhuWang final : public TLanAIFSM_Creature<eLanAIState_ZhiZhuWang> {
protected:
    /// Builds nothing without its own record.
    void OnCreateState() override;
    /// Sends both of its groups back into hiding.
    void OnActive() override;
};

/// The stone spider: it has no mind in games for two, and only stands where it was placed.
class CLanAIFSM_ShiZhu final : public CLanAIFSM {
protected:
    void OnCreateState() override {}
};

}  // namespace LAN
