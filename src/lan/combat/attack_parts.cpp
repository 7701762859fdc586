#include "lan/combat/attack_parts.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(buffs): the attack-buff and attack-gain parts, shared with the single-player ones.

void CLanATKBuffPart::Describe(engine::Schema<CLanATKBuffPart>& /*schema*/) {}

void CLanATKGainPart::Describe(engine::Schema<CLanATKGainPart>& /*schema*/) {}

}  // namespace LAN
