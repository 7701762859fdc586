/*
 * Keeps running sums of buff chances by buff and of damage gains by weapon.
 */
#include "combat/properties/attack_parts.h"

#include "core/game_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"

void CBuffChanceTable::ChangeBuffPro(int nBuffID, int nProp) {
    // Has to be asked before the lookup below, which inserts a missing key. Adding 20 and then -20
    // erases the entry, while a first change of 0 stays.
    const bool bKnown = m_dicBuffPro->contains(nBuffID);
    const int nSum = (*m_dicBuffPro)[nBuffID] += nProp;
    if (bKnown && nSum == 0) m_dicBuffPro->erase(nBuffID);
}

int CWeaponGains::GetValueInHandOf(int nCustomID) const {
    IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get();
    if (nCustomID == 0 || !pEquipment) return 0;
    const CEquipment* pHand = pEquipment->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, nCustomID);
    if (!pHand) return 0;
    const auto it = m_dicGain.find(pHand->nConfigID());
    return it == m_dicGain.end() ? 0 : it->second;
}
