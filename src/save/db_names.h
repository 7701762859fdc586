/*
 * Holds the spelling of each table and column as constants, which ForEachTable in db_schema.h
 * pairs with the fields of the save image. Only the quoted strings reach the file, so a constant
 * can be renamed freely together with its uses, but a string cannot. Column names need to be
 * unique only within their table: "ID" and "CustomID" recur, and what they identify depends on the
 * table.
 */
#pragma once

/// The names of the tables and columns. They are the file format: saves that exist depend on every spelling.
namespace DDBContent {

inline constexpr char Table_DBData[] = "DBData";
// The field bound to this column is spelled nVerson; the two spellings are independent, as the
// schema joins them by member pointer.
inline constexpr char Field_DBData_Version[] = "Version";
inline constexpr char Field_DBData_UserID[] = "UserID";
inline constexpr char Field_DBData_GameTimeSecond[] = "GameTimeSecond";
inline constexpr char Field_DBData_GameTimeOffset[] = "GameTimeOffset";
inline constexpr char Field_DBData_ShelterSceneID[] = "ShelterSceneID";

inline constexpr char Table_StateObj[] = "StateObj";
inline constexpr char Field_StateObj_CustomID[] = "CustomID";
inline constexpr char Field_StateObj_StateID[] = "StateID";
inline constexpr char Field_StateObj_SaveToServer[] = "SaveToServer";

inline constexpr char Table_Property[] = "Property";
inline constexpr char Field_Property_CustomID[] = "CustomID";
// The strings are shorter than the constants. A row holds a single value, so a character with
// three saved properties takes three rows with the same CustomID.
inline constexpr char Field_Property_PropertyKey[] = "Key";
inline constexpr char Field_Property_PropertyValue[] = "Value";
inline constexpr char Field_Property_SaveToServer[] = "SaveToServer";

inline constexpr char Table_Material[] = "Material";
inline constexpr char Field_Material_DBID[] = "DBID";
inline constexpr char Field_Material_ConfigID[] = "ConfigID";
inline constexpr char Field_Material_Number[] = "Number";
inline constexpr char Field_Material_Endurance[] = "Endurance";

inline constexpr char Table_Container[] = "Container";
// The constant says ConfigID, but the column is "CustomID" and is bound to nCustomID: it tells
// whose container this is, not what kind of item is in it.
inline constexpr char Field_Container_ConfigID[] = "CustomID";
inline constexpr char Field_Container_ContainerType[] = "ContainerType";
inline constexpr char Field_Container_List[] = "List";

inline constexpr char Table_Buff[] = "Buff";
inline constexpr char Field_Buff_CustomID[] = "CustomID";
inline constexpr char Field_Buff_BuffID[] = "BuffID";
inline constexpr char Field_Buff_CurCycle[] = "CurCycle";
inline constexpr char Field_Buff_AddGameTime[] = "AddGameTime";
inline constexpr char Field_Buff_CurNum[] = "CurNum";

inline constexpr char Table_Exchange[] = "Exchange";
// The whole list sits in this one column, not in one row for each trade.
inline constexpr char Field_Exchange_ExchangedList[] = "ExchangedList";

inline constexpr char Table_Task[] = "Task";
inline constexpr char Field_Task_AcceptList[] = "AcceptList";
inline constexpr char Field_Task_FinishList[] = "FinishList";
inline constexpr char Field_Task_TrackList[] = "TrackList";
// Bound to a map from trigger id to progress, where the other three columns of this table are
// plain lists of ids.
inline constexpr char Field_Task_TriggerData[] = "TriggerData";

inline constexpr char Table_CharacterData[] = "CharacterData";
inline constexpr char Field_CharacterData_CustomID[] = "CustomID";
inline constexpr char Field_CharacterData_TeamateNormal[] = "TeamateNormal";
inline constexpr char Field_CharacterData_QuicklyShortcut[] = "QuicklyShortcut";
// Holds the save id of the mount, a 64-bit number like the ids in QuicklyShortcut, and not a
// config id.
inline constexpr char Field_CharacterData_Mount[] = "Mount";

inline constexpr char Table_Hunt[] = "Hunt";
inline constexpr char Field_Hunt_HuntID[] = "HuntID";
inline constexpr char Field_Hunt_BaitID[] = "BaitID";
// The string lacks the "Game" of the constant, but the value is game time.
inline constexpr char Field_Hunt_StartGameTime[] = "StartTime";

inline constexpr char Table_Talk[] = "Talk";
inline constexpr char Field_Talk_TalkID[] = "TalkID";

inline constexpr char Table_Worker[] = "Worker";
inline constexpr char Field_Worker_ConfigID[] = "ConfigID";
inline constexpr char Field_Worker_Name[] = "Name";
inline constexpr char Field_Worker_Payed[] = "Payed";

inline constexpr char Table_Scene[] = "Scene";
inline constexpr char Field_Scene_SceneID[] = "SceneID";
inline constexpr char Field_Scene_Arrived[] = "Arrived";
inline constexpr char Field_Scene_Own[] = "Own";
inline constexpr char Field_Scene_RefreshTag[] = "RefreshTag";

inline constexpr char Table_NewGuide[] = "NewGuide";
inline constexpr char Field_NewGuide_ID[] = "ID";
inline constexpr char Field_NewGuide_State[] = "State";

inline constexpr char Table_FSMTrigger[] = "FSMTrigger";
inline constexpr char Field_FSMTrigger_CustomID[] = "CustomID";
// Bound to nStateID here, whereas the "State" column of NewGuide is bound to nState.
inline constexpr char Field_FSMTrigger_State[] = "State";
inline constexpr char Field_FSMTrigger_SaveID[] = "SaveID";
inline constexpr char Field_FSMTrigger_Value[] = "Value";
inline constexpr char Field_FSMTrigger_SaveToServer[] = "SaveToServer";

inline constexpr char Table_Hire[] = "Hire";
inline constexpr char Field_Hire_ID[] = "ID";

inline constexpr char Table_Talent[] = "Talent";
inline constexpr char Field_Talent_CustomID[] = "CustomID";
inline constexpr char Field_Talent_TalentID[] = "TalentID";
inline constexpr char Field_Talent_Level[] = "Level";

inline constexpr char Table_Boxing[] = "Boxing";
// This "Count" is the number of the tournament and so tells rows apart; in BossKillCount the same
// string names an amount.
inline constexpr char Field_Boxing_OrganiseCount[] = "Count";
inline constexpr char Field_Boxing_LastOrganiseTime[] = "Time";
// A number rather than a flag, in spite of its name: it keeps which level was won.
inline constexpr char Field_Boxing_BoxingWin[] = "BoxingWin";

inline constexpr char Table_Building[] = "Building";
// BuildingInput and BuildingOutput repeat this id in their own "ID" columns. A building 7 with two
// input slots has one row here and two rows with ID 7 in BuildingInput.
inline constexpr char Field_Building_BuildingID[] = "ID";
inline constexpr char Field_Building_ConfigID[] = "ConfigID";
inline constexpr char Field_Building_SceneID[] = "SceneID";
inline constexpr char Field_Building_PointID[] = "PointID";
inline constexpr char Field_Building_WorkerList[] = "WorkerList";
inline constexpr char Field_Building_FuelNum[] = "FuelNum";
inline constexpr char Field_Building_Working[] = "Working";
// Abbreviated here, while Talent spells the same idea "Level".
inline constexpr char Field_Building_Level[] = "Lv";
inline constexpr char Field_Building_UpgradeItem[] = "UpgradeItem";

inline constexpr char Table_BuildingInput[] = "BuildingInput";
inline constexpr char Field_BuildingInput_BuildingID[] = "ID";
inline constexpr char Field_BuildingInput_ConfigID[] = "ConfigID";
inline constexpr char Field_BuildingInput_Num[] = "Num";
// The one string with an underscore. It holds the game seconds already worked.
inline constexpr char Field_BuildingInput_PassedGameTimeSecond[] = "Time_Pass";
inline constexpr char Field_BuildingInput_SpeedUpPercent[] = "SpeedUp";
// The game time at which the speed-up ends, not how long it lasts; the percentage is in "SpeedUp".
inline constexpr char Field_BuildingInput_SpeedUpTargetGameTime[] = "SpeedUpTime";

inline constexpr char Table_BuildingOutput[] = "BuildingOutput";
inline constexpr char Field_BuildingOutput_BuildingID[] = "ID";
inline constexpr char Field_BuildingOutput_ConfigID[] = "ConfigID";
inline constexpr char Field_BuildingOutput_Num[] = "Num";

inline constexpr char Table_Refit[] = "Refit";
// The same save id that the item has in the Material table.
inline constexpr char Field_Refit_DBID[] = "DBID";
inline constexpr char Field_Refit_Items[] = "Items";

inline constexpr char Table_FurniturePoint[] = "FurniturePoint";
inline constexpr char Field_FurniturePoint_ID[] = "ID";
inline constexpr char Field_FurniturePoint_PointID[] = "PointID";
inline constexpr char Field_FurniturePoint_MaterialID[] = "MaterialID";

inline constexpr char Table_Information[] = "Information";
// A list of ids in spite of the singular name; the "ID" column of LanSave is another.
inline constexpr char Field_Information_InformationID[] = "ID";
inline constexpr char Field_Information_FinishTalk[] = "Talk";

inline constexpr char Table_LanSave[] = "LanSave";
inline constexpr char Field_LanSave_RecordID[] = "ID";
// Bound to bRefreshTag, which in the Scene table goes under the full name "RefreshTag".
inline constexpr char Field_LanSave_Tag[] = "Tag";

inline constexpr char Table_Hunter[] = "Hunter";
inline constexpr char Field_Hunter_Finish[] = "Finish";
inline constexpr char Field_Hunter_Active[] = "Active";
inline constexpr char Field_Hunter_FirstDay[] = "First";

inline constexpr char Table_SteamOSS[] = "SteamOSS";
inline constexpr char Field_SteamOSS_ID[] = "ID";
inline constexpr char Field_SteamOSS_GameTime[] = "GameTime";
inline constexpr char Field_SteamOSS_Finish[] = "Finish";

inline constexpr char Table_TalentAdd[] = "TalentAdd";
inline constexpr char Field_TalentAdd_ID[] = "ID";
inline constexpr char Field_TalentAdd_TalentID[] = "TalentID";
inline constexpr char Field_TalentAdd_AddLevel[] = "AddLevel";

// The table, its constants and its node type sDBNode_KillCount are all named differently, so a
// search for one does not find the others.
inline constexpr char Table_BossKillCount[] = "BossKillCount";
inline constexpr char Field_Boss_ID[] = "ID";
inline constexpr char Field_Boss_Count[] = "Count";

}  // namespace DDBContent
