#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// The talents of a player's character, from this machine's own player's records.
class CLanTalentPart : public CLanEntityPartBase {
public:
    static void Describe(engine::Schema<CLanTalentPart>& schema);
};

}  // namespace LAN
