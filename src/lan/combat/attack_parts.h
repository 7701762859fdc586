#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// The chances of buffs that an entity's hits carry; each machine computes them from its own player's records.
class CLanATKBuffPart : public CLanEntityPartBase {
public:
    static void Describe(engine::Schema<CLanATKBuffPart>& schema);
};

/// The damage gains of an entity's hits.
class CLanATKGainPart : public CLanEntityPartBase {
public:
    static void Describe(engine::Schema<CLanATKGainPart>& schema);
};

}  // namespace LAN
