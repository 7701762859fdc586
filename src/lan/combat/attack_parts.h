#pragma once

#include "combat/properties/attack_parts.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

/// The chances of buffs that an entity's hits carry; each machine computes them from its own player's records.
class CLanATKBuffPart : public CLanEntityPartBase, public CBuffChanceTable {
public:
    static void Describe(engine::Schema<CLanATKBuffPart>& schema);
};

/// The damage gains of an entity's hits, by weapon; attack-gain talents fill it on each machine.
class CLanATKGainPart : public CLanEntityPartBase, public CWeaponGains {
public:
    static void Describe(engine::Schema<CLanATKGainPart>& schema);

    /// The gain of the weapon in the hand slot of the entity's custom id; 0 without one.
    int GetValueByShortcut() const;
};

}  // namespace LAN
