#pragma once

#include "combat/behaviours/attack_flight.h"
#include "combat/behaviours/timed_attack.h"
#include "lan/ai/behaviours/move_behavior.h"

namespace LAN {

/// The flight that every networked creature attack starts from: the creature itself moved in a straight line, one
/// step in each physics step, until it has covered the distance or is blocked. It runs on the host.
using CLanBehavior_AttackBase = TBehavior_AttackBase<sLanBehaviorFamily>;

/// The timed attack of the networked creatures: turn to the target, a wind-up with its animation and warning, a
/// strike whose hits fall on the strike animation's trigger events, maybe a combo, and a random closing wait. The
/// warnings show on every machine through the behaviour part; the hits are resolved on the host.
class CLanBehavior_Attack : public TBehavior_Attack<sLanBehaviorFamily> {
protected:
    /// On every machine, through the behaviour part.
    void ShutDownIndicator() override;
};

}  // namespace LAN

extern template class TBehavior_AttackBase<LAN::sLanBehaviorFamily>;
extern template class TBehavior_Attack<LAN::sLanBehaviorFamily>;
