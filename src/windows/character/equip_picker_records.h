#pragma once

#include "data/tables/equipment_config.h"

// What the slot pickers are opened with. The wearer may be the player's character or a worker; the items come from
// the character's Bag.

/// The picker of an armour slot.
struct sUI_Game_Equip_Equipment {
    int nCustomID_Belong = 0;
    int nCustomID_Character = 0;
    sEquipmentConfig::eEquipPart ePart = sEquipmentConfig::eEquipPart::Head;
};

/// The picker of the weapon in hand.
struct sUI_Game_Equip_Shortcut {
    int nCustomID_Belong = 0;
    int nCustomID_Character = 0;
};
