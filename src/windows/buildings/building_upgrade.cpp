/*
 * Finds the row of a building's next level, puts its price to the player, and raises the building.
 * Asking changes no level: AskToRaise only hands onPaid to the cost window, and the change itself
 * is made in Raise, which looks the next row up again.
 */
#include "windows/buildings/building_upgrade.h"

#include "buildings/building_system.h"
#include "data/language_mgr.h"
#include "ui/ui_mgr.h"
#include "windows/character/condition_wnd_record.h"

namespace BuildingUpgrade {

ConfigPtr<sBuildingUpgradeConfig> NextLevel(int nBuildingID) {
    const IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    if (!pBuildings) return nullptr;
    // Keyed by the building's config row and the level to reach: a building at level 2 asks for
    // the row of level 3.
    return Table<CBuildingUpgradeConfigLoader>().GetConfig(pBuildings->GetBuildingConfigID(nBuildingID),
                                                           pBuildings->GetBuildingLevel(nBuildingID) + 1);
}

void AskToRaise(const sBuildingUpgradeConfig& level, int nTitleID, int nButtonID, engine::Callback<> onPaid) {
    ShowWnd(eUIWnd::UI_Game_ConditionWnd,
            sUI_Game_ConditionWnd{.szWndTitle = Tr(nTitleID),
                                  .szDesc = TableText(level.nStringUpgradeDesc, level.szStringUpgradeDesc),
                                  .nConditionGroupID = level.nCondition,
                                  .szButtonText = Tr(nButtonID),
                                  .onSuccessCallback = std::move(onPaid)});
}

bool Raise(int nBuildingID) {
    IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    if (!pBuildings || !NextLevel(nBuildingID)) return false;
    // Reached only when that row exists, so the level cannot run past the table.
    pBuildings->SetBuildingLevel(nBuildingID, pBuildings->GetBuildingLevel(nBuildingID) + 1);
    return true;
}

}  // namespace BuildingUpgrade
