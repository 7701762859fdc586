#pragma once

#include "combat/behaviours/close_attack_kinds.h"
#include "lan/ai/behaviours/attack_behavior.h"

namespace LAN {

// The strikes of the networked creatures: the same kinds as the single-player creatures', on the networked attack.
// Their warnings show on every machine; the hits are resolved on the host.

/// Sweeps the sector before the creature, foretold by a sector that follows it for the whole wind-up.
using CLanBehavior_Attack_NearSector = TBehavior_Attack_NearSector<CLanBehavior_Attack>;
/// Thrusts along a box before the creature; a thrust that lands gives the creature its configured buff.
using CLanBehavior_Attack_NearBox = TBehavior_Attack_NearBox<CLanBehavior_Attack>;
/// Slams a circle some way before the creature and leaves the configured effect at its centre.
using CLanBehavior_Attack_Circle = TBehavior_Attack_Circle<CLanBehavior_Attack>;
/// Vanishes at the end of the wind-up and appears near the target, striking all around.
using CLanBehavior_Attack_Flash = TBehavior_Attack_Flash<CLanBehavior_Attack>;
/// Keeps facing the target through the wind-up, then appears on the target's near side and sweeps a sector.
using CLanBehavior_Attack_FlashAttackNearSector = TBehavior_Attack_FlashAttackNearSector<CLanBehavior_Attack>;
/// Leaps to a spot near the target and strikes a circle where it lands.
using CLanBehavior_Attack_Jump = TBehavior_Attack_Jump<CLanBehavior_Attack>;
/// Charges ahead and strikes the first foes that come within reach in front, stopping there.
using CLanBehavior_Attack_FlyFront = TBehavior_Attack_FlyFront<CLanBehavior_Attack>;

}  // namespace LAN

extern template class TBehavior_Attack_InPlace<LAN::CLanBehavior_Attack>;
extern template class TBehavior_Attack_NearSector<LAN::CLanBehavior_Attack>;
extern template class TBehavior_Attack_NearBox<LAN::CLanBehavior_Attack>;
extern template class TBehavior_Attack_Circle<LAN::CLanBehavior_Attack>;
extern template class TBehavior_Attack_Flash<LAN::CLanBehavior_Attack>;
extern template class TBehavior_Attack_FlashAttackNearSector<LAN::CLanBehavior_Attack>;
extern template class TBehavior_Attack_Jump<LAN::CLanBehavior_Attack>;
extern template class TBehavior_Attack_FlyFront<LAN::CLanBehavior_Attack>;
