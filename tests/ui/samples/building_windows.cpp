#include "buildings/building_base.h"
#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/building_window_records.h"

namespace {

constexpr int kHomeScene = 101;
constexpr int kPlayer = 1;
constexpr int kLumberYard = 7;
constexpr int kBeeBox = 10;
constexpr int kLogger = 1002;
constexpr int kStoneAxe = 3001;
constexpr int kWood = 5001;
constexpr int kHoney = 4007;

CBuildingSystem& Buildings() {
    return dynamic_cast<CBuildingSystem&>(*Systems().buildingSystem);
}

int Build(int nConfigID, int nPointID) {
    const int nID = Buildings().CreateBuilding(nConfigID);
    Buildings().BindBuilding(nID, kHomeScene, nPointID);
    return nID;
}

/// A worker of the player's, paid for the day and holding the tool.
void Hire(int nWorkerID, int nToolID) {
    Systems().workerSystem->AddWorker(nWorkerID);
    Systems().workerSystem->GetWorker(nWorkerID)->SetPayState(true);
    Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nToolID, 1, false);
    const auto listItem = Containers().GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nToolID);
    Systems().equipmentSystem->EquipEquipment(listItem.back()->UID(), nWorkerID, kPlayer);
}

/// The lumber yard with its logger, seven logs waiting.
const WindowSample produce(eUIWnd::UI_Game_Produce, [](Game&) {
    const int nYard = Build(kLumberYard, 1);
    Hire(kLogger, kStoneAxe);
    Buildings().AddWorker(nYard, kLogger);
    Buildings().GetBuilding(nYard)->AddWorkingOutputData(kWood, 7, true);
    ShowWnd(eUIWnd::UI_Game_Produce, sUI_Game_Produce{.nBuildingID = nYard});
});

/// The empty bee box, with a little honey from before.
const WindowSample produceWithoutWorker(eUIWnd::UI_Game_ProduceWithoutWorker, [](Game&) {
    const int nBox = Build(kBeeBox, 2);
    Buildings().GetBuilding(nBox)->AddWorkingOutputData(kHoney, 2, true);
    ShowWnd(eUIWnd::UI_Game_ProduceWithoutWorker, sUI_Game_ProduceWithoutWorker{.nBuildingID = nBox});
});

}  // namespace
