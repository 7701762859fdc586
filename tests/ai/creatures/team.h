#pragma once

#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/ids.h"

/// Takes the worker on, paid or not.
inline void TakeOnWorker(int nWorker, bool bPaid = true) {
    Systems().workerSystem->AddWorker(nWorker);
    Systems().workerSystem->GetWorker(nWorker)->SetPayState(bPaid);
}

/// Puts one of this weapon in Ahe's bag and from there in the worker's hand.
inline void ArmWorker(int nWorker, int nWeapon) {
    IContainerSystem& containers = *Systems().containerSystem;
    containers.AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nWeapon, 1, false);
    const CMaterial* pWeapon = containers.GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nWeapon)[0];
    Systems().equipmentSystem->EquipEquipment(pWeapon->UID(), nWorker, kPlayer);
}

/// The units of the material in Ahe's bag.
inline int HeldByAhe(int nMaterialID) {
    return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, nMaterialID);
}
