/*
 * Builds the list of avatar resources that dress a figure, and reads the scale that goes with it.
 * A list starts from the resources of an avatar row, and equipment is laid over them afterwards,
 * so the order of the calls decides which resource a part ends up with. An id without a row is
 * skipped without a report, so a list can come back short or empty. The scale lookups follow the
 * same rows from character or unit to avatar.
 */
#include "player/avatar/avatar_system.h"

#include "data/tables/unit_config.h"
#include "engine/base/ordered_map.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material_system.h"

namespace {

using ePart = sAvatarResourceConfig::eAvatarPart;
using eEquipPart = sEquipmentConfig::eEquipPart;

/// One resource for each part; a later one of a part takes the place of the earlier, in the earlier's place.
class CDollParts {
public:
    void Put(int nResourceID) {
        // An unknown id leaves the part as it was, so the map holds no null resource and List
        // needs no test.
        if (auto pResource = FindConfig<sAvatarResourceConfig>(nResourceID)) m_dicPart[pResource->ePart] = pResource;
    }
    void PutAvatar(int nAvatarID) {
        if (const auto pAvatar = FindConfig<sAvatarConfig>(nAvatarID)) {
            for (const int nResourceID : pAvatar->listResID) Put(nResourceID);
        }
    }
    void PutWorn(const CEquipment* pEquipment) {
        if (!pEquipment) return;
        if (const sEquipmentConfig* pConfig = pEquipment->pEquipmentConfig()) {
            for (const int nResourceID : pConfig->listAvatarResourceID) Put(nResourceID);
        }
    }

    IAvatarSystem::ResourceList List() const {
        IAvatarSystem::ResourceList list;
        for (const auto& [ePartOf, pResource] : m_dicPart) list.push_back(pResource);
        return list;
    }

private:
    engine::OrderedMap<ePart, ConfigPtr<sAvatarResourceConfig>> m_dicPart;
};

float ScaleOf(int nAvatarID) {
    const auto pAvatar = FindConfig<sAvatarConfig>(nAvatarID);
    return pAvatar ? pAvatar->fScaleIndex : 1;
}

}  // namespace

IAvatarSystem::ResourceList CAvatarSystem::GetAvatarRes_Character(int nCustomID, int nCharacterConfigID) const {
    CDollParts parts;
    if (const auto pCharacter = FindConfig<sCharacterConfig>(nCharacterConfigID))
        parts.PutAvatar(pCharacter->nAvatarID);
    const auto& systems = Systems();
    // Without either system the figure still comes back, dressed in its avatar row alone.
    if (!systems.containerSystem || !systems.materialSystem) return parts.List();
    // Where two worn pieces cover the same part, the one later in the container's list shows.
    for (const engine::Uid UID :
         systems.containerSystem->GetContainerMaterialList(nCustomID, eContainerTypeEnum::Equipment)) {
        const CEquipment* pEquipment = AsEquipment(systems.materialSystem->GetMaterialByUID(UID));
        // The weapon in the hand never changes the player's figure.
        if (pEquipment && pEquipment->ePart() != eEquipPart::Shortcut) parts.PutWorn(pEquipment);
    }
    return parts.List();
}

IAvatarSystem::ResourceList CAvatarSystem::GetAvatarRes_Unit(int nUnitConfigID) const {
    if (nUnitConfigID == 0) return {};
    CDollParts parts;
    // A unit without a row still goes on to its equipment, so the list may hold worn parts alone.
    if (const auto pUnit = FindConfig<sUnitConfig>(nUnitConfigID)) parts.PutAvatar(pUnit->nAvatarID);
    // Slots run upward from Start to Bag, so a higher slot wins a part over a lower one. A slot
    // numbered above Bag would not be visited.
    if (const auto& pEquipment = Systems().equipmentSystem) {
        // A unit's equipment is kept under its config id; the hand counts.
        for (int nSlot = static_cast<int>(eEquipPart::Start); nSlot <= static_cast<int>(eEquipPart::Bag); ++nSlot)
            parts.PutWorn(pEquipment->GetEquipmentByType(static_cast<eEquipPart>(nSlot), nUnitConfigID));
    }
    return parts.List();
}

IAvatarSystem::ResourceList CAvatarSystem::GetAvatarRes_Base(int nAvatarID) const {
    CDollParts parts;
    parts.PutAvatar(nAvatarID);
    return parts.List();
}

float CAvatarSystem::GetAvatarScale_Character(int nCharacterConfigID) const {
    const auto pCharacter = FindConfig<sCharacterConfig>(nCharacterConfigID);
    // Two rows are needed, the character's and then its avatar's; with either one missing the
    // scale is 1.
    return pCharacter ? ScaleOf(pCharacter->nAvatarID) : 1;
}

float CAvatarSystem::GetAvatarScale_Unit(int nUnitConfigID) const {
    const auto pUnit = FindConfig<sUnitConfig>(nUnitConfigID);
    return pUnit ? ScaleOf(pUnit->nAvatarID) : 1;
}

float CAvatarSystem::GetAvatarScale_Base(int nAvatarID) const {
    return ScaleOf(nAvatarID);
}
