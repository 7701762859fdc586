/*
 * Builds a field, a pen or a tent, lets game time pass where something has to grow, and opens the
 * matching building window. GrownField and StockedPen return the building id that ties the windows
 * to the building. The popups for adding, fertilising and swapping need their parent window open
 * first, because Place looks up the row they are attached to in that window's list.
 */
#include "buildings/building_system.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "support/game/ids.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/building_window_records.h"
#include "windows/buildings/growing_popup_records.h"
#include "windows/buildings/growing_windows.h"
#include "world/clock/clock_system.h"

namespace {

void GiveMe(int nConfigID, int nNum) {
    Systems().containerSystem->AddMaterialToContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag,
                                                      nConfigID, nNum, false);
}

// Creates the building before binding it, since the binding needs the new id. Callers use
// different points at home: 1 for the field, 2 for the pen and 3 for the tent.
int BuildAt(int nConfigID, int nPointID) {
    IBuildingSystem& buildings = *Systems().buildingSystem;
    const int nID = buildings.CreateBuilding(nConfigID);
    buildings.BindBuilding(nID, kHome, nPointID);
    return nID;
}

/// A field enlarged once, with two crops in its four plots, one of them fertilised, after a while of growing, with
/// its harvest waiting.
int GrownField() {
    IBuildingSystem& buildings = *Systems().buildingSystem;
    const int nField = BuildAt(kFarmland, 1);
    buildings.SetBuildingLevel(nField, 1);
    buildings.AddWorkingInputData(nField, kPotatoSeed, 1, -1);
    buildings.AddWorkingInputData(nField, kCornSeed, 1, -1);
    // The end time is taken from the clock before it moves: now plus 9000 seconds. The next line
    // adds 300 * 30 = 9000, the same figure, so swapping the two lines would shift the end.
    buildings.SpeedUpInputData(nField, 1, 50, Systems().clockSystem->GetGameTimeReal().seconds() + 9000);
    Systems().clockSystem->AddGameTime(300 * 30);
    return nField;
}

/// A pen with a hen and a goat that have laid and given milk.
int StockedPen() {
    IBuildingSystem& buildings = *Systems().buildingSystem;
    const int nPen = BuildAt(kPen, 2);
    buildings.AddWorkingInputData(nPen, kHen, 1, -1);
    buildings.AddWorkingInputData(nPen, kGoat, 1, -1);
    // The animals go in first and the clock moves by 400 * 30 = 12000 afterwards, so that time
    // counts for them.
    Systems().clockSystem->AddGameTime(400 * 30);
    return nPen;
}

/// The place of the window's list that shows that slot; -1 is the row that adds.
engine::Node* Place(Game& game, int nReceiptID) {
    // Two frames run before the rows are read, so the parent window must already have been shown
    // when this is called.
    game.Step(2);
    for (auto* pRow : game.Shown("ScrollList_Input").GetAllInChildren<CUIBreedInputItem>()) {
        // Rows without data are skipped, so the id is read only from a row that has some.
        if (pRow->GetData() && pRow->GetData()->nReceiptID == nReceiptID) return &pRow->GetNode();
    }
    // No match gives null, which the callers pass on unchanged as the popup's pRectTransform.
    return nullptr;
}

const WindowSample farmland(eUIWnd::UI_Game_Farmland, [](Game&) {
    ShowWnd(eUIWnd::UI_Game_Farmland, sUI_Game_Farmland{.nBuildingID = GrownField()});
});

const WindowSample addSeed(eUIWnd::UI_Game_FarmlandAddItem, [](Game& game) {
    GiveMe(kPotatoSeed, 3);
    GiveMe(kCornSeed, 1);
    const int nField = GrownField();
    ShowWnd(eUIWnd::UI_Game_Farmland, sUI_Game_Farmland{.nBuildingID = nField});
    // Place runs while this record is built, after the field window has opened and before the
    // popup does.
    ShowWnd(eUIWnd::UI_Game_FarmlandAddItem,
            sUI_Game_FarmlandAddItem{.nBuildingID = nField, .pRectTransform = Place(game, -1)});
});

const WindowSample fertilise(eUIWnd::UI_Game_FarmlandSelectItem, [](Game& game) {
    GiveMe(kCompost, 2);
    const int nField = GrownField();
    ShowWnd(eUIWnd::UI_Game_Farmland, sUI_Game_Farmland{.nBuildingID = nField});
    // nIndex and the id given to Place are both 0, so the popup sits at the row it acts on. Change
    // them together.
    ShowWnd(eUIWnd::UI_Game_FarmlandSelectItem,
            sUI_Game_FarmlandSelectItem{.nBuildingID = nField, .nIndex = 0, .pRectTransform = Place(game, 0)});
});

const WindowSample breed(eUIWnd::UI_Game_Breed,
                         [](Game&) { ShowWnd(eUIWnd::UI_Game_Breed, sUI_Game_Breed{.nBuildingID = StockedPen()}); });

const WindowSample addAnimal(eUIWnd::UI_Game_BreedSelectItem, [](Game& game) {
    GiveMe(kHen, 2);
    GiveMe(kGoat, 1);
    const int nPen = StockedPen();
    // Done before the pen window opens, so its list is built from the pen as it stands after the
    // removal.
    Systems().buildingSystem->RemoveWorkingInputData(nPen, 1, 1);
    ShowWnd(eUIWnd::UI_Game_Breed, sUI_Game_Breed{.nBuildingID = nPen});
    ShowWnd(eUIWnd::UI_Game_BreedSelectItem,
            sUI_Game_BreedSelectItem{.nBuildingID = nPen, .pRectTransform = Place(game, -1)});
});

const WindowSample swapAnimal(eUIWnd::UI_Game_BreedSelectFertilizer, [](Game& game) {
    GiveMe(kGoat, 2);
    // The pen keeps both animals here, unlike in the sample above, because the popup acts on the
    // occupied place 0.
    const int nPen = StockedPen();
    ShowWnd(eUIWnd::UI_Game_Breed, sUI_Game_Breed{.nBuildingID = nPen});
    ShowWnd(eUIWnd::UI_Game_BreedSelectFertilizer,
            sUI_Game_BreedSelectFertilizer{.nBuildingID = nPen, .nIndex = 0, .pRectTransform = Place(game, 0)});
});

const WindowSample tent(eUIWnd::UI_Game_Tent,
                        [](Game&) { ShowWnd(eUIWnd::UI_Game_Tent, sUI_Game_Tent{.nBuildingID = BuildAt(kTent, 3)}); });

}  // namespace
