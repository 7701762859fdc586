#pragma once

#include "lan/ai/creatures/creature_machine.h"

namespace LAN {

/// The hunting dog of the shared places: it patrols while it looks for intruders, takes a warning pose while it is
/// watched, runs to help allies, fights in a group of chase, bite and stand-off, and walks back to its patrol when
/// the fight is over.
class CLanAIFSM_LieGou final : public TLanAIFSM_Creature<eLanAIState_Warning> {
protected:
    void OnCreateState() override;
};

}  // namespace LAN
