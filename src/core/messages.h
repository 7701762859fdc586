#pragma once

#include <cstdint>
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

struct sTalent_Upgrade {
    int nCustomID = 0;
    int nTalentID = 0;
    int nLevel = 0;
};

struct sTalent_Unlock {
    int nCustomID = 0;
    int nTalentID = 0;
};

struct sMaterial_ChangeNum {
    engine::Uid UID{};
    int nConfigID = 0;
    int nCurNum = 0;
};

struct sMaterial_ChangeEndurance {
    engine::Uid UID{};
};

struct sMaterial_Destroy {
    engine::Uid UID{};
    std::uint64_t DBID = 0;
    int nMaterialConfigID = 0;
};

struct sEquipment_Upgrade {
    engine::Uid UID{};
};

struct sEquipment_Change {
    int nCustomID = 0;
};

struct sContainer_Change {
    int nCustomID = 0;
    eContainerTypeEnum eContainer{};
    int nMaterialConfigID = 0;
};

struct sMake {
    int nMaterialID = 0;
    int nNum = 0;
};

struct sFSM_ChangeState {
    int nCustomID = 0;
    int nOldState = 0;
    int nNewState = 0;
};

struct sTask_Accept {
    int nTaskID = 0;
};
using sTask_Finish = sTask_Accept;

struct sTask_EnterColliderArea {
    int nColliderID = 0;
};

struct sClickOperatePoint_NPCOption {
    engine::Uid UID_NPC{};
};

struct sScene_ChangeOwnState {
    int nSceneID = 0;
    bool bIsOwn = false;
};

struct sTimeline_Play {
    int nID = 0;
};
using sTimeline_Stop = sTimeline_Play;

struct sTalk_Finish {
    int nTalkID = 0;
};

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

struct sShowTips_Drop {
    std::string szIcon;
    std::string szText;
};

struct sNotify_Add {
    std::string szName;
    std::string szIcon;
    std::string szTitle;
    std::string szDesc;
};

struct sPlayer_SDKPay_Finish {
    int sdkData = 0;  ///< The host's result read as a number; 0 when it is none.
    engine::Any obj;  ///< The text to show for the result.
};

struct sHire_Add {
    int nHireID = 0;
};
using sHire_Remove = sHire_Add;

struct sHunt_Add {
    int nHuntID = 0;
};
using sHunt_Remove = sHunt_Add;

struct sWorker_Add {
    int nID = 0;
};
using sWorker_Remove = sWorker_Add;

struct sExchange_Add {
    int nGroupID = 0;
    int nExchangeID = 0;
};

struct sRent_FurnitureSet {
    int nID = 0;
    int nPointID = 0;
};
using sRent_FurnitureRemove = sRent_FurnitureSet;

struct sBuilding_Bind {
    int nBuildingID = 0;
    int nSceneID = 0;
    int nPointID = 0;
};
using sBuilding_UnBind = sBuilding_Bind;

struct sBuilding_AddInput {
    int nBuildingID = 0;
    int nIndex = 0;
};
using sBuilding_RemoveInput = sBuilding_AddInput;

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
