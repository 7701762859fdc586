/*
 * Gathers what a worker brings to a building's output: speed entries from worn equipment and rows
 * from the talent table. Callers find the worker first, then pass a visitor that receives the
 * matching entries one by one and does its own summing. Missing systems, items or rows are
 * skipped, so the visitor may not be called at all.
 */
#include "buildings/kinds/worker_bonus.h"

#include "buildings/building_base.h"
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/tables/unit_config.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"

namespace {

using ePart = sEquipmentConfig::eEquipPart;

// The order here is the order in which entries are visited.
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
        // An empty slot gives no item and is passed over.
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
        // The level is part of the key, so the same talent can have another row at another level.
        const auto pTalent = Table<CTalentConfigLoader>().GetConfig(nTalentID, nLevel);
        if (pTalent && pTalent->eOperateProperty == eProperty) visit(*pTalent);
    }
}

std::optional<int> DrawTalentPercent(const sTalentConfig& talent) {
    const auto listPart = engine::Split(talent.szOperateParam, '=');
    // The text before '=' is not read. "a=-20|-10" draws from -20 to -11.
    if (listPart.size() != 2) return std::nullopt;
    const auto listRange = engine::Split(listPart[1], '|');
    if (listRange.size() != 2) return std::nullopt;
    const auto nMin = engine::ParseInt(listRange[0]);
    const auto nMax = engine::ParseInt(listRange[1]);
    if (!nMin || !nMax) return std::nullopt;
    return engine::RandomInt(*nMin, *nMax);
}
