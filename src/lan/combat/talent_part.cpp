#include "lan/combat/talent_part.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(buffs): the talents of the networked character, shared with the single-player talent part.

void CLanTalentPart::Describe(engine::Schema<CLanTalentPart>& /*schema*/) {}

}  // namespace LAN
