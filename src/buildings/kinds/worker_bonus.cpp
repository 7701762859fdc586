#include "buildings/kinds/worker_bonus.h"

#include "buildings/building_base.h"
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/tables/unit_config.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"

namespace {

using ePart = sEquipmentConfig::eEquipPart;

constexpr ePart kWorkingParts[] = {ePart::Shortcut, ePart::Head, ePart::Body, ePart::Leg};

}  // namespace

CWorker* FirstWorker(const CBuildingBase& building) {
    const auto listWorker = building.GetWorkerList();
    const auto* pWorkers = Systems().workerSystem.Get();
    if (listWorker.empty() || !pWorkers) return nullptr;
    return pWorkers->GetWorker(listWorker.front());
}

void ForEachSpeedEntry(const CWorker& worker, int nEnumID,
                       const std::function<void(const sEquipmentConfig::sSpeedData&)>& visit) {
    auto* pEquipment = Systems().equipmentSystem.Get();
    if (!pEquipment) return;
    for (const ePart ePart : kWorkingParts) {
        const CEquipment* pItem = pEquipment->GetEquipmentByType(ePart, worker.configID());
        const auto* pConfig = pItem ? pItem->pEquipmentConfig() : nullptr;
        if (!pConfig) continue;
        for (const auto& entry : pConfig->listProduceSpeed) {
            if (entry.nEnumID == nEnumID) visit(entry);
        }
    }
}

void ForEachTalent(const CWorker& worker, sTalentConfig::eOperatePropertyEnum eProperty,
                   const std::function<void(const sTalentConfig&)>& visit) {
    const sWorkerConfig* pRow = worker.config();
    if (!pRow) return;
    for (const auto& [nTalentID, nLevel] : pRow->dicTalent) {
        const auto pTalent = Table<CTalentConfigLoader>().GetConfig(nTalentID, nLevel);
        if (pTalent && pTalent->eOperateProperty == eProperty) visit(*pTalent);
    }
}
