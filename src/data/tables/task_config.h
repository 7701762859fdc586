#pragma once

#include "data/config_loader.h"

class CTalkConfigLoader;
class CTaskConfigLoader;
class CTaskTriggerConfigLoader;

/// One test of a condition group. Its parameters are parsed when it is judged.
struct sConditionConfig {
    enum class eConditionType {
        Start = 0,
        Materiel = 0,
        Task,
        Talk,
        FSM_EqualAndBigger,
        SceneOwn,
        SceneShow,
        InformationOwn,
        CharacterTalent,
        SceneArrive,
        InformationTalkFinish,
        MaterialIsNull,
        SceneListOwn,
        End,
    };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    /// Destroy is set by any number but 0, unlike the other flags.
    void ReadColumns(const CRowReader& row);

    int nGroupID = 0;
    eConditionType eType = eConditionType::Materiel;
    std::string szParam_1;
    std::string szParam_2;
    std::string szParam_3;
    bool bDestroy = false;  ///< Executing the group takes the materials.
};

/// One step of an action group. Its parameters are parsed when it runs.
struct sActionConfig {
    enum class eActionType {
        Start = 0,
        PlayerHeadTalk = 0,
        PlayerAddMaterial,
        ShowUI,
        AcceptTask,
        ShowImportantTips_Event,
        Reply,
        End
    };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    void ReadColumns(const CRowReader& row);

    int nGroupID = 0;
    eActionType eType = eActionType::PlayerHeadTalk;
    std::string szParam_1;
    std::string szParam_2;
    std::string szParam_3;
};

using sConditionConfigGroup = sConfigGroup<sConditionConfig>;
using sActionConfigGroup = sConfigGroup<sActionConfig>;

/// A task of the story or a side one: its kind and texts, the tasks before and after it, the conditions that show,
/// accept and finish it, the actions on accepting and finishing, and its triggers.
struct sTaskConfig {
    using Loader = CTaskConfigLoader;

    enum class eTaskType { Null, Main, Branch, Loop };
    enum class eTaskState { Null, NoShow, CanAccept, Accept, CanFinish, Finished };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    void ReadColumns(const CRowReader& row);
    /// What the task panel shows of it, in the chosen language where the row gives a text id, else as the row words it.
    std::string Title() const;
    std::string DescShort() const;

    int nID = 0;
    int nGroupID = 0;  ///< Side tasks are tracked by group.
    eTaskType eType = eTaskType::Null;
    int nStringTitle = 0;
    std::string szStringTitle;
    int nStringDesc_Short = 0;
    std::string szStringDesc_Short;
    int nStringDesc = 0;
    std::string szStringDesc;
    int nStringReward = 0;
    std::string szStringReward;
    std::vector<int> listPreTask;
    int nShowCondition = 0;
    int nAcceptCondition = 0;
    int nFinishCondition = 0;
    int nAcceptAction = 0;
    int nFinishAction = 0;
    std::vector<int> listNextTask;
    std::vector<int> listTrigger;
    bool bTriggerNext = false;  ///< Finishes by itself once its triggers are reached.
    int nFinishScene = 0;       ///< Its marker's place on the world map.
    int nAcceptNPC = 0;
    int nFinishNPC = 0;
    bool bShowAcceptTips = false;
    bool bShowFinishTips = false;
    int nReply_Accept = 0;
    int nReply_Finish = 0;
    std::string szTimeline_Accept;
    std::string szTimeline_Finish;
    bool bAcceptSave = false;
    bool bFinishSave = false;
};

/// Something that a task must reach before it can be finished.
struct sTaskTriggerConfig {
    using Loader = CTaskTriggerConfigLoader;

    enum class eTaskTriggerType { Null, FSMState, ColliderArea, SceneOwn, Material, Make, Equiped, KillUnitByConfigID };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    void ReadColumns(const CRowReader& row);
    /// The goal as the task panel shows it, in the chosen language where the row gives a text id.
    std::string Desc() const;

    int nID = 0;
    eTaskTriggerType eType = eTaskTriggerType::Null;
    int nTargetNum = 1;
    std::string szParam_1;
    std::string szParam_2;
    std::string szParam_3;
    int nStringDesc = 0;
    std::string szStringDesc;
};

/// A talk that a person offers: the dialogue that it opens, the conditions that show and hide it, and whether it is
/// offered once only.
struct sTalkConfig {
    using Loader = CTalkConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    int nDialogID = 0;
    int nConditionShow = 0;
    int nConditionHide = 0;
    bool bOnce = false;
};

/// The conditions in their groups, which the game checks all together.
class CConditionConfigLoader final : public CGroupedConfigLoader<eGameConfigType::Condition, sConditionConfig> {
public:
    /// Null for a group that is not there.
    ConfigPtr<sConditionConfigGroup> GetConditionGroup(int nID) const { return FindGroup(nID); }
};

/// The actions in their groups, which the game runs in order.
class CActionConfigLoader final : public CGroupedConfigLoader<eGameConfigType::Action, sActionConfig> {
public:
    /// Null, with an error logged, for a group that is not there.
    ConfigPtr<sActionConfigGroup> GetConfigGroup(int nGroupID) const;
};

/// The tasks by id.
class CTaskConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Task, sTaskConfig> {
public:
    /// Null, with an error logged, for an id that is not there.
    ConfigPtr<sTaskConfig> GetConfig(int nID) const;
};

/// The task triggers by id; a row whose id is 0 is skipped.
class CTaskTriggerConfigLoader final : public CKeyedConfigLoader<eGameConfigType::TaskTrigger, sTaskTriggerConfig> {
    void ReadRow(const CRowReader& row) override;
};

/// The talks by id.
class CTalkConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Talk, sTalkConfig> {};
