/*
 * Defines the ids that tie the window code together: one number serves as registry key, drawing
 * order and place on the Escape stack, and its spelling yields the template's name. The descriptor
 * adds the two flags that CUIBase copies when it is constructed. Changing a number therefore moves
 * a window in front of or behind others, and changing a name changes the file that is loaded.
 */
#pragma once

#include <span>
#include <string>

namespace CUIDefine {

/// A member's name is also the name of the layout's node.
enum class eUILayout { GameLayout, LanLayout, CommonLayout, LoadingLayout };

/// A window's id is also its drawing order.
enum class eUIWnd {
    // Stands for no window: it has no descriptor, and CUIBase::Create refuses it.
    Null = 0,
    // Has no row in the layout tables, so FindDescriptor returns null for it; the same goes for
    // UI_Game_TrackEnemy, UI_Game_GoOutPack and UI_Lan_End.
    UI_Main = 1,
    UI_Common_BG = 2,
    UI_Game_TrackEnemy = 3,
    // This one and the input windows at 6 to 8 lie low, so that a window such as UI_Game_Character
    // at 22 is drawn over their controls.
    UI_Lan_Input = 4,
    UI_Lan_Chat = 5,
    UI_Game_Input_MainCharacter = 6,
    UI_Game_Input_Turret = 7,
    UI_Game_Input_DaBa = 8,
    UI_Game_TrackPosition = 9,
    UI_Game_Territory = 10,
    UI_Game_BoxingStart = 11,
    UI_Game_ToolInformation = 12,
    UI_Game_TimeCount = 13,
    UI_Game_FlyMaterialToBag = 14,
    UI_Game_NewGuide_FirstOwnShortcut = 15,
    UI_Game_NewGuide_FirstEquipNear = 16,
    UI_Game_NewGuide_FirstEquipFar = 17,
    UI_Game_NewGuide_FirstUIInputHome = 18,
    UI_Game_Furniture = 19,
    UI_Game_Furnace = 20,
    UI_Game_Collect = 21,
    UI_Game_Character = 22,
    UI_Lan_Character = 23,
    UI_Game_Exchange = 24,
    UI_Game_ExchangeFree = 25,
    UI_Game_Information = 26,
    UI_Game_Recovery = 27,
    UI_Game_SaleSelect = 28,
    UI_Game_GoOutMap = 29,
    UI_Game_GoOutPack = 30,
    UI_Game_GoOutTeamate = 31,
    UI_Game_Make = 32,
    UI_Game_Farmland = 33,
    UI_Game_BuildingSale = 34,
    UI_Game_Breed = 35,
    UI_Game_Worker = 36,
    UI_Game_Setting = 37,
    UI_Game_Setting_Steam = 38,
    UI_Game_Produce = 39,
    UI_Game_ProduceWithoutWorker = 40,
    UI_Game_Boxing = 41,
    UI_Game_NewDay = 42,
    UI_Game_Pay = 43,
    UI_Game_Refit = 44,
    UI_Game_ChangeShortcut = 45,
    UI_Game_NetworkMode = 46,
    UI_Game_CollectBuildingOutput = 47,
    UI_Game_Tent = 48,
    UI_Game_Rent = 49,
    UI_Game_RentWithWorker = 50,
    UI_Game_BoxingBoard = 51,
    UI_Game_BoxingSign = 52,
    UI_Game_GoOutMapInformation = 53,
    UI_Game_GoOutMapDesc = 54,
    UI_Game_GoOutMapCollect = 55,
    UI_Game_SceneEvent = 56,
    UI_Game_Worker_Name = 57,
    UI_Game_WorkerPay = 58,
    UI_Game_BuildingSaleEarn = 59,
    UI_Game_WorkerInviteSingle = 60,
    UI_Game_MaterialDetail = 61,
    UI_Game_Dismantle = 62,
    UI_Game_Equip_Equipment = 63,
    UI_Game_Equip_Shortcut = 64,
    UI_Game_SelectIdleWorker = 65,
    UI_Game_RefitSelectItem = 66,
    UI_Game_FarmlandSelectItem = 67,
    UI_Game_FarmlandAddItem = 68,
    UI_Game_BreedSelectItem = 69,
    UI_Game_BreedSelectFertilizer = 70,
    UI_Game_HuntSelectItem = 71,
    UI_Game_Buff = 72,
    UI_Game_Build = 73,
    UI_Game_Letter = 74,
    UI_Game_Save = 75,
    UI_Game_SaveCloud = 76,
    UI_Game_PickNumber = 77,
    UI_Game_FurnacePickNumber = 78,
    UI_Game_FuelPickNumber = 79,
    UI_Game_Repair = 80,
    UI_Game_Sleep = 81,
    UI_Game_Password = 82,
    UI_Game_RobResult = 83,
    UI_Game_HunterOutput = 84,
    UI_Game_SceneDetail115 = 85,
    UI_Lan_SceneDetail950 = 86,
    UI_Lan_SceneDetail970 = 87,
    UI_Common_Dialog = 88,
    UI_Game_ConditionWnd = 89,
    // The numbers skip 90. The gap does no harm, as descriptors are found by comparing ids and
    // windows are kept in a map; no array is indexed by id.
    UI_Game_TipsImportant = 91,
    UI_Game_FlowInformation = 92,
    UI_Lan_Main = 93,
    UI_Lan_Room = 94,
    UI_Lan_RoomList = 95,
    UI_Lan_RoomListSteam = 96,
    UI_Lan_End = 97,
    UI_Lan_Dead = 98,
    UI_Game_ScreenEffect = 99,
    UI_Game_Dead = 100,
    UI_Game_Defeat = 101,
    UI_Game_GM = 102,
    UI_Game_GM_Material = 103,
    UI_Game_GM_ChangeBagMaterial = 104,
    UI_Game_TipsWnd = 105,
    UI_Game_TipsSaveClose = 106,
    UI_Game_Tipscomment = 107,
    UI_Game_Video = 108,
    // Drawn over every window up to 108, while those from 110 on stay in front of it.
    UI_Common_ScreenFader = 109,
    UI_Common_SaveTips = 110,
    UI_Common_End_NoSave = 111,
    UI_Common_End_NoSaveExit = 112,
    UI_Game_Block = 113,
    UI_Common_NetLoading = 114,
    // Windows with ids from 116 up are drawn over this one even while it is shown.
    UI_Common_Loading = 115,
    UI_Lan_Loading = 116,
    UI_Game_Tips = 117,
    UI_Game_Phonograph = 118,
    // The one id whose template is not named after it; TemplateNameOf holds the exception.
    UI_Game_KillCount = 119,
    UI_Common_GetChallege = 120,
    UI_Common_GetChallegeText = 121,
    UI_Game_TipsIsMaintain = 122,
};

/// What is fixed about a window before its class has a say.
struct sWndDescriptor {
    // The table rows fill these members by position, so their order is part of the tables'
    // meaning. Swapping the two flags would still compile, and would turn each pausing window into
    // a covering one.
    eUIWnd eWnd;
    // Copied into the window's own m_bPauseGame at construction, which Show then reads to take the
    // shared pause.
    bool bPauseGame = false;
    /// The window covers the whole game.
    bool bHideGameCamera = false;
};

/// The windows of a layout, in the order in which it creates them.
std::span<const sWndDescriptor> WindowsOf(eUILayout eLayout);
/// Null for an id that has no window.
const sWndDescriptor* FindDescriptor(eUIWnd eWnd);
// Gives a name for an id without a descriptor too, and does not look whether the template exists;
// LoadWidget finds that out.
std::string TemplateNameOf(eUIWnd eWnd);

}  // namespace CUIDefine

/// The colour of the loading screen.
enum class eLoadingColor { White, Black };

using CUIDefine::eUILayout;
using CUIDefine::eUIWnd;
