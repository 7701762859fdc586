#pragma once

#include <vector>

#include "core/game_system.h"
#include "data/tables/equipment_config.h"
#include "engine/base/uid.h"

class CEquipment;

/// What owners wear, in their Equipment containers. Equipping and unequipping move items between the wearer's
/// Equipment container and the Bag of the character who hands them over; each fires `Equipment_Change`.
class IEquipmentSystem : public IGameSubsystem {
public:
    /// Wears the item on the belonging owner, from the character's Bag: the whole stack when its row says so, else one
    /// unit. What that part wore goes back to the Bag, unless it was the default. Nothing for an unknown, empty or
    /// worn-out item; a stack of items with durability is refused with an error line.
    virtual void EquipEquipment(engine::Uid equipmentUID, int nCustomID_Belong, int nCustomID_Character) = 0;
    /// Back to the character's Bag; the default of a part stays worn. Nothing for an unknown item.
    virtual void UnEquipEquipment(engine::Uid equipmentUID, int nCustomID_Belong, int nCustomID_Character) = 0;
    /// One per part that has something, in part order.
    virtual std::vector<CEquipment*> GetAllEquipment(int nCustomID_Belong) = 0;
    /// What is worn there, else the default of the part (made on the first question); null for owner 0.
    virtual CEquipment* GetEquipmentByType(sEquipmentConfig::eEquipPart ePart, int nCustomID_Belong) = 0;
    /// By row: any item of a default's row counts.
    virtual bool IsDefault(int nCustomID, const CEquipment* pEquipment) const = 0;
    virtual bool IsEquiped(int nCustomID, engine::Uid UID) const = 0;
    /// One unit of the weapon's ammunition from the character's Bag, if there is one.
    virtual void ReduceAmmo(engine::Uid equipmentUID, int nCustomID_Character) = 0;
};

/// What the character wears at that part in the running game's system, or null.
CEquipment* EquipmentWornAt(sEquipmentConfig::eEquipPart ePart, int nCustomID);
/// What the character holds in hand (its shortcut part), or null.
CEquipment* EquipmentInHand(int nCustomID);
/// The row of what the character holds in hand, or null.
const sEquipmentConfig* EquipmentRowInHand(int nCustomID);

/// The running EquipmentSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IEquipmentSystem`'s.
class CEquipmentSystem final : public IEquipmentSystem {
public:
    void EquipEquipment(engine::Uid equipmentUID, int nCustomID_Belong, int nCustomID_Character) override;
    void UnEquipEquipment(engine::Uid equipmentUID, int nCustomID_Belong, int nCustomID_Character) override;
    std::vector<CEquipment*> GetAllEquipment(int nCustomID_Belong) override;
    CEquipment* GetEquipmentByType(sEquipmentConfig::eEquipPart ePart, int nCustomID_Belong) override;
    bool IsDefault(int nCustomID, const CEquipment* pEquipment) const override;
    bool IsEquiped(int nCustomID, engine::Uid UID) const override;
    void ReduceAmmo(engine::Uid equipmentUID, int nCustomID_Character) override;

    /// The default instance of the part, made when missing; null when the part has none or its row is no equipment.
    CEquipment* GetDefaultEquipment(int nCustomID, sEquipmentConfig::eEquipPart ePart);
    void ChangeToDefaultEquipment(int nCustomID, sEquipmentConfig::eEquipPart ePart) {
        GetDefaultEquipment(nCustomID, ePart);
    }
};
