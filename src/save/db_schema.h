/*
 * Describes the layout of the save once, so that code which walks it need not repeat the tables
 * and columns. ForEachTable calls the visitor for one table after another with the matching member
 * of the image, a rule for its rows and a column for each field. It does no reading or writing
 * itself; that is up to the visitor. Because the image type is a template parameter, the same list
 * serves a const image and one to be filled. A field without a column here is never shown to a
 * visitor, so it would be missing from the save without any error.
 */
#pragma once

#include "save/db_game_world.h"
#include "save/db_names.h"

namespace DDBContent {

/// When a table is written, and what becomes of its rows.
enum class eTableRule {
    // The first two rules go with the vectors of the image and the other three with its optional
    // nodes, so a rule has to fit the type of the member beside it.
    Always,       ///< A list; its table is there even without rows.
    UnlessEmpty,  ///< A list; without rows there is no table.
    // Rows after the first do not count.
    FirstRow,     ///< A node, read from the first row.
    // Two rows with the lists [1, 2] and [3] leave [3].
    LastRow,      ///< A node, replaced by each row.
    // The same two rows leave [1, 2, 3], while a flag that is true in the first and false in the
    // second ends as false.
    MergedRows,   ///< A node; each row adds to its lists and replaces its flags.
};

// How a stored number becomes a bool. The two differ only for values other than 0 and 1: a 2 is
// false under EqualsOne and true under NotZero.
enum class eFlagRule { EqualsOne, NotZero };

/// The field's type decides the column's.
template <class Row, class Field>
struct sColumn {
    // Not owned. The names passed below are constants with static storage, so the pointer stays
    // valid.
    const char* szName;
    // Row and Field are both deduced from this pointer, which is why the columns below name no
    // types. It also ties a column to its row type, so a member of another node cannot be mixed in
    // unnoticed by a visitor that applies it.
    Field Row::* pField;
    // The default lets a column be written with just a name and a field. It concerns bool fields;
    // Working in the Building table is the one column that sets it.
    eFlagRule eFlag = eFlagRule::EqualsOne;
};

/// The one description of the save: `visit(table name, the image's list or node, rule, columns...)`, in file order.
template <class Image, class Visitor>
void ForEachTable(Image& world, Visitor visit) {
    using enum eTableRule;
    // clang-format off
    visit(Table_DBData, world.pNode_DBData, FirstRow,
          sColumn{Field_DBData_Version, &sDBNode_DBData::nVerson},
          sColumn{Field_DBData_UserID, &sDBNode_DBData::nUserID},
          sColumn{Field_DBData_GameTimeSecond, &sDBNode_DBData::nGameTimeSecond},
          sColumn{Field_DBData_GameTimeOffset, &sDBNode_DBData::nGameTimeOffset},
          sColumn{Field_DBData_ShelterSceneID, &sDBNode_DBData::nShelterSceneID});
    // Under UnlessEmpty a missing table and an empty list mean the same, so a missing table is no
    // sign of a damaged save.
    visit(Table_StateObj, world.list_StateObj, UnlessEmpty,
          sColumn{Field_StateObj_CustomID, &sDBNode_StateObj::nCustomID},
          sColumn{Field_StateObj_StateID, &sDBNode_StateObj::nStateID},
          sColumn{Field_StateObj_SaveToServer, &sDBNode_StateObj::bSaveToServer});
    visit(Table_Property, world.list_Property, UnlessEmpty,
          sColumn{Field_Property_CustomID, &sDBNode_Property::nCustomID},
          sColumn{Field_Property_PropertyKey, &sDBNode_Property::nKey},
          sColumn{Field_Property_PropertyValue, &sDBNode_Property::nValue},
          sColumn{Field_Property_SaveToServer, &sDBNode_Property::bSaveToServer});
    // Comes before Container, so a visitor meets the items before the lists that refer to them by
    // save id.
    visit(Table_Material, world.list_Material, UnlessEmpty,
          sColumn{Field_Material_DBID, &sDBNode_Material::DBID},
          sColumn{Field_Material_ConfigID, &sDBNode_Material::nConfigID},
          sColumn{Field_Material_Number, &sDBNode_Material::nNumber},
          sColumn{Field_Material_Endurance, &sDBNode_Material::nEndurance});
    // The order within listDBID is part of the data, so it has to survive the trip through the
    // column.
    visit(Table_Container, world.list_Container, UnlessEmpty,
          sColumn{Field_Container_ConfigID, &sDBNode_Container::nCustomID},
          sColumn{Field_Container_ContainerType, &sDBNode_Container::eContainerType},
          sColumn{Field_Container_List, &sDBNode_Container::listDBID});
    visit(Table_Buff, world.list_Buff, UnlessEmpty,
          sColumn{Field_Buff_CustomID, &sDBNode_Buff::nCustomID},
          sColumn{Field_Buff_BuffID, &sDBNode_Buff::nBuffID},
          sColumn{Field_Buff_CurCycle, &sDBNode_Buff::nCurCycle},
          sColumn{Field_Buff_AddGameTime, &sDBNode_Buff::nAddGameTime},
          sColumn{Field_Buff_CurNum, &sDBNode_Buff::nCurNum});
    // The image starts with this node present but empty, unlike the head row, which starts absent.
    visit(Table_Exchange, world.pNode_Exchange, LastRow,
          sColumn{Field_Exchange_ExchangedList, &sDBNode_Exchange::listExchangedID});
    // The four columns are replaced together by each row, so the accepted list of one row is never
    // combined with the finished list of another.
    visit(Table_Task, world.pNode_Task, LastRow,
          sColumn{Field_Task_AcceptList, &sDBNode_Task::listTaskAccept},
          sColumn{Field_Task_FinishList, &sDBNode_Task::listTaskFinish},
          sColumn{Field_Task_TrackList, &sDBNode_Task::listTaskTrack},
          sColumn{Field_Task_TriggerData, &sDBNode_Task::dicTaskTriggerData});
    // Four columns with four different field types: an int, a list of ints, a list of 64-bit ids
    // and a single 64-bit id. Changing the type of a field in the node therefore changes its
    // column too.
    visit(Table_CharacterData, world.list_CharacterData, UnlessEmpty,
          sColumn{Field_CharacterData_CustomID, &sDBNode_CharacterData::nCustomID},
          sColumn{Field_CharacterData_TeamateNormal, &sDBNode_CharacterData::listTeamateNormal},
          sColumn{Field_CharacterData_QuicklyShortcut, &sDBNode_CharacterData::listQuicklyShortcut},
          sColumn{Field_CharacterData_Mount, &sDBNode_CharacterData::nMountDBID});
    visit(Table_Hunt, world.list_Hunt, UnlessEmpty,
          sColumn{Field_Hunt_HuntID, &sDBNode_Hunt::nHuntID},
          sColumn{Field_Hunt_BaitID, &sDBNode_Hunt::nBaitID},
          sColumn{Field_Hunt_StartGameTime, &sDBNode_Hunt::nStartGameTime});
    visit(Table_Talk, world.list_Talk, UnlessEmpty,
          sColumn{Field_Talk_TalkID, &sDBNode_Talk::nTalkID});
    visit(Table_Worker, world.list_Worker, UnlessEmpty,
          sColumn{Field_Worker_ConfigID, &sDBNode_Worker::nConfigID},
          sColumn{Field_Worker_Name, &sDBNode_Worker::szName},
          sColumn{Field_Worker_Payed, &sDBNode_Worker::bPayed});
    visit(Table_Scene, world.list_Scene, UnlessEmpty,
          sColumn{Field_Scene_SceneID, &sDBNode_Scene::nSceneID},
          sColumn{Field_Scene_Arrived, &sDBNode_Scene::bArrived},
          sColumn{Field_Scene_Own, &sDBNode_Scene::bOwn},
          sColumn{Field_Scene_RefreshTag, &sDBNode_Scene::bRefreshTag});
    // From here on the rules are mixed: this table is there even when no guide step has a state,
    // while the lists above are left out when empty.
    visit(Table_NewGuide, world.list_NewGuide, Always,
          sColumn{Field_NewGuide_ID, &sDBNode_NewGuide::nNewGuideID},
          sColumn{Field_NewGuide_State, &sDBNode_NewGuide::nState});
    visit(Table_FSMTrigger, world.list_FSMTrigger, Always,
          sColumn{Field_FSMTrigger_CustomID, &sDBNode_FSMTrigger::nCustomID},
          sColumn{Field_FSMTrigger_State, &sDBNode_FSMTrigger::nStateID},
          sColumn{Field_FSMTrigger_SaveID, &sDBNode_FSMTrigger::nSaveID},
          sColumn{Field_FSMTrigger_Value, &sDBNode_FSMTrigger::nValue},
          sColumn{Field_FSMTrigger_SaveToServer, &sDBNode_FSMTrigger::bSaveToServer});
    visit(Table_Hire, world.list_Hire, Always,
          sColumn{Field_Hire_ID, &sDBNode_Hire::nHireID});
    visit(Table_Talent, world.list_Talent, Always,
          sColumn{Field_Talent_CustomID, &sDBNode_Talent::nCustomID},
          sColumn{Field_Talent_TalentID, &sDBNode_Talent::nTalentID},
          sColumn{Field_Talent_Level, &sDBNode_Talent::nLevel});
    visit(Table_Boxing, world.list_Boxing, UnlessEmpty,
          sColumn{Field_Boxing_OrganiseCount, &sDBNode_Boxing::nOrganiseCount},
          sColumn{Field_Boxing_LastOrganiseTime, &sDBNode_Boxing::nLastOrganiseGameTime},
          sColumn{Field_Boxing_BoxingWin, &sDBNode_Boxing::nWinBoxingID});
    // Working is read with NotZero, so a stored 2 means that the building works; in any other flag
    // column of the save a 2 would read as false. The workers and upgrade items are lists inside
    // the building's own row.
    visit(Table_Building, world.list_Building, UnlessEmpty,
          sColumn{Field_Building_BuildingID, &sDBNode_Building::nBuildingID},
          sColumn{Field_Building_ConfigID, &sDBNode_Building::nConfigID},
          sColumn{Field_Building_SceneID, &sDBNode_Building::nSceneID},
          sColumn{Field_Building_PointID, &sDBNode_Building::nPointID},
          sColumn{Field_Building_WorkerList, &sDBNode_Building::listWorker},
          sColumn{Field_Building_FuelNum, &sDBNode_Building::nFuelNum},
          sColumn{Field_Building_Working, &sDBNode_Building::bWorking, eFlagRule::NotZero},
          sColumn{Field_Building_Level, &sDBNode_Building::nLevel},
          sColumn{Field_Building_UpgradeItem, &sDBNode_Building::listUpgradeItem});
    // A table of its own because a building can have several slots; the building id is what joins
    // the rows to their building.
    visit(Table_BuildingInput, world.list_BuildingInput, UnlessEmpty,
          sColumn{Field_BuildingInput_BuildingID, &sDBNode_BuildingInput::nBuildingID},
          sColumn{Field_BuildingInput_ConfigID, &sDBNode_BuildingInput::nConfigID},
          sColumn{Field_BuildingInput_Num, &sDBNode_BuildingInput::nNum},
          sColumn{Field_BuildingInput_PassedGameTimeSecond, &sDBNode_BuildingInput::nPassedGameTimeSecond},
          sColumn{Field_BuildingInput_SpeedUpPercent, &sDBNode_BuildingInput::nSpeedUpPercent},
          sColumn{Field_BuildingInput_SpeedUpTargetGameTime, &sDBNode_BuildingInput::nSpeedUpTargetGameTime});
    visit(Table_BuildingOutput, world.list_BuildingOutput, UnlessEmpty,
          sColumn{Field_BuildingOutput_BuildingID, &sDBNode_BuildingOutput::nBuildingID},
          sColumn{Field_BuildingOutput_ConfigID, &sDBNode_BuildingOutput::nConfigID},
          sColumn{Field_BuildingOutput_Num, &sDBNode_BuildingOutput::nNum});
    // Always present, unlike the tables on either side of it.
    visit(Table_Refit, world.list_Refit, Always,
          sColumn{Field_Refit_DBID, &sDBNode_Refit::DBID},
          sColumn{Field_Refit_Items, &sDBNode_Refit::listItem});
    visit(Table_FurniturePoint, world.list_FurniturePoint, UnlessEmpty,
          sColumn{Field_FurniturePoint_ID, &sDBNode_FurniturePoint::nID},
          sColumn{Field_FurniturePoint_PointID, &sDBNode_FurniturePoint::nPointID},
          sColumn{Field_FurniturePoint_MaterialID, &sDBNode_FurniturePoint::nMaterialID});
    // Rows add up: the InformationID lists [4] and [9, 2] give [4, 9, 2], and the finished talks
    // are joined in the same way.
    visit(Table_Information, world.pNode_Information, MergedRows,
          sColumn{Field_Information_InformationID, &sDBNode_Information::listInformationID},
          sColumn{Field_Information_FinishTalk, &sDBNode_Information::listFinishTalk});
    // The two columns behave differently: record ids gather over all rows, but the tag is that of
    // the last row.
    visit(Table_LanSave, world.pNode_LanSave, MergedRows,
          sColumn{Field_LanSave_RecordID, &sDBNode_LanSave::listRecordID},
          sColumn{Field_LanSave_Tag, &sDBNode_LanSave::bRefreshTag});
    // There are no lists here, so merging comes down to the flags of the last row. The columns
    // stand in another order than the node's fields, which does no harm because each is bound by
    // member pointer. FirstDay is the one flag that starts as true in a new node.
    visit(Table_Hunter, world.pNode_Hunter, MergedRows,
          sColumn{Field_Hunter_Finish, &sDBNode_Hunter::bIsFinish},
          sColumn{Field_Hunter_Active, &sDBNode_Hunter::bIsActive},
          sColumn{Field_Hunter_FirstDay, &sDBNode_Hunter::bIsFirstDay});
    visit(Table_SteamOSS, world.list_SteamOSS, Always,
          sColumn{Field_SteamOSS_ID, &sDBNode_SteamOSS::nID},
          sColumn{Field_SteamOSS_GameTime, &sDBNode_SteamOSS::nGameTime},
          sColumn{Field_SteamOSS_Finish, &sDBNode_SteamOSS::bFinish});
    // Kept apart from Talent, so that added levels can be told from the character's own.
    visit(Table_TalentAdd, world.list_TalentAdd, Always,
          sColumn{Field_TalentAdd_ID, &sDBNode_TalentAdd::nID},
          sColumn{Field_TalentAdd_TalentID, &sDBNode_TalentAdd::nTalentID},
          sColumn{Field_TalentAdd_AddLevel, &sDBNode_TalentAdd::nAddLevel});
    // The last table in file order; one added after it leaves the order of the others as it is.
    visit(Table_BossKillCount, world.list_BossKillCount, Always,
          sColumn{Field_Boss_ID, &sDBNode_KillCount::BossID},
          sColumn{Field_Boss_Count, &sDBNode_KillCount::BossCount});
    // clang-format on
}

}  // namespace DDBContent
