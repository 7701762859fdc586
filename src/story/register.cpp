/*
 * Hands the story types to the engine's registry, naming them as template arguments in a run of
 * Add calls. RegisterStory passes only the types: no ids, names or instances. A type stands in one
 * call only, and the calls form rough families such as window openers, trade, tasks, listeners,
 * set pieces, buildings and hiring. The function keeps no state of its own, so its whole effect
 * lies in the registry the caller passes in.
 */
#include "story/register.h"

#include "engine/scene/registry.h"
#include "story/fsm/fsm_function.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/listeners/boxing_listeners.h"
#include "story/fsm/listeners/home_listeners.h"
#include "story/fsm/listeners/story_listeners.h"
#include "story/fsm/listeners/world_listeners.h"
#include "story/functions/activity_window_functions.h"
#include "story/functions/economy_functions.h"
#include "story/functions/open_window_functions.h"
#include "story/functions/presentation_functions.h"
#include "story/functions/task_functions.h"
#include "story/functions/trade_functions.h"
#include "story/functions/world_functions.h"
#include "story/setpieces/boxing_tournament.h"
#include "story/setpieces/building_points.h"
#include "story/setpieces/gramophone.h"
#include "story/setpieces/mounted_guns.h"
#include "story/setpieces/robbery_result.h"
#include "story/setpieces/state_closers.h"
#include "story/tasks/daily_information.h"
#include "story/tasks/task_pile_mark.h"

void RegisterStory(engine::Registry& registry) {
    registry.Add<CFSMPart, CFSMFunction_Base, CInformationSceneDisplay>();
    // Window openers are split between this call and the last one in the function, so look in both
    // before adding one. A few entries here, such as CFSMFunction_Sleep, CFSMFunction_Reply and
    // CFSMFunction_Video, go without the OpenUI prefix.
    registry.Add<CFSMFunction_OpenUI_Dead, CFSMFunction_OpenUI_DeadRetry, CFSMFunction_OpenUI_BattleWin,
                 CFSMFunction_OpenUI_WndTips, CFSMFunction_OpenUI_Condition, CFSMFunction_OpenUI_Save,
                 CFSMFunction_Sleep, CFSMFunction_Reply, CFSMFunction_OpenUI_BoxingBoard,
                 CFSMFunction_OpenUI_End_NoSaveExit, CFSMFunction_OpenUI_GoOutMap, CFSMFunction_Tipscomment,
                 CFSMFunction_Video, CFSMFunction_OpenUI_Drop, CFSMFunction_OpenUI_Letter, CFSMFunction_OpenUI_LAN,
                 CFSMFunction_OpenUI_Password, CFSMFunction_OpenUI_KillCount>();
    registry.Add<CFSMFunction_OpenUI_Exchange, CFSMFunction_ExchangeFree, CFSMFunction_OpenUI_Recovery,
                 CFSMFunction_OpenUI_SaleSelect>();
    registry.Add<CFSMFunction_TaskAccept, CTaskPileMark, CTaskPlaceMark>();
    registry
        .Add<CFSMFunction_AddBuff, CFSMFunction_AddGameTimeOffset, CFSMFunction_AutoDrop_ID,
             CFSMFunction_AutoDropRandom_ID, CFSMFunction_ChangeMaterialNum, CFSMFunction_ConditionSelect,
             CFSMFunction_EmptyShooterSelect, CFSMFunction_ConditionWithoutWnd, CFSMFunction_Drop2Container_ID,
             CFSMFunction_GoOutHome, CFSMFunction_GoOutScene, CFSMFunction_GoOutTeamate,
             CFSMFunction_NotifySaveDeadLine, CFSMFunction_PlayerMaxProp, CFSMFunction_ResetOperatePoint,
             CFSMFunction_Save, CFSMFunction_SceneRefreshAll, CFSMFunction_SetCharacterTalent, CFSMFunction_SetHPToMax,
             CFSMFunction_SetMaterial2Character, CFSMFunction_SetSceneOwn, CFSMFunction_SetShelterID>();
    registry.Add<CFSMTriggerListener_FSM, CFSMTriggerListener_FSMList, CFSMTriggerListener_FSMReferenceList,
                 CFSMTriggerListener_InformationTalkFinish, CFSMTriggerListener_ArriveScene,
                 CFSMTriggerListener_ExitScene, CFSMTriggerListener_SceneRefresh, CFSMTriggerListener_TimeCount>();
    // CFSMFunction_KillCountListener sits among the listeners despite its Function prefix. It is a
    // different type from CFSMFunction_KillCount and CFSMFunction_OpenUI_KillCount, which are
    // added in other calls.
    registry.Add<CFSMTriggerListener_AllChildUnitDead, CFSMTriggerListener_UnitDead, CFSMTriggerListener_PlayerDead,
                 CFSMTriggerListener_HaveMaterial, CFSMTriggerListener_AI_TuZiFlee, CFSMFunction_KillCountListener>();
    registry.Add<CFSMTriggerListener_Build, CFSMTriggerListener_BuildingItemEmpty, CFSMTriggerListener_ExchangeEmpty,
                 CFSMTriggerListener_HireAdd, CFSMTriggerListener_HireRemove, CFSMTriggerListener_WorkerRemove>();
    registry.Add<CFSMTriggerListener_BoxingWin, CFSMTriggerListener_CharaterBoxingWinToDay,
                 CFSMTriggerListener_CompleteBoxing>();
    // The types with the SpecialFunction prefix are gathered here. CFSMSpecialFunction_TimeCount
    // is not CFSMTriggerListener_TimeCount, and both have to be added.
    registry.Add<CFSMSpecialFunction_Turret2, CFSMSpecialFunction_Turret3, CFSMSpecialFunction_Rob,
                 CFSMSpecialFunction_Building, CFSMSpecialFunction_FurniturePoint, CFSMSpecialFunction_Business,
                 CFSMSpecialFunction_Hunt_Hunting, CFSMSpecialFunction_TimeCount,
                 CFSMSpecialFunction_NewGuideTeamateAlive, CFSMSpecialFunction_Boxing>();
    // CFSMFunction_Sleep2Tomorrow and CFSMFunction_SleepHours are added here, apart from
    // CFSMFunction_Sleep in the window list. The spelling ImpotantTips belongs to two type names
    // and has to match their declarations.
    registry.Add<CFSMFunction_AI_ChickDead, CFSMFunction_AI_Rotate2Character, CFSMFunction_AI_YeZhuDead,
                 CFSMFunction_HeadTalk, CFSMFunction_HeadTalk_RandomID, CFSMFunction_ImportantTip,
                 CFSMFunction_ImpotantTips_EventFinish, CFSMFunction_ImpotantTips_EventShow, CFSMFunction_KillCount,
                 CFSMFunction_PlayTimeline, CFSMFunction_ScreenFader, CFSMFunction_Sleep2Tomorrow,
                 CFSMFunction_SleepHours>();
    registry.Add<CFSMFunction_AddBuilding, CFSMFunction_ReturnBuildingItem, CFSMFunction_TriggerBuilding,
                 CFSMFunction_UnbindCurSceneBuilding, CFSMFunction_UnbindTargetSceneBuilding>();
    registry.Add<CFSMFunction_Hunt_Pickup, CFSMFunction_Hunt_Place, CFSMFunction_Hunt_Trigger,
                 CFSMFunction_SetHunterActive>();
    // CFSMFunction_HireRemove and CFSMFunction_RemoveHire are two distinct types, and
    // CFSMTriggerListener_HireRemove is a third, so none of them is a duplicate to drop.
    registry.Add<CFSMFunction_HireAdd, CFSMFunction_HireRemove, CFSMFunction_RemoveHire, CFSMFunction_RemoveTeamate,
                 CFSMFunction_UseInformation, CFSMFunction_WorkerInviteSingle>();
    registry.Add<CPhonograph>();
    // The opener CFSMFunction_OpenUI_Phonograph goes with CPhonograph above but is a type of its
    // own, as CFSMFunction_OpenUI_WorkerInviteSingle is beside CFSMFunction_WorkerInviteSingle.
    registry
        .Add<CFSMFunction_OpenUI_Build, CFSMFunction_OpenUI_CollectBuildingOutput_CurScene,
             CFSMFunction_OpenUI_BoxingSign, CFSMFunction_OpenUI_WorkerInviteSingle, CFSMFunction_OpenUI_ConditionWnd,
             CFSMFunction_OpenUI_SceneDetail115, CFSMFunction_OpenUI_Phonograph, CFSMFunction_OpenUI_Information>();
}
