#pragma once

#include "lan/ai/machine/ai_fsm.h"

namespace LAN {

/// The wild boar: it roams, stares down a player it sees from afar, and once a fight starts chases and gores until
/// the fight ends, when it roams again.
class CLanAIFSM_DaYeZhu final : public CLanAIFSM {
public:
    enum class eAIState { Partrol = 0, Warning = 1, Seek = 2, Attack = 3 };

    static void Describe(engine::Schema<CLanAIFSM_DaYeZhu>& schema);

protected:
    void OnCreateState() override;
};

/// The quill boar: it fights with its first attack, and once badly hurt with its second for the rest of the fight.
class CLanAIFSM_HaoZhu final : public CLanAIFSM {
public:
    enum class eAIState {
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

    static void Describe(engine::Schema<CLanAIFSM_HaoZhu>& schema);

protected:
    void OnCreateState() override;
};

/// The boar king: it opens each fight by calling its group, then chases, gores and circles, calling again and
/// spinning out its second attack whenever their times come round.
class CLanAIFSM_HaoZhuWang final : public CLanAIFSM {
public:
    enum class eAIState {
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

    static void Describe(engine::Schema<CLanAIFSM_HaoZhuWang>& schema);

protected:
    void OnCreateState() override;
    /// Sends the whole group home.
    void OnActive() override;
};

}  // namespace LAN
