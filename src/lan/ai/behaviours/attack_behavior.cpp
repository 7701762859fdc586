/*
 * Instantiates the shared attack templates for networked creatures and passes an attack's
 * indicator shut-down to the behaviour part, if there is one, which relays it to every machine.
 */
#include "lan/ai/behaviours/attack_behavior.h"

#include "combat/behaviours/attack_flight_impl.h"
#include "combat/behaviours/timed_attack_impl.h"
#include "lan/ai/behavior_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/animation_part.h"

template class TBehavior_AttackBase<LAN::sLanBehaviorFamily>;
template class TBehavior_Attack<LAN::sLanBehaviorFamily>;

namespace LAN {

void CLanBehavior_Attack::ShutDownIndicator() {
    if (CLanBehaviorPart* pPart = BehaviorPart()) pPart->ShutDownIndicator();
}

}  // namespace LAN
