#include "buildings/building_base.h"
#include "buildings/building_system.h"
#include "buildings/staff/rent_system.h"
#include "buildings/staff/worker_system.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/ids.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/building_window_records.h"
#include "windows/buildings/furniture_record.h"
#include "windows/buildings/sale_windows.h"

namespace {

CBuildingSystem& Buildings() {
    return dynamic_cast<CBuildingSystem&>(*Systems().buildingSystem);
}

int Build(int nConfigID, int nPointID) {
    const int nID = Buildings().CreateBuilding(nConfigID);
    Buildings().BindBuilding(nID, kHome, nPointID);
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

/// The bee box, with a little honey to take.
const WindowSample produceWithoutWorker(eUIWnd::UI_Game_ProduceWithoutWorker, [](Game&) {
    const int nBox = Build(kBeeBox, 2);
    Buildings().GetBuilding(nBox)->AddWorkingOutputData(kHoney, 2, true);
    ShowWnd(eUIWnd::UI_Game_ProduceWithoutWorker, sUI_Game_ProduceWithoutWorker{.nBuildingID = nBox});
});

/// The stall open for business with meat and honey on it, and fish and more honey in the bag.
const WindowSample stall(eUIWnd::UI_Game_BuildingSale, [](Game&) {
    const int nStall = Build(kStall, 3);
    Systems().workerSystem->AddWorker(kShopkeeper);
    Systems().workerSystem->GetWorker(kShopkeeper)->SetPayState(true);
    Buildings().AddWorker(nStall, kShopkeeper);
    Buildings().AddWorkingInputData(nStall, kRawMeat, 4, -1);
    Buildings().AddWorkingInputData(nStall, kHoney, 2, -1);
    Buildings().StartWorking(nStall);
    Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kFish, 3, false);
    Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kHoney, 5, false);
    ShowWnd(eUIWnd::UI_Game_BuildingSale, sUI_Game_BuildingSale{.nBuildingID = nStall, .nEnum = 1});
});

/// What the stall has sold since the morning.
const WindowSample takings(eUIWnd::UI_Game_BuildingSaleEarn, [](Game&) {
    const int nStall = Build(kStall, 3);
    Buildings().GetBuilding(nStall)->AddWorkingOutputData(kRawMeat, 3, false);
    Buildings().GetBuilding(nStall)->AddWorkingOutputData(kHoney, 2, false);
    ShowWnd(eUIWnd::UI_Game_BuildingSaleEarn, sUI_Game_BuildingSaleEarn{.nBuildingID = nStall});
});

/// The ornament corner of the guest room, with a rug on it and a lantern in the bag.
const WindowSample furniture(eUIWnd::UI_Game_Furniture, [](Game&) {
    Systems().rentSystem->SetFurnitureID(1, 2, kRug);
    Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kLantern, 1, false);
    ShowWnd(eUIWnd::UI_Game_Furniture, sUI_Game_Furniture{.nRentID = 1, .nPointID = 2, .nFurnitureEnum = 3});
});

/// The guest room with a bed in it.
const WindowSample guestRoom(eUIWnd::UI_Game_Rent, [](Game&) {
    Systems().rentSystem->SetFurnitureID(1, 1, kBed);
    ShowWnd(eUIWnd::UI_Game_Rent, sUI_Game_Rent{.nBuildingID = Build(kGuestRoom, 4)});
});

/// The inn, kept by the attendant, with a table in it.
const WindowSample inn(eUIWnd::UI_Game_RentWithWorker, [](Game&) {
    const int nInn = Build(kInn, 5);
    Systems().workerSystem->AddWorker(kAttendant);
    Systems().workerSystem->GetWorker(kAttendant)->SetPayState(true);
    Buildings().AddWorker(nInn, kAttendant);
    Systems().rentSystem->SetFurnitureID(2, 2, kTable);
    ShowWnd(eUIWnd::UI_Game_RentWithWorker, sUI_Game_RentWithWorker{.nBuildingID = nInn});
});

}  // namespace
