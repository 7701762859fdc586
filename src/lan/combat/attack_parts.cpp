/*
 * Registers both attack parts with empty schemas and looks up a weapon gain by the entity's custom
 * id.
 */
#include "lan/combat/attack_parts.h"

#include "engine/scene/schema.h"

namespace LAN {

void CLanATKBuffPart::Describe(engine::Schema<CLanATKBuffPart>& /*schema*/) {}

void CLanATKGainPart::Describe(engine::Schema<CLanATKGainPart>& /*schema*/) {}

int CLanATKGainPart::GetValueByShortcut() const {
    const CLanEntity* pEntity = entity();
    return pEntity ? GetValueInHandOf(pEntity->nCustomID) : 0;
}

}  // namespace LAN
