/*
 * Turns an event into its name through a constant table indexed by the event's number. The table
 * repeats the order of the enum by hand, so a new event needs its name at the same place in both.
 */
#include "core/messages.h"

// The compile-time check compares only the table's length with the last event, so two swapped
// names would pass it. The empty entry at 89 fills the gap that the enum leaves between
// Rent_FurnitureRemove, 88, and Pay_Set_DiamondPackageList, 90; without it every later name would
// move down by one.
std::string_view eMSG::NameOf(EVENT eEvent) {
    // clang-format off
    static constexpr std::string_view kNames[] = {
        "Null", "ClientGlobalRelease", "SystemInitComplete", "PlayerInitComplete", "GameWorldInitComplete",
        "GameWorldSave_Start", "GameWorldSave_Finish", "GameWorldSave_Error", "UI_Input_SubHideTR",
        "UI_Input_UnSubHideTR", "UI_Input_ClickHome", "UI_Input_BagJump", "UI_Business_ClickGreet",
        "UI_Business_ClickExit", "Equipment_Change", "Character_Ammo_Change", "Character_InputMedicament_Change",
        "Character_ExecuteDead", "Character_QuicklyShortcut_Add", "Character_QuicklyShortcut_Remove", "Exchange_Add",
        "Exchange_Refresh", "Task_Accept", "Task_Finish", "Task_UpdateTrigger", "Task_EnterColliderArea",
        "Task_ChangeTrack", "Entity_AddBuff", "Entity_RemoveBuff", "Entity_ResetBuff", "Entity_UseMaterial",
        "BuffSystem_AddBuff", "BuffSystem_RemoveBuff", "FSM_ChangeState", "Material_ChangeNum",
        "Material_ChangeEndurance", "Material_Use", "Material_Destroy", "Equipment_Upgrade", "Make",
        "Container_Change", "Scene_Init_Finish", "Scene_Refresh", "Scene_Destroy_Start", "Scene_Destroy_Finish",
        "Worker_Add", "Worker_Remove", "Fight_OnHit", "Fight_Dead", "OperatePoint_Show", "Sale_UpdateItem",
        "Talent_Upgrade", "Talent_Unlock", "Hunt_Add", "Hunt_Remove", "ClickOperatePoint_NPCOption", "UI_Wnd_Show",
        "UI_Wnd_Hide", "Scene_ChangeOwnState", "Timeline_Play", "Timeline_Stop", "ShowTips_Drop", "Talk_Finish",
        "Hire_Add", "Hire_Remove", "Information_Refresh", "Information_Clear", "Information_TalkFinish",
        "Clock_Day_Enter", "Clock_Day_Exit", "Clock_Night_Enter", "Clock_Night_Exit", "Mount_Change", "Notify_Add",
        "Notify_Remove", "Building_Bind", "Building_UnBind", "Building_AddInput", "Building_AddOutput",
        "Building_Upgrade", "Building_RemoveInput", "Building_RemoveOutput", "Building_ClearInput",
        "Building_WorkerAdd", "Building_WorkerRemove", "Building_StartWorking", "Building_StopWorking",
        "Rent_FurnitureSet", "Rent_FurnitureRemove", "", "Pay_Set_DiamondPackageList", "Pay_Set_Diamond",
        "Life_StartSleep", "Life_EndSleep", "Camera_Reset", "Phonograph_ChangeID", "Boss_Killed",
        "Player_SDKPay_Finish", "LAN_Character_Active", "Vote_ChangeShortcut", "Vote_NotBlockInput",
        "Vote_OpenSoliderUI", "Vote_ClickOperate", "SaveCloudFinish",
    };
    // clang-format on
    static_assert(std::size(kNames) == static_cast<std::size_t>(SaveCloudFinish) + 1);
    // A negative value turns into a huge unsigned one, so the single upper bound below rejects it
    // as well.
    const auto nIndex = static_cast<std::size_t>(eEvent);
    // Event 90 gives "Pay_Set_DiamondPackageList"; 104, one past SaveCloudFinish, gives the empty
    // text, as 89 does.
    return nIndex < std::size(kNames) ? kNames[nIndex] : "";
}
