/*
 * Enters the windows of buildings, world, characters and workers in one function. Parts that sit
 * inside windows, such as list rows, buttons and map pins, go to the given registry through Add,
 * while the windows go to RegisterWindows, which is given nothing but their types. The calls are
 * grouped by subject, mostly a group's parts first and then its windows. A new type joins the call
 * of its subject, and its header joins the includes.
 */
#include "windows/register.h"

#include "engine/scene/registry.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/build_window.h"
#include "windows/buildings/collect_output_window.h"
#include "windows/buildings/furnace_pickers.h"
#include "windows/buildings/furnace_window.h"
#include "windows/buildings/furniture_window.h"
#include "windows/buildings/growing_popups.h"
#include "windows/buildings/growing_windows.h"
#include "windows/buildings/panel_talk.h"
#include "windows/buildings/production_windows.h"
#include "windows/buildings/rent_windows.h"
#include "windows/buildings/sale_windows.h"
#include "windows/buildings/tent_window.h"
#include "windows/buildings/worker_button.h"
#include "windows/character/buff_window.h"
#include "windows/character/change_shortcut_window.h"
#include "windows/character/character_widgets.h"
#include "windows/character/character_window.h"
#include "windows/character/condition_window.h"
#include "windows/character/equip_pickers.h"
#include "windows/character/material_detail_window.h"
#include "windows/character/worker_windows.h"
#include "windows/world/boxing_windows.h"
#include "windows/world/go_out_collect_window.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/hunt_select_item_window.h"
#include "windows/world/hunter_output_window.h"
#include "windows/world/kill_count_window.h"
#include "windows/world/letter_window.h"
#include "windows/world/password_window.h"
#include "windows/world/phonograph_window.h"
#include "windows/world/rob_result_window.h"
#include "windows/world/scene_detail115_window.h"
#include "windows/world/sleep_window.h"
#include "windows/world/world_map_point.h"

// Each type stands in one call. The function keeps no note of what it has entered, so a type put
// into two lists would be passed on twice.
void RegisterGameWindows(engine::Registry& registry) {
    registry.Add<CUIWorkerButton, CUIFurnaceInputItem, CUICollectBuildingnOutputItem>();
    RegisterWindows<CUI_Game_Furnace, CUI_Game_FurnacePickNumber, CUI_Game_FuelPickNumber, CUI_Game_Build,
                    CUI_Game_CollectBuildingOutput>();

    registry.Add<CUIPanelTalk, CUIHunterOutputItem, CUIKillCountItem, CUILetterItem, CUIPasswordInputItem,
                 CUIPasswordKeyItem, CUIBoxingBoardItem>();
    // Boxing takes four windows here: bracket, opening banner, sign-up poster and board. The
    // board's rows are the CUIBoxingBoardItem entered just above.
    RegisterWindows<CUI_Game_RobResult, CUI_Game_Boxing, CUI_Game_BoxingStart, CUI_Game_BoxingSign,
                    CUI_Game_BoxingBoard, CUI_Game_HunterOutput, CUI_Game_HuntSelectItem, CUI_Game_Phonograph,
                    CUI_Game_Sleep, CUI_Game_Password, CUI_Game_Letter, CUI_Game_KillCount>();

    registry.Add<CUIProduceItem, CUIBuildingSaleEarnItem, CUIBuildingSaleItem>();
    RegisterWindows<CUI_Game_Produce, CUI_Game_ProduceWithoutWorker, CUI_Game_BuildingSaleEarn, CUI_Game_BuildingSale,
                    CUI_Game_Furniture, CUI_Game_Rent, CUI_Game_RentWithWorker>();

    // The windows with matching names were entered further up, with the boxing group, so parts do
    // not always come before windows.
    registry.Add<CUIHuntSelectItem, CUIPhonographItem>();
    // CUIGoOutTeamateItem_Left and _Right are entered without their shared base
    // CUIGoOutTeamateItem_Worker, whose fields they take over with Inherit in their Describe.
    registry.Add<CWorldMapScenePoint, CUIMapInforThingsItem, CUISceneManualItem, CUISceneManualDropItem,
                 CUISceneEventItem, CUIGoOutTeamateItem_Left, CUIGoOutTeamateItem_Right, CUIGoOutTeamateItem_Ammo,
                 CUISceneDetailMonsterItem>();
    // The map opens these by eUIWnd id through ShowWnd and not by type, so the compiler does not
    // tell when one is left out of this list.
    RegisterWindows<CUI_Game_GoOutMap, CUI_Game_GoOutMapDesc, CUI_Game_GoOutMapInformation, CUI_Game_SceneEvent,
                    CUI_Game_GoOutTeamate, CUI_Game_SceneDetail115, CUI_Game_GoOutMapCollect>();

    registry.Add<CUIBuffItem, CUITalentUpgradeItem, CUICharacterPropText, CUIWalletCount, CUIEquipEquipmentItem,
                 CUIEquipShortcutItem>();
    RegisterWindows<CUI_Game_Character, CUI_Game_Equip_Equipment, CUI_Game_Equip_Shortcut, CUI_Game_MaterialDetail,
                    CUI_Game_ChangeShortcut, CUI_Game_Buff, CUI_Game_ConditionWnd>();

    registry.Add<CUIBreedInputItem, CUIFarmlandAddItem, CUIFarmlandFertilizerItem, CUIBreedSelectItem,
                 CUIBreedFertilizerItem>();
    RegisterWindows<CUI_Game_Farmland, CUI_Game_Breed, CUI_Game_FarmlandAddItem, CUI_Game_FarmlandSelectItem,
                    CUI_Game_BreedSelectItem, CUI_Game_BreedSelectFertilizer, CUI_Game_Tent>();

    registry.Add<CUIWorkerItem, CUIWorkerBuffItem, CUIWorkerInviteItem, CUIWorkerChangeItem, CUIWorkerPayItem,
                 CUIIdleWorkerItem>();
    RegisterWindows<CUI_Game_Worker, CUI_Game_WorkerInviteSingle, CUI_Game_WorkerPay, CUI_Game_Worker_Name,
                    CUI_Game_SelectIdleWorker>();
}
