/*
 * Holds the fixed tables that say which windows belong to which layout, which of them pause the
 * game or cover it, and which use a touch template. WindowsOf picks a table by the layout's
 * number, and FindDescriptor searches the tables in turn for an id. TemplateNameOf builds the
 * template's file name from the spelling of the id, with one exception. The tables are constants,
 * so spans and pointers into them stay valid for the whole run. A window needs a row here before
 * CUIBase will take on a template name for it.
 */
#include "ui/ui_define.h"

#include "engine/base/enum_names.h"

namespace CUIDefine {
namespace {

using enum eUIWnd;

// Names for the two flags in the rows below, which are given by position: the second value of a
// row is the pause, the third the cover. A row cannot give the third without the second.
constexpr bool kPauses = true;
constexpr bool kCoversTheGame = true;

// A flag left out is false: UI_Game_Input_MainCharacter neither pauses nor covers, UI_Game_GM
// pauses, and UI_Game_Character does both. The order of rows is the order of creation and says
// nothing about drawing: UI_Game_GM stands before UI_Game_Character here, yet its id of 102
// against 22 draws it in front.
constexpr sWndDescriptor kGameWindows[] = {
    {UI_Game_Input_MainCharacter},
    {UI_Game_GM, kPauses},
    {UI_Game_Character, kPauses, kCoversTheGame},
    {UI_Game_Equip_Equipment},
    {UI_Game_Equip_Shortcut, kPauses},
    {UI_Game_FlowInformation},
    {UI_Game_Tips},
    {UI_Game_TipsWnd, kPauses},
    {UI_Game_Buff, kPauses},
    {UI_Game_Block},
    {UI_Game_Collect},
    {UI_Game_Exchange, kPauses},
    {UI_Game_GoOutMap, kPauses, kCoversTheGame},
    {UI_Game_Make},
    {UI_Game_Farmland},
    {UI_Game_MaterialDetail},
    {UI_Game_Build},
    {UI_Game_Dead},
    {UI_Game_TipsImportant},
    {UI_Game_Setting},
    {UI_Game_Worker, kPauses},
    {UI_Game_Recovery},
    {UI_Game_ScreenEffect},
    {UI_Game_Produce},
    {UI_Game_Breed},
    {UI_Game_ConditionWnd, kPauses},
    {UI_Game_GoOutTeamate},
    {UI_Game_Worker_Name},
    {UI_Game_NewGuide_FirstOwnShortcut},
    {UI_Game_NewGuide_FirstEquipNear, kPauses},
    {UI_Game_NewGuide_FirstEquipFar, kPauses},
    {UI_Game_NewGuide_FirstUIInputHome},
    {UI_Game_FlyMaterialToBag},
    {UI_Game_GoOutMapInformation},
    {UI_Game_Letter, kPauses},
    {UI_Game_TrackPosition},
    {UI_Game_Save, kPauses},
    {UI_Game_SaveCloud},
    {UI_Game_Territory},
    {UI_Game_WorkerInviteSingle, kPauses},
    {UI_Game_GoOutMapDesc},
    {UI_Game_Information, kPauses},
    {UI_Game_RobResult, kPauses},
    {UI_Game_PickNumber, kPauses},
    {UI_Game_SaleSelect},
    {UI_Game_BoxingBoard},
    {UI_Game_BoxingSign, kPauses},
    {UI_Game_BoxingStart, kPauses},
    {UI_Game_Boxing, kPauses},
    {UI_Game_Furnace},
    {UI_Game_ChangeShortcut, kPauses},
    {UI_Game_NewDay, kPauses},
    {UI_Game_Repair, kPauses},
    {UI_Game_Sleep, kPauses},
    {UI_Game_SelectIdleWorker, kPauses},
    {UI_Game_FurnacePickNumber, kPauses},
    {UI_Game_WorkerPay, kPauses},
    {UI_Game_ProduceWithoutWorker},
    {UI_Game_BuildingSale, kPauses},
    {UI_Game_BuildingSaleEarn, kPauses},
    {UI_Game_ToolInformation},
    {UI_Game_ExchangeFree},
    {UI_Game_Pay, kPauses},
    {UI_Game_Password, kPauses},
    {UI_Game_Refit, kPauses},
    {UI_Game_RefitSelectItem},
    {UI_Game_Rent, kPauses},
    {UI_Game_Furniture, kPauses},
    {UI_Game_FarmlandSelectItem, kPauses},
    {UI_Game_BreedSelectItem, kPauses},
    {UI_Game_HuntSelectItem, kPauses},
    {UI_Game_CollectBuildingOutput, kPauses},
    {UI_Game_GoOutMapCollect, kPauses},
    {UI_Game_BreedSelectFertilizer, kPauses},
    {UI_Game_SceneEvent, kPauses},
    {UI_Game_Defeat},
    {UI_Game_FuelPickNumber, kPauses},
    {UI_Game_Tent, kPauses},
    {UI_Game_Dismantle},
    {UI_Game_RentWithWorker, kPauses},
    {UI_Game_TimeCount},
    {UI_Game_Input_Turret},
    {UI_Game_SceneDetail115, kPauses},
    {UI_Game_HunterOutput, kPauses},
    {UI_Game_GM_Material, kPauses},
    {UI_Game_GM_ChangeBagMaterial, kPauses},
    {UI_Game_FarmlandAddItem, kPauses},
    {UI_Game_Input_DaBa},
    {UI_Game_Setting_Steam, kPauses},
    {UI_Game_Phonograph, kPauses},
    {UI_Game_NetworkMode, kPauses},
    {UI_Game_KillCount, kPauses},
    {UI_Common_GetChallege},
    {UI_Common_GetChallegeText},
    {UI_Game_TipsSaveClose, kPauses},
    {UI_Game_Tipscomment, kPauses},
    {UI_Game_Video, kPauses},
    {UI_Game_TipsIsMaintain},
};

// UI_Lan_End has an id but no row, so FindDescriptor gives null for it and a window made with that
// id fails in Create.
constexpr sWndDescriptor kLanWindows[] = {
    {UI_Lan_Main, kPauses},
    {UI_Lan_RoomList, kPauses},
    {UI_Lan_Room, kPauses},
    {UI_Lan_Input},
    {UI_Lan_Loading},
    {UI_Lan_Character, kPauses},
    {UI_Lan_Dead},
    {UI_Lan_SceneDetail950, kPauses},
    {UI_Lan_SceneDetail970, kPauses},
    {UI_Lan_RoomListSteam, kPauses},
    {UI_Lan_Chat},
};

// Two rows to a line here, read from left to right; UI_Common_BG is created second, after the
// fader.
constexpr sWndDescriptor kCommonWindows[] = {
    {UI_Common_ScreenFader, kPauses}, {UI_Common_BG},
    {UI_Common_Dialog, kPauses},      {UI_Common_SaveTips},
    {UI_Common_End_NoSave},           {UI_Common_End_NoSaveExit},
    {UI_Common_NetLoading},
};

constexpr sWndDescriptor kLoadingWindows[] = {
    {UI_Common_Loading},
};

// Indexed by the number of eUILayout, so the order must match that enum: GameLayout is 0 and
// LoadingLayout is 3, which yields the single row of kLoadingWindows. A new layout needs its entry
// at the same place in both.
constexpr std::span<const sWndDescriptor> kWindowsByLayout[] = {kGameWindows, kLanWindows, kCommonWindows,
                                                                kLoadingWindows};

/// Their templates have touch controls, and serve every platform.
constexpr eUIWnd kTouchWindows[] = {
    UI_Lan_Input,          UI_Game_Input_MainCharacter, UI_Game_Input_Turret,
    UI_Game_Input_DaBa,    UI_Game_ToolInformation,     UI_Game_NewGuide_FirstOwnShortcut,
    UI_Game_ChangeShortcut};

}  // namespace

// The index is not checked, so the argument must be one of the enum's named values.
std::span<const sWndDescriptor> WindowsOf(eUILayout eLayout) {
    return kWindowsByLayout[static_cast<int>(eLayout)];
}

// A plain search through the rows, in layout order. If an id had two rows, the first would win and
// the flags of the second would go unread. The span is copied in the loop, but the pointer
// returned leads into the constant table, not into the copy.
const sWndDescriptor* FindDescriptor(eUIWnd eWnd) {
    for (const auto listWnd : kWindowsByLayout) {
        const auto found = std::ranges::find(listWnd, eWnd, &sWndDescriptor::eWnd);
        if (found != listWnd.end()) return &*found;
    }
    return nullptr;
}

std::string TemplateNameOf(eUIWnd eWnd) {
    // This template's file is not named after its id, so it is settled before the general rule.
    if (eWnd == UI_Game_KillCount) return "UI_Game_ChallegeCount.prefab";
    const bool bTouch = std::ranges::count(kTouchWindows, eWnd) > 0;
    // The file name follows the enumerator's spelling, so renaming an id asks for another file:
    // UI_Game_Tent gives "UI_Game_Tent.prefab", and UI_Lan_Input, being in the touch list, gives
    // "UI_Lan_Input_mobile.prefab".
    return std::string(engine::EnumName(eWnd)) + (bTouch ? "_mobile.prefab" : ".prefab");
}

}  // namespace CUIDefine
