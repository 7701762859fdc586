#pragma once

#include <cstdint>

#include "lan/ai/creatures/creature_machine.h"

namespace LAN {

enum class eLanAIState_ShanDianQuan {
    Partrol = 0,
};

/// The lightning hound of the old workshop: it only patrols, but on the host it strikes everything about it with
/// lightning at a fixed interval, and every machine draws a bolt from it to each one struck.
class CLanAIFSM_ShanDianQuan final : public TLanAIFSM_Creature<eLanAIState_ShanDianQuan> {
public:
    static void Describe(engine::Schema<CLanAIFSM_ShanDianQuan>& schema);

    /// The circle strike on the host, from the creature's "attack" configuration; a lightning call for each one hit.
    void CircleAttack();
    /// On every machine: a bolt from the creature to the networked object of that id, when this machine knows it.
    void RpcCreateLightning(std::uint64_t UID);

    /// Scene time of the last strike.
    float m_fLastHitTime = 0;

protected:
    void OnCreateState() override;
    void OnUpdate() override;
};

}  // namespace LAN
