/*
 * Prepares the game for the furnace, building and collecting windows and opens each with a record
 * that fits. Each WindowSample is a namespace-scope object that ties a window to a function, and
 * that function first sets up buildings and bag and then calls ShowWnd. The state has to be ready
 * before that call, since the record carries little more than IDs and limits.
 */
#include "buildings/building_system.h"
#include "data/tables/building_config.h"
#include "data/tables/material_config.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "support/game/ids.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/build_record.h"
#include "windows/buildings/building_window_records.h"
#include "windows/buildings/collect_building_output_record.h"
#include "windows/buildings/furnace_pick_number_record.h"
#include "windows/buildings/furnace_window.h"
#include "windows/world/go_out_windows.h"

namespace {

// The items go to the bag of whoever ItemWindows::CurrentCharacter() returns, so the character
// must exist by the time a sample runs.
void GiveMe(int nConfigID, int nNum) {
    Systems().containerSystem->AddMaterialToContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag,
                                                      nConfigID, nNum, false);
}

/// A furnace in the yard burning its second unit of wood, with ore in work, scrap waiting and ingots to take.
const WindowSample furnace(eUIWnd::UI_Game_Furnace, [](Game& game) {
    IBuildingSystem& buildings = *Systems().buildingSystem;
    const int nFurnace = buildings.CreateBuilding(kFurnace);
    buildings.BindBuilding(nFurnace, kHome, 1);
    GiveMe(kWood, 12);
    GiveMe(kIronOre, 7);
    GiveMe(kScrap, 2);
    // What the furnace works on is given to it separately from what the bag holds: 3 ore and 2
    // scrap here, next to the 7 and 2 in the bag.
    buildings.AddWorkingInputData(nFurnace, kIronOre, 3, -1);
    buildings.AddWorkingInputData(nFurnace, kScrap, 2, -1);
    buildings.AddFuel(nFurnace, 4);
    buildings.StartWorking(nFurnace);
    // Input and fuel are in and work has started before the time passes. The 20 * 30 makes 600
    // seconds, a third of what SmeltSomething lets pass, so some of the work is still to be done.
    game.PassGameTime(std::chrono::seconds(20 * 30));
    ShowWnd(eUIWnd::UI_Game_Furnace, sUI_Game_Furnace{nFurnace});
});

const WindowSample furnacePick(eUIWnd::UI_Game_FurnacePickNumber, [](Game&) {
    // No furnace is built for this one: nFurnaceID is given the ID of wood, and 12 is the most
    // that can be picked.
    ShowWnd(eUIWnd::UI_Game_FurnacePickNumber, sUI_Game_FurnacePickNumber{.nFurnaceID = kWood, .nMaxNum = 12});
});

const WindowSample fuelPick(eUIWnd::UI_Game_FuelPickNumber, [](Game&) {
    // The furnace's own fuel, as its row names it.
    const auto pFurnace = FindConfig<sBuildingConfig>(kFurnace);
    // Two table rows feed the record: the furnace's gives the burning time and the fuel's ID, and
    // the material row under that ID gives the icon and the name.
    const auto pFuel = FindConfig<sMaterialConfig>(pFurnace->nFuelMaterialID);
    ShowWnd(eUIWnd::UI_Game_FuelPickNumber, sUI_Game_FuelPickNumber{.szIcon = pFuel->szIcon,
                                                                    .szName = pFuel->szStringName,
                                                                    .nMaxNum = 12,
                                                                    .nKeepTime = pFurnace->nFuelKeepTime,
                                                                    .szButtonText = Tr(kTextLoad)});
});

/// The stone for a furnace and a workbench standing already, at a point that takes both and the inn.
const WindowSample build(eUIWnd::UI_Game_Build, [](Game&) {
    IBuildingSystem& buildings = *Systems().buildingSystem;
    // Building 1 is put at point 2, which leaves point 1 free for the window even though 1 is also
    // among the three it offers.
    buildings.BindBuilding(buildings.CreateBuilding(1), kHome, 2);
    GiveMe(5002, 12);
    GiveMe(kWood, 4);
    ShowWnd(eUIWnd::UI_Game_Build, sUI_Game_Build{.nSceneID = kHome, .nPointID = 1, .listConfigID = {3, 1, 14}});
});

/// A furnace in the yard that has smelted three ingots and a unit of charcoal with its ash.
void SmeltSomething(Game& game) {
    IBuildingSystem& buildings = *Systems().buildingSystem;
    const int nFurnace = buildings.CreateBuilding(kFurnace);
    buildings.BindBuilding(nFurnace, kHome, 1);
    buildings.AddWorkingInputData(nFurnace, kIronOre, 3, -1);
    // This wood is an input to be worked, apart from the 2 units of fuel added below.
    buildings.AddWorkingInputData(nFurnace, kWood, 1, -1);
    buildings.AddFuel(nFurnace, 2);
    buildings.StartWorking(nFurnace);
    // 60 * 30 makes 1800 seconds. Nothing is taken out afterwards, so the whole output is waiting
    // when a collecting window opens.
    game.PassGameTime(std::chrono::seconds(60 * 30));
}

const WindowSample collect(eUIWnd::UI_Game_CollectBuildingOutput, [](Game& game) {
    SmeltSomething(game);
    ShowWnd(eUIWnd::UI_Game_CollectBuildingOutput, sUI_Game_CollectBuildingOutput{kHome});
});

// Starts from the same smelted furnace as the sample above, but this window takes the scene in an
// sUI_Game_GoOutMapScene record.
const WindowSample collectFromTheMap(eUIWnd::UI_Game_GoOutMapCollect, [](Game& game) {
    SmeltSomething(game);
    ShowWnd(eUIWnd::UI_Game_GoOutMapCollect, sUI_Game_GoOutMapScene{kHome});
});

}  // namespace
