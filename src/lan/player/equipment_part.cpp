#include "lan/player/equipment_part.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(equipment): the networked equipment part.

void CLanEquipmentPart::Describe(engine::Schema<CLanEquipmentPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

}  // namespace LAN
