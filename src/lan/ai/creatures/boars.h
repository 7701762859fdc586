#pragma once

#include "lan/ai/creatures/calling_creature.h"

namespace LAN {

enum class eLanAIState_DaYeZhu { Partrol = 0, Warning = 1, Seek = 2, Attack = 3 };

/// The wild boar: it roams, stares down a player it sees from afar, and once a fight starts chases and gores until
/// the fight ends, when it roams again.
class CLanAIFSM_DaYeZhu final : public TLanAIFSM_Creature<eLanAIState_DaYeZhu> {
protected:
    void OnCreateState() override;
};

enum class eLanAIState_HaoZhu {
    Partrol = 0,
    QuitFight = 1,
    Support = 2,
    H_Attack = 3,
    Attack_Seek = 4,
    Attack_Attack = 5,
    Attack_Confront = 6,
    Attack_RotateAttackSeek = 7,
    Attack_RotateAttack = 8,
    Attack_RotateAttackConfront = 9,
};

/// The quill boar: it fights with its first attack, and once badly hurt with its second for the rest of the fight.
class CLanAIFSM_HaoZhu final : public TLanAIFSM_Creature<eLanAIState_HaoZhu> {
protected:
    void OnCreateState() override;
};

enum class eLanAIState_HaoZhuWang {
    Partrol = 0,
    QuitFight = 1,
    Support = 2,
    H_Attack = 3,
    Attack_Call = 4,
    Attack_Seek = 5,
    Attack_Attack = 6,
    Attack_Confront = 7,
    Attack_RotateAttack = 8,
};

/// The boar king: it opens each fight by calling its group, then chases, gores and circles, calling again and
/// spinning out its second attack whenever their times come round.
class CLanAIFSM_HaoZhuWang final : public TLanAIFSM_Caller<eLanAIState_HaoZhuWang, CLanAIData_HaoZhuWang> {
protected:
    void OnCreateState() override;
};

}  // namespace LAN
