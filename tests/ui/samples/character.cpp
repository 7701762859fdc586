/*
 * Fills the current character's bag and then opens the character, equipment or shortcut window on
 * it. A WindowSample pairs a window id with a lambda that prepares the game and ends in ShowWnd,
 * so the window opens on state that is already complete. GiveMe is the shared way to put items in
 * the bag.
 */
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/talents/talent_system.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/windows/item_window_kit.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/character/equip_picker_records.h"
#include "world/game_scene_mgr.h"

namespace {

using ePart = sEquipmentConfig::eEquipPart;

// Returns the last bag entry with this id, which need not be new if the bag held some before.
// back() needs a non-empty list, so pass only ids that the bag accepts.
CMaterial* GiveMe(int nConfigID, int nNum = 1) {
    const int nMe = ItemWindows::CurrentCharacter();
    Systems().containerSystem->AddMaterialToContainer(nMe, eContainerTypeEnum::Bag, nConfigID, nNum, false);
    return Systems().containerSystem->GetMaterielByConfigID(nMe, eContainerTypeEnum::Bag, nConfigID).back();
}

const WindowSample character(eUIWnd::UI_Game_Character, [](Game&) {
    const int nMe = ItemWindows::CurrentCharacter();
    // A first weapon in hand would bring its tutorial over the window.
    for (const int nWorn : {2101, 2201}) Systems().equipmentSystem->EquipEquipment(GiveMe(nWorn)->UID(), nMe, nMe);
    for (const int nItem : {2001, 2102, 1001, 1101, 1003}) GiveMe(nItem);
    GiveMe(1201, 14);
    GiveMe(4001, 5);
    CEntity* pMe = CGameSceneMgr::GetCurrentCharacterEntity();
    // The character's own UID goes in as the second argument, so no other entity is needed for the
    // buffs.
    for (const int nBuff : {201, 305}) pMe->buffPart->AddBuff(nBuff, pMe->UID);
    Systems().talentSystem->UpgradeToLevel(nMe, 1100, 1);
    Systems().talentSystem->UpgradeToLevel(nMe, 1200, 2);
    ShowWnd(eUIWnd::UI_Game_Character);
});

const WindowSample equipment(eUIWnd::UI_Game_Equip_Equipment, [](Game&) {
    const int nMe = ItemWindows::CurrentCharacter();
    for (const int nItem : {2001, 2002, 2003}) GiveMe(nItem);
    // Owner and wearer are the same character here, so the three items given above are in the bag
    // the record names.
    ShowWnd(eUIWnd::UI_Game_Equip_Equipment,
            sUI_Game_Equip_Equipment{.nCustomID_Belong = nMe, .nCustomID_Character = nMe, .ePart = ePart::Head});
});

const WindowSample shortcut(eUIWnd::UI_Game_Equip_Shortcut, [](Game&) {
    const int nMe = ItemWindows::CurrentCharacter();
    for (const int nItem : {1001, 1002, 1101}) GiveMe(nItem);
    GiveMe(1201, 20);
    ShowWnd(eUIWnd::UI_Game_Equip_Shortcut,
            sUI_Game_Equip_Shortcut{.nCustomID_Belong = nMe, .nCustomID_Character = nMe});
});

}  // namespace
