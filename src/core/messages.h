#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/any.h"
#include "engine/base/uid.h"

enum class eContainerTypeEnum;
namespace CUIDefine {
enum class eUIWnd;
}

/// The events of the game and their payloads. A payload is named after its event; events without one pass none.
namespace eMSG {

/// Those named Vote_ go over the vote channel, all others over the execute channel.
enum class EVENT {
    Null,
    ClientGlobalRelease,
    SystemInitComplete,
    PlayerInitComplete,
    GameWorldInitComplete,
    GameWorldSave_Start,
    GameWorldSave_Finish,
    GameWorldSave_Error,
    UI_Input_SubHideTR,
    UI_Input_UnSubHideTR,
    UI_Input_ClickHome,
    UI_Input_BagJump,
    UI_Business_ClickGreet,
    UI_Business_ClickExit,
    Equipment_Change,
    Character_Ammo_Change,
    Character_InputMedicament_Change,
    Character_ExecuteDead,
    Character_QuicklyShortcut_Add,
    Character_QuicklyShortcut_Remove,
    Exchange_Add,
    Exchange_Refresh,
    Task_Accept,
    Task_Finish,
    Task_UpdateTrigger,
    Task_EnterColliderArea,
    Task_ChangeTrack,
    Entity_AddBuff,
    Entity_RemoveBuff,
    Entity_ResetBuff,
    Entity_UseMaterial,
    BuffSystem_AddBuff,
    BuffSystem_RemoveBuff,
    FSM_ChangeState,
    Material_ChangeNum,
    Material_ChangeEndurance,
    Material_Use,
    Material_Destroy,
    Equipment_Upgrade,
    Make,
    Container_Change,
    Scene_Init_Finish,
    Scene_Refresh,
    Scene_Destroy_Start,
    Scene_Destroy_Finish,
    Worker_Add,
    Worker_Remove,
    Fight_OnHit,
    Fight_Dead,
    OperatePoint_Show,
    Sale_UpdateItem,
    Talent_Upgrade,
    Talent_Unlock,
    Hunt_Add,
    Hunt_Remove,
    ClickOperatePoint_NPCOption,
    UI_Wnd_Show,
    UI_Wnd_Hide,
    Scene_ChangeOwnState,
    Timeline_Play,
    Timeline_Stop,
    ShowTips_Drop,
    Talk_Finish,
    Hire_Add,
    Hire_Remove,
    Information_Refresh,
    Information_Clear,
    Information_TalkFinish,
    Clock_Day_Enter,
    Clock_Day_Exit,
    Clock_Night_Enter,
    Clock_Night_Exit,
    Mount_Change,
    Notify_Add,
    Notify_Remove,
    Building_Bind,
    Building_UnBind,
    Building_AddInput,
    Building_AddOutput,
    Building_Upgrade,
    Building_RemoveInput,
    Building_RemoveOutput,
    Building_ClearInput,
    Building_WorkerAdd,
    Building_WorkerRemove,
    Building_StartWorking,
    Building_StopWorking,
    Rent_FurnitureSet,
    Rent_FurnitureRemove,
    Pay_Set_DiamondPackageList = 90,
    Pay_Set_Diamond,
    Life_StartSleep,
    Life_EndSleep,
    Camera_Reset,
    Phonograph_ChangeID,
    Boss_Killed,
    Player_SDKPay_Finish,
    LAN_Character_Active,
    Vote_ChangeShortcut,
    Vote_NotBlockInput,
    Vote_OpenSoliderUI,
    Vote_ClickOperate,
    SaveCloudFinish,
};
using enum EVENT;

enum class PRIORITY { START };

/// The member's name, for the log.
std::string_view NameOf(EVENT eEvent);

// The payloads of the events, each named after the event that carries it; an alias serves the events of the same
// shape. A subscriber reads one with `Get<T>()`, which is null for a payload of another type.

/// A buff added to, removed from or reset on a live entity, by the entity's unique id.
struct sEntity_AddBuff {
    engine::Uid UID{};
    int nBuffID = 0;
};
using sEntity_RemoveBuff = sEntity_AddBuff;
using sEntity_ResetBuff = sEntity_AddBuff;

/// A buff added to or removed from a persistent character's saved buffs, by its custom id, whether or not the
/// character is in the scene.
struct sBuffSystem_AddBuff {
    int nCustomID = 0;
    int nBuffID = 0;
};
using sBuffSystem_RemoveBuff = sBuffSystem_AddBuff;

/// An item used: who used it, the item and its kind; for an item that use spends, after its count event.
struct sEntity_UseMaterial {
    engine::Uid UID_User{};
    engine::Uid UID_Material{};
    int nMaterialID = 0;
};

/// A hit on a fight object that is not a buff's, blocked or not, before its damage is resolved.
struct sFight_OnHit {
    engine::Uid UID_Attacker{};
    engine::Uid UID_Hitter{};  ///< The entity that was hit.
};

/// A fight object's fall, once per death: who fell and who struck the last blow.
struct sFight_Dead {
    engine::Uid UID_Dead{};
    engine::Uid UID_Attacker{};
    int ConfigID_Dead = 0;
    int CustomID_Dead = 0;
};

/// A character's talent raised to a level that the table has.
struct sTalent_Upgrade {
    int nCustomID = 0;
    int nTalentID = 0;
    int nLevel = 0;
};

/// The payload of Talent_Unlock, which nothing in the game raises at present.
struct sTalent_Unlock {
    int nCustomID = 0;
    int nTalentID = 0;
};

/// An item's count changed, with the count that it has now, 0 when it is spent. Setting the count raises it only on
/// request, and not for an item that had none.
struct sMaterial_ChangeNum {
    engine::Uid UID{};
    int nConfigID = 0;
    int nCurNum = 0;
};

/// An item's endurance set, whether or not it changed.
struct sMaterial_ChangeEndurance {
    engine::Uid UID{};
};

/// An item destroyed; its ids stay readable although the item is gone.
struct sMaterial_Destroy {
    engine::Uid UID{};
    std::uint64_t DBID = 0;
    int nMaterialConfigID = 0;
};

/// The payload of Equipment_Upgrade, which nothing in the game raises at present.
struct sEquipment_Upgrade {
    engine::Uid UID{};
};

/// A piece put on or taken off, by the custom id of the one who wears it.
struct sEquipment_Change {
    int nCustomID = 0;
};

/// An item kind added to or taken from one of a character's containers, when the caller asks for the event.
struct sContainer_Change {
    int nCustomID = 0;
    eContainerTypeEnum eContainer{};
    int nMaterialConfigID = 0;
};

/// An item made at a workbench, and how many, after they are in the bag.
struct sMake {
    int nMaterialID = 0;
    int nNum = 0;
};

/// A story object's state machine moved, before its own listeners hear it.
struct sFSM_ChangeState {
    int nCustomID = 0;
    int nOldState = 0;
    int nNewState = 0;
};

/// A task accepted, and, as Task_Finish, finished.
struct sTask_Accept {
    int nTaskID = 0;
};
using sTask_Finish = sTask_Accept;

/// The payload of Task_EnterColliderArea, which task triggers listen for; nothing in the game raises it at present.
struct sTask_EnterColliderArea {
    int nColliderID = 0;
};

/// The player used a worker's talk option, by the worker's entity.
struct sClickOperatePoint_NPCOption {
    engine::Uid UID_NPC{};
};

/// A place taken or given up by the player, whether or not that changed.
struct sScene_ChangeOwnState {
    int nSceneID = 0;
    bool bIsOwn = false;
};

/// The payload of Timeline_Play and Timeline_Stop, which nothing in the game raises at present.
struct sTimeline_Play {
    int nID = 0;
};
using sTimeline_Stop = sTimeline_Play;

/// A dialogue whose telling is saved, as it closes, once it is marked as told.
struct sTalk_Finish {
    int nTalkID = 0;
};

/// A news marker's dialogue told for the first time.
struct sInformation_TalkFinish {
    int nInformationTalkID = 0;
};

/// Goes with Boss_Killed.
struct sInformation_BossKilled {
    int bossID = 0;
    int bossCount = 0;
};

/// Goes with UI_Wnd_Show and UI_Wnd_Hide.
struct sUI_Wnd {
    CUIDefine::eUIWnd eWnd{};
    engine::Any pData;  ///< What the window was shown with; none on hiding.
};

/// A drop tip: the item's icon, and the line that says how many were got.
struct sShowTips_Drop {
    std::string szIcon;
    std::string szText;
};

/// A notice for the list of notices: who or what it is about, its icon, title and text.
struct sNotify_Add {
    std::string szName;
    std::string szIcon;
    std::string szTitle;
    std::string szDesc;
    /// The ids of the name, the title and the text when they are plain texts, so that the card follows a change of
    /// language; 0 keeps the words as they were given.
    int nNameID = 0;
    int nTitleID = 0;
    int nDescID = 0;
    /// Makes the text anew in the language of the moment, where it holds names and counts; none: by `nDescID`.
    std::function<std::string()> makeDesc;
};

/// The payload of Player_SDKPay_Finish, which nothing in the game raises at present.
struct sPlayer_SDKPay_Finish {
    int sdkData = 0;  ///< The host's result read as a number; 0 when it is none.
    engine::Any obj;  ///< The text to show for the result.
};

/// A hire taken on, and, as Hire_Remove, let go.
struct sHire_Add {
    int nHireID = 0;
};
using sHire_Remove = sHire_Add;

/// A hunt set out, or set out again, and, as Hunt_Remove, ended.
struct sHunt_Add {
    int nHuntID = 0;
};
using sHunt_Remove = sHunt_Add;

/// A worker taken on, and, as Worker_Remove, let go.
struct sWorker_Add {
    int nID = 0;
};
using sWorker_Remove = sWorker_Add;

/// A merchant's trade made for the first time, by its group and its own id.
struct sExchange_Add {
    int nGroupID = 0;
    int nExchangeID = 0;
};

/// A piece of furniture set at a point of a rental room, and, as Rent_FurnitureRemove, taken away.
struct sRent_FurnitureSet {
    int nID = 0;
    int nPointID = 0;
};
using sRent_FurnitureRemove = sRent_FurnitureSet;

/// A building placed at a point of a scene, and, as Building_UnBind, taken off it.
struct sBuilding_Bind {
    int nBuildingID = 0;
    int nSceneID = 0;
    int nPointID = 0;
};
using sBuilding_UnBind = sBuilding_Bind;

/// A material put into one of a building's input slots, or taken out of it.
struct sBuilding_AddInput {
    int nBuildingID = 0;
    int nIndex = 0;
};
using sBuilding_RemoveInput = sBuilding_AddInput;

/// The events that name only the building: its output gained or taken, its upgrade, its inputs cleared, its workers
/// changed, and its work started or stopped.
struct sBuilding_AddOutput {
    int nBuildingID = 0;
};
using sBuilding_RemoveOutput = sBuilding_AddOutput;
using sBuilding_Upgrade = sBuilding_AddOutput;
using sBuilding_ClearInput = sBuilding_AddOutput;
using sBuilding_WorkerAdd = sBuilding_AddOutput;
using sBuilding_WorkerRemove = sBuilding_AddOutput;
using sBuilding_StartWorking = sBuilding_AddOutput;
using sBuilding_StopWorking = sBuilding_AddOutput;

}  // namespace eMSG
