/*
 * Opens the windows for counting, collecting, making, dismantling, refitting and repairing items.
 * Where a window works on belongings, the lambda first puts them in the bag or in a drop container
 * and then names them in the record by UID, container id or building id. The items have to exist
 * before the record is built, since UIDs are read back from the container.
 */
#include "buildings/building_system.h"
#include "data/tables/material_config.h"
#include "data/text_ids.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

/// The button of the count picker wherever it opens.

void GiveMe(int nConfigID, int nNum) {
    Systems().containerSystem->AddMaterialToContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag,
                                                      nConfigID, nNum, false);
}

const WindowSample pickNumber(eUIWnd::UI_Game_PickNumber, [](Game&) {
    // WidestItem supplies both icon and name, so the window is laid out with the longest item
    // name. The limit of 24 gives a count of two digits.
    ShowWnd(eUIWnd::UI_Game_PickNumber, sUI_Game_PickNumber{.szIcon = WidestItem().szIcon,
                                                            .szName = WidestItem().szStringName,
                                                            .szButtonText = Tr(Texts::kOK),
                                                            .nMaxNum = 24});
});

const WindowSample collect(eUIWnd::UI_Game_Collect, [](Game&) {
    // 901 is the id of the drop container. Both additions and the record below must use the same
    // number, or the window would open on another container.
    Systems().containerSystem->AddMaterialToContainer(901, eContainerTypeEnum::Drop, 5001, 6, false);
    Systems().containerSystem->AddMaterialToContainer(901, eContainerTypeEnum::Drop, 1001, 1, false);
    GiveMe(4001, 3);
    ShowWnd(eUIWnd::UI_Game_Collect, sUI_Game_Collect{.nCustomID_Drop = 901});
});

const WindowSample make(eUIWnd::UI_Game_Make, [](Game&) {
    GiveMe(5001, 5);
    // The id returned by CreateBuilding goes straight into the record; the building is not bound
    // to a place.
    ShowWnd(eUIWnd::UI_Game_Make, sUI_Game_Make{.nBuildingID = Systems().buildingSystem->CreateBuilding(1)});
});

const WindowSample dismantle(eUIWnd::UI_Game_Dismantle, [](Game&) {
    GiveMe(1002, 2);
    const auto listClub = Systems().containerSystem->GetMaterielByConfigID(ItemWindows::CurrentCharacter(),
                                                                           eContainerTypeEnum::Bag, 1002);
    // The first match is enough, however the two items are spread over bag entries; at(0) needs at
    // least one.
    ShowWnd(eUIWnd::UI_Game_Dismantle, sUI_Game_Dismantle{.uMaterialUID = listClub.at(0)->UID(),
                                                          .nOwnerCustomID = ItemWindows::CurrentCharacter()});
});

}  // namespace

namespace {

const WindowSample refit(eUIWnd::UI_Game_Refit, [](Game&) {
    GiveMe(1004, 1);
    GiveMe(1411, 2);
    ShowWnd(eUIWnd::UI_Game_Refit, sUI_Game_Refit{.nBuildingID = 1});
});

// The parts that fit the grip of a weapon at the refit bench: both grips, one of them twice.
const WindowSample refitPart(eUIWnd::UI_Game_RefitSelectItem, [](Game&) {
    sUI_Game_RefitSelectItem record{.nSlotIndex = 0};
    for (const int nGrip : {1411, 1412}) {
        // Item 1411 is given twice and 1412 once.
        GiveMe(nGrip, nGrip == 1411 ? 2 : 1);
        // Each bag entry of the id adds its own UID, so the list is as long as the number of
        // entries, with those of 1411 ahead of those of 1412. The query must follow GiveMe to see
        // the new items.
        for (const CMaterial* pGrip : Systems().containerSystem->GetMaterielByConfigID(ItemWindows::CurrentCharacter(),
                                                                                       eContainerTypeEnum::Bag, nGrip))
            record.listMaterialUID.push_back(pGrip->UID());
    }
    ShowWnd(eUIWnd::UI_Game_RefitSelectItem, record);
});

}  // namespace

namespace {

const WindowSample repair(eUIWnd::UI_Game_Repair, [](Game&) {
    GiveMe(1001, 1);
    CMaterial* pClub =
        Systems()
            .containerSystem->GetMaterielByConfigID(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag, 1001)
            .at(0);
    // The pointer leads to the item in the bag, so the endurance set here is what the window finds
    // through the UID. It has to be set before ShowWnd.
    pClub->SetEndurance(12, false);
    ShowWnd(eUIWnd::UI_Game_Repair, sUI_Game_Repair{.uMaterialUID = pClub->UID(),
                                                    .nOwnerCustomID = ItemWindows::CurrentCharacter(),
                                                    .nOwnerUID = CGameSceneMgr::GetCurrentCharacterUID()});
});

}  // namespace
