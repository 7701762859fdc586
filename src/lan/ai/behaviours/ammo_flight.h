#pragma once

#include <cstdint>
#include <string>

#include "combat/behaviours/shot_flight.h"
#include "lan/ai/behaviours/attack_behavior.h"

namespace LAN {

/// The flight of a networked shot, run on the machine that made it: the host for the creatures' shots, the shooter's
/// own machine for a player's. On the host the hit lands at once; on a client it is found here and the local player's
/// character reports it to the host, which applies it.
class CLanBehavior_Attack_Ammo final : public TBehavior_Attack_Ammo<sLanBehaviorFamily> {
    bool StrikeOnPath(engine::Vec2 v2Origin, engine::Vec2 v2Dir, float fLength) override;
    void AfterHit() override;

    /// The fighter hit and the trigger it was hit at, as the host must be told.
    std::uint32_t m_nHitNetId = 0;
    std::string m_szHitTrigger;
};

}  // namespace LAN

extern template class TBehavior_ShotFlight<LAN::sLanBehaviorFamily>;
extern template class TBehavior_Attack_Ammo<LAN::sLanBehaviorFamily>;
