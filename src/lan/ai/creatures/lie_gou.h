#pragma once

#include "lan/ai/machine/ai_fsm.h"

namespace engine {
class Registry;
}

namespace LAN {

/// The hunting dog of the shared places: it patrols while it looks for intruders, takes a warning pose while it is
/// watched, runs to help allies, fights in a group of chase, bite and stand-off, and walks back to its patrol when
/// the fight is over.
class CLanAIFSM_LieGou final : public CLanAIFSM {
public:
    enum class eAIState {
        Partrol = 0,
        QuitFight = 1,
        Warning = 2,
        Support = 3,
        H_Attack = 4,
        Attack_Seek = 5,
        Attack_Attack = 6,
        Attack_Confront = 7,
    };

    static void Describe(engine::Schema<CLanAIFSM_LieGou>& schema);

protected:
    void OnCreateState() override;
};

/// Registers the creature machines.
void RegisterLanCreatures(engine::Registry& registry);

}  // namespace LAN
