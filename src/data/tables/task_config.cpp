/*
 * Fills the records for tasks, their triggers, conditions, actions and talks, and adds stricter
 * lookups for two of the tables. Records refer to one another by plain ids: a task names its
 * condition groups, action groups and triggers by number, and nothing is resolved while rows are
 * read. Parameters likewise stay as text. A lookup of a missing task or action group logs an error
 * and still returns null, so callers have to test the result.
 */
#include "data/tables/task_config.h"

#include "data/language_mgr.h"
#include "data/row_reader.h"
#include "engine/base/log.h"

// Has is asked before Int for the Destroy cell, so an empty one gives false without being read as
// a number. A 2 there counts as true, just as 1 does.
void sConditionConfig::ReadColumns(const CRowReader& row) {
    row.Column("GroupID", nGroupID);
    row.Column("Type", eType);
    row.Column("Param_1", szParam_1);
    row.Column("Param_2", szParam_2);
    row.Column("Param_3", szParam_3);
    // Unlike every other flag, this one is set by any number but 0.
    bDestroy = row.Has("Destroy") && row.Int("Destroy") != 0;
}

void sActionConfig::ReadColumns(const CRowReader& row) {
    row.Column("GroupId", nGroupID);
    row.Column("Type", eType);
    row.Column("Param_1", szParam_1);
    row.Column("Param_2", szParam_2);
    row.Column("Param_3", szParam_3);
}

void sTaskConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("GroupID", nGroupID);
    row.Column("Type", eType);
    row.Text("Title", nStringTitle, szStringTitle);
    row.Text("DescShort", nStringDesc_Short, szStringDesc_Short);
    row.Text("Desc", nStringDesc, szStringDesc);
    row.Text("RewardText", nStringReward, szStringReward);
    row.Column("PreTask", listPreTask);
    row.Column("ShowCondition", nShowCondition);
    row.Column("AcceptCondition", nAcceptCondition);
    row.Column("FinishCondition", nFinishCondition);
    row.Column("AcceptAction", nAcceptAction);
    row.Column("FinishAction", nFinishAction);
    row.Column("NextTask", listNextTask);
    row.Column("TriggerList", listTrigger);
    row.Column("TriggerNext", bTriggerNext);
    row.Column("FinishScene", nFinishScene);
    row.Column("AcceptNPC", nAcceptNPC);
    row.Column("FinishNPC", nFinishNPC);
    row.Column("AcceptTips", bShowAcceptTips);
    row.Column("FinishTips", bShowFinishTips);
    row.Column("Reply_Accept", nReply_Accept);
    row.Column("Reply_Finish", nReply_Finish);
    row.Column("Timeline_Accept", szTimeline_Accept);
    row.Column("Timeline_Finish", szTimeline_Finish);
    row.Column("AcceptSave", bAcceptSave);
    row.Column("FinishSave", bFinishSave);
}

void sTaskTriggerConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("Type", eType);
    // An empty cell leaves the target at its default of 1, not 0.
    row.Column("TargetNum", nTargetNum);
    row.Column("Param_1", szParam_1);
    row.Column("Param_2", szParam_2);
    row.Column("Param_3", szParam_3);
    row.Text("Desc", nStringDesc, szStringDesc);
}

void sTalkConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("DialogID", nDialogID);
    row.Column("ConditionShow", nConditionShow);
    row.Column("ConditionHide", nConditionHide);
    row.Column("Once", bOnce);
}

// An id of 0 is looked up like any other. A task whose AcceptAction cell is empty holds 0, so
// passing that on logs an error unless the table has a group 0.
ConfigPtr<sActionConfigGroup> CActionConfigLoader::GetConfigGroup(int nGroupID) const {
    auto pGroup = FindGroup(nGroupID);
    if (!pGroup) engine::LogError("动作配置获取失败，id = {}", nGroupID);
    return pGroup;
}

ConfigPtr<sTaskConfig> CTaskConfigLoader::GetConfig(int nID) const {
    // The base class has to be named here: an unqualified call would find this method again and
    // recurse without end.
    auto pConfig = CKeyedConfigLoader::GetConfig(nID);
    if (!pConfig) engine::LogError("访问了不存在的任务配置id , id = {}", nID);
    return pConfig;
}

// The key is checked before the row is passed on, so a row with id 0 never becomes a record, while
// one with id 7 takes the base class's usual path.
void CTaskTriggerConfigLoader::ReadRow(const CRowReader& row) {
    if (ReadKey(row) != 0) CKeyedConfigLoader::ReadRow(row);
}

std::string sTaskConfig::Title() const {
    return TableText(nStringTitle, szStringTitle);
}

std::string sTaskConfig::DescShort() const {
    return TableText(nStringDesc_Short, szStringDesc_Short);
}

std::string sTaskTriggerConfig::Desc() const {
    return TableText(nStringDesc, szStringDesc);
}
