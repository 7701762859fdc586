#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// What a player's character wears, from its player's own records, shown on both machines.
class CLanEquipmentPart : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanEquipmentPart>& schema);
};

}  // namespace LAN
