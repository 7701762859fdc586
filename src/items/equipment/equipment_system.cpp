/*
 * Works out what an owner wears from the Equipment container at each look-up; no worn list is kept
 * here. GetDefaultEquipment finds or makes the fallback item of a part, and GetEquipmentByType
 * prefers another item of that part to it. Equipping and unequipping compare against that same
 * default pointer to decide what may leave. So a look-up that seems read-only can make an item and
 * put it in the container.
 */
#include "items/equipment/equipment_system.h"

#include "core/events.h"
#include "data/tables/crafting_config.h"
#include "engine/base/log.h"
#include "items/containers/container_system.h"
#include "items/materials/material_system.h"

namespace {

using ePart = sEquipmentConfig::eEquipPart;
constexpr auto kWorn = eContainerTypeEnum::Equipment;
constexpr auto kBag = eContainerTypeEnum::Bag;

CEquipment* EquipmentOf(engine::Uid UID) {
    return AsEquipment(FindMaterial(UID));
}

bool IsWornOut(const CMaterial& item) {
    // An item whose row has no durability also starts at 0, so the row is asked first; otherwise
    // such items would count as worn out.
    return item.HasEndurance() && item.nEndurance() == 0;
}

void FireChange(int nCustomID) {
    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{nCustomID});
}

/// Sends a worn item back to the character's Bag.
void ReturnToBag(CEquipment& item, int nCustomID_Belong, int nCustomID_Character) {
    const engine::Uid UID = item.UID();
    Containers().RemoveMaterialFromContainer(nCustomID_Belong, kWorn, UID, true);
    Containers().AddMaterialToContainer(nCustomID_Character, kBag, UID, true);
}

}  // namespace

CEquipment* EquipmentWornAt(sEquipmentConfig::eEquipPart ePart, int nCustomID) {
    IEquipmentSystem* pEquipments = Systems().equipmentSystem.Get();
    // Null when no system is running; otherwise this call may make the part's default.
    return pEquipments ? pEquipments->GetEquipmentByType(ePart, nCustomID) : nullptr;
}

CEquipment* EquipmentInHand(int nCustomID) {
    return EquipmentWornAt(sEquipmentConfig::eEquipPart::Shortcut, nCustomID);
}

const sEquipmentConfig* EquipmentRowInHand(int nCustomID) {
    const CEquipment* pInHand = EquipmentInHand(nCustomID);
    // Null both for an empty hand and for an item without an equipment record.
    return pInHand ? pInHand->pEquipmentConfig() : nullptr;
}

CEquipment* CEquipmentSystem::GetDefaultEquipment(int nCustomID, ePart eEquipPart) {
    const auto pDefault = Table<CDefaultWeaponConfigLoader>().GetConfig(nCustomID);
    if (!pDefault) return nullptr;
    const int* pMaterialID = pDefault->dicEquipment.Find(eEquipPart);
    if (!pMaterialID) return nullptr;
    for (const engine::Uid UID : Containers().GetContainerMaterialList(nCustomID, kWorn)) {
        CEquipment* pItem = EquipmentOf(UID);
        // The first worn item of the default's row is the default instance, so a repeated call
        // returns it instead of making a second one.
        if (pItem && pItem->nConfigID() == *pMaterialID) return pItem;
    }
    // A row that would make a plain item can never be found above, so it is not made at all.
    const auto pConfig = Table<CMaterialConfigLoader>().GetConfig(*pMaterialID);
    if (!pConfig || !IsEquipmentClass(*pConfig)) return nullptr;
    CMaterial* pMade = Materials().CreateMaterial(*pMaterialID, 1, true);
    if (!pMade) return nullptr;
    const engine::Uid UID = pMade->UID();
    Containers().AddMaterialToContainer(nCustomID, kWorn, UID, true);
    return EquipmentOf(UID);
}

CEquipment* CEquipmentSystem::GetEquipmentByType(ePart eEquipPart, int nCustomID_Belong) {
    if (nCustomID_Belong == 0) return nullptr;
    const auto listUID = Containers().GetContainerMaterialList(nCustomID_Belong, kWorn);
    CEquipment* pDefault = GetDefaultEquipment(nCustomID_Belong, eEquipPart);
    for (const engine::Uid UID : listUID) {
        CEquipment* pItem = EquipmentOf(UID);
        // The default is passed over wherever it stands in the container, so another item of the
        // part wins. Pointers are compared, not rows: with two worn items of the default's row,
        // the first is the default and the second is returned here.
        if (pItem && pItem != pDefault && pItem->pEquipmentConfig() && pItem->ePart() == eEquipPart) return pItem;
    }
    return pDefault;
}

bool CEquipmentSystem::IsDefault(int nCustomID, const CEquipment* pEquipment) const {
    if (!pEquipment) return false;
    const auto pDefault = Table<CDefaultWeaponConfigLoader>().GetConfig(nCustomID);
    if (!pDefault) return false;
    for (const auto& [eEquipPart, nMaterialID] : pDefault->dicEquipment) {
        // Compares row ids over all parts and makes nothing, unlike GetDefaultEquipment.
        if (nMaterialID == pEquipment->nConfigID()) return true;
    }
    return false;
}

std::vector<CEquipment*> CEquipmentSystem::GetAllEquipment(int nCustomID_Belong) {
    std::vector<CEquipment*> listWorn;
    // End itself is not a part. Asking for each part also makes the defaults that are still
    // missing.
    for (int nPart = static_cast<int>(ePart::Start); nPart < static_cast<int>(ePart::End); ++nPart) {
        if (CEquipment* pItem = GetEquipmentByType(static_cast<ePart>(nPart), nCustomID_Belong))
            listWorn.push_back(pItem);
    }
    return listWorn;
}

bool CEquipmentSystem::IsEquiped(int nCustomID, engine::Uid UID) const {
    return Containers().IsContainerHaveMaterial(nCustomID, kWorn, UID);
}

void CEquipmentSystem::EquipEquipment(engine::Uid equipmentUID, int nCustomID_Belong, int nCustomID_Character) {
    CEquipment* pItem = EquipmentOf(equipmentUID);
    if (!pItem || pItem->nNumber() == 0 || IsWornOut(*pItem)) return;
    const auto* pEquip = pItem->pEquipmentConfig();
    const bool bWholeStack = pEquip && pEquip->bEquipMaxNum;
    // Checked before the old item is taken off, so a refused call leaves what is worn in place.
    if (pItem->HasEndurance() && bWholeStack) {
        engine::LogError("检测到非法的穿装备行为：有耐久值的装备可以进行多数量穿着，物资ID = {}", pItem->nConfigID());
        return;
    }
    const ePart eEquipPart = pItem->ePart();
    // Only the default instance itself stays worn; another item of its row goes back like any other.
    CEquipment* pOld = GetEquipmentByType(eEquipPart, nCustomID_Belong);
    if (pOld && pOld != GetDefaultEquipment(nCustomID_Belong, eEquipPart))
        ReturnToBag(*pOld, nCustomID_Belong, nCustomID_Character);
    // From a stack of 5 without the whole-stack flag, a new one-unit item is made and worn, and
    // the stack drops to 4. A stack of 1 moves itself, so it keeps its id and durability.
    if (bWholeStack || pItem->nNumber() == 1) {
        Containers().AddMaterialToContainer(nCustomID_Belong, kWorn, equipmentUID, true);
        Containers().RemoveMaterialFromContainer(nCustomID_Character, kBag, equipmentUID, true);
    } else if (CMaterial* pUnit = Materials().CreateMaterial(pItem->nConfigID(), 1, true)) {
        Containers().AddMaterialToContainer(nCustomID_Belong, kWorn, pUnit->UID(), true);
        pItem->SetNum(pItem->nNumber() - 1, true);
    }
    FireChange(nCustomID_Belong);
}

void CEquipmentSystem::UnEquipEquipment(engine::Uid equipmentUID, int nCustomID_Belong, int nCustomID_Character) {
    CEquipment* pItem = EquipmentOf(equipmentUID);
    if (!pItem) return;
    const ePart eEquipPart = pItem->ePart();
    // Makes the part's default if it is missing, so there is something to fall back on once the
    // item leaves. An item that is itself that instance stays.
    CEquipment* pDefault = GetDefaultEquipment(nCustomID_Belong, eEquipPart);
    if (pItem != pDefault) ReturnToBag(*pItem, nCustomID_Belong, nCustomID_Character);
    FireChange(nCustomID_Belong);
}

void CEquipmentSystem::ReduceAmmo(engine::Uid equipmentUID, int nCustomID_Character) {
    const CEquipment* pItem = EquipmentOf(equipmentUID);
    if (!pItem || !pItem->pEquipmentConfig() || pItem->pEquipmentConfig()->nAmmo == 0) return;
    // nAmmo is a row id, with 0 for no ammunition; the 1 after it is the amount taken.
    Containers().RemoveMaterialFromContainer(nCustomID_Character, kBag, pItem->pEquipmentConfig()->nAmmo, 1, true);
}
