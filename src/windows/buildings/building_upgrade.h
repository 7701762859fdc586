#pragma once

#include "data/config_loader.h"
#include "data/tables/building_config.h"
#include "engine/base/signal.h"

// Raising a building to its next level, as the building windows offer it: the price is the level's condition group,
// paid through the cost window.
namespace BuildingUpgrade {

/// The row of the level above the building's own; null at its last level or for an id without a building.
ConfigPtr<sBuildingUpgradeConfig> NextLevel(int nBuildingID);
/// Shows the cost window for that level, which takes the price and then calls back.
void AskToRaise(const sBuildingUpgradeConfig& level, int nTitleID, int nButtonID, engine::Callback<> onPaid);
/// Raises the building by one level; false, with nothing changed, when there is no level above.
bool Raise(int nBuildingID);

}  // namespace BuildingUpgrade
