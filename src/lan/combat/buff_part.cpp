#include "lan/combat/buff_part.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(buffs): the networked buff part, its buffs, presentation and effects.

void CLanBuffPart::Describe(engine::Schema<CLanBuffPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

bool CLanBuffPart::AddBuff(int /*nBuffID*/, CLanEntity* /*pTriggerEntity*/) {
    return false;
}

bool CLanBuffPart::HaveBuff(int /*nBuffID*/) const {
    return false;
}

void CLanBuffPart::RemoveBuff(int /*nBuffID*/) {}

void CLanBuffPart::Active() {}

void CLanBuffPart::ShutDown() {}

}  // namespace LAN
