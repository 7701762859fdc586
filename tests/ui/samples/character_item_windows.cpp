/*
 * Opens the windows that work on one item, buff or condition of the current character. The lambdas
 * first give the items, shortcuts, buffs or coins that the window is about, then pass a record
 * naming them by UID or config id. The shortcut sample also needs the running game, because its
 * record points at a button already on screen.
 */
#include "ai/creatures/robber.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/windows/item_window_kit.h"
#include "player/character_system.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/character/buff_record.h"
#include "windows/character/change_shortcut_record.h"
#include "windows/character/condition_wnd_record.h"
#include "windows/character/material_detail_record.h"
#include "world/game_scene_mgr.h"

namespace {

// The returned pointer gives callers the UID or DBID of the entry. It is the last one listed for
// the id, and the list must not be empty.
CMaterial* GiveMe(int nConfigID, int nNum = 1) {
    const int nMe = ItemWindows::CurrentCharacter();
    Systems().containerSystem->AddMaterialToContainer(nMe, eContainerTypeEnum::Bag, nConfigID, nNum, false);
    return Systems().containerSystem->GetMaterielByConfigID(nMe, eContainerTypeEnum::Bag, nConfigID).back();
}

const WindowSample materialDetail(eUIWnd::UI_Game_MaterialDetail, [](Game&) {
    // The item is created while the record is being built, so it is in the bag before ShowWnd
    // runs.
    ShowWnd(eUIWnd::UI_Game_MaterialDetail,
            sUI_Game_MaterialDetail{.uMaterialUID = GiveMe(1002)->UID(),
                                    .nOwnerCustomID = ItemWindows::CurrentCharacter(),
                                    .nOwnerUID = CGameSceneMgr::GetCurrentCharacterUID()});
});

const WindowSample changeShortcut(eUIWnd::UI_Game_ChangeShortcut, [](Game& game) {
    const int nMe = ItemWindows::CurrentCharacter();
    CCharacterSystemData* pMe = Systems().characterSystem->GetCharacterSystemData(nMe);
    // Shortcuts are registered by DBID, whereas the material detail record takes a UID; the two
    // ids are not interchangeable.
    for (const int nWeapon : {1001, 1002, 1101}) pMe->AddQuicklyShortcut(GiveMe(nWeapon)->DBID());
    // Two frames pass between adding the shortcuts and looking up the button. The lookup happens
    // while the record is built, so the button must be on screen by then.
    game.Step(2);
    ShowWnd(eUIWnd::UI_Game_ChangeShortcut,
            sUI_Game_ChangeShortcut{
                .nChangerCustomID = nMe, .nSourceCustomID = nMe, .pRectTransform = &game.Shown("Bt_ChangeShortcut")});
});

const WindowSample buff(eUIWnd::UI_Game_Buff, [](Game&) {
    CEntity* pMe = CGameSceneMgr::GetCurrentCharacterEntity();
    pMe->buffPart->AddBuff(201, pMe->UID);
    // The same buff from the same source is added a second time, so the window is opened on a
    // repeated buff.
    pMe->buffPart->AddBuff(201, pMe->UID);
    GiveMe(4101, 2);
    const int nMe = ItemWindows::CurrentCharacter();
    ShowWnd(eUIWnd::UI_Game_Buff,
            sUI_Game_Buff{.nCustomID_ContainerOwner = nMe, .nCustomID_BuffOwner = nMe, .nBuffID = 201});
});

// The robbers' toll, the longest of the demands that open this window.
const WindowSample condition(eUIWnd::UI_Game_ConditionWnd, [](Game&) {
    // The coins go in before the window opens on condition group 4201.
    Systems().containerSystem->AddZCoinNum(ItemWindows::CurrentCharacter(), 12);
    ShowWnd(eUIWnd::UI_Game_ConditionWnd, sUI_Game_ConditionWnd{.szWndTitle = Tr(kTextHandOverTitle),
                                                                .szDesc = Tr(kTextHandOverDesc),
                                                                .nConditionGroupID = 4201,
                                                                .szButtonText = Tr(kTextHandOverButton)});
});

}  // namespace
