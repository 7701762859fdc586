#pragma once

#include <functional>
#include <optional>

#include "data/tables/equipment_config.h"
#include "data/tables/talent_config.h"

class CBuildingBase;
class CWorker;

/// The first worker of a building, when the player has him; the others of its list do no work.
CWorker* FirstWorker(const CBuildingBase& building);

/// Every speed entry for one kind of work on what the worker wears, in the order tool, hat, coat, trousers.
void ForEachSpeedEntry(const CWorker& worker, int nEnumID,
                       const std::function<void(const sEquipmentConfig::sSpeedData&)>& visit);

/// Every talent row of the worker's levels whose property is this one, in the order of his row.
void ForEachTalent(const CWorker& worker, sTalentConfig::eOperatePropertyEnum eProperty,
                   const std::function<void(const sTalentConfig&)>& visit);

/// A talent whose parameter is "key=least|most": a percent drawn from least up to, not including, most. None for a
/// parameter of another form.
std::optional<int> DrawTalentPercent(const sTalentConfig& talent);
