#pragma once

#include <string>
#include <vector>

#include "core/events.h"
#include "data/language_mgr.h"
#include "ui/widgets/scroll_list.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

/// One goal of a tracked task, in green once it is reached.
class CUITaskTriggerItem final : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        std::string szText;
        engine::Color pTextColor{1, 1, 1, 1};
    };

    static void Describe(engine::Schema<CUITaskTriggerItem>& /*schema*/) {}

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    engine::Ref<engine::Text> m_pText;
};

/// A tracked task: its kind, title, short description and goals. The row of a task accepted just now plays "show".
class CUIInputTaskItem final : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        bool bShowIcon_Main = false;
        bool bShowIcon_Branch = false;
        std::string szName;
        std::string szDesc;
        ScrollListData listTriggerData;
        bool bShowAnimation_Show = false;
        int nReceiptID = 0;
        engine::Callback<int> onClickCallback;
    };

    static void Describe(engine::Schema<CUIInputTaskItem>& /*schema*/) {}

    /// Hands the row's task id to the panel's callback; nothing without one.
    void OnClickCallback();

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    engine::Ref<engine::Node> m_pImg_Main;
    engine::Ref<engine::Node> m_pImg_Branch;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Desc;
    engine::Ref<CScrollList> m_pScrollList_TriggerList;
    engine::Ref<engine::Animator> m_pAnimator;
    std::shared_ptr<const sNodeData> m_pCurData;
};

/// The task tracker of the play screen: the first accepted main task and the first tracked task of another kind. It
/// rebuilds on every task event and on a change of language, and is as high as its rows. A shown task that finishes is
/// named in the important-tips banner.
class CUIInputTask final : public engine::Component, public BaseCore::IEventExecuteSink, public ILanguageChangeHandler {
public:
    static void Describe(engine::Schema<CUIInputTask>& /*schema*/) {}

    /// Rebuilds the rows; those of the tasks listed, accepted just now, play their "show".
    void RefreshTask(const std::vector<int>& listNewTask);
    /// A click on a row does nothing in the game.
    void OnClickTaskCallback(int /*nTaskID*/) {}
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void OnLanguageChange(LanguageEnum /*eLanguage*/) override { RefreshTask({}); }

private:
    void OnCreated() override;
    void OnDestroyed() override;

    void FitHeight(bool bHasRows);
    /// The important-tips banner names a task that the panel showed, as it finishes.
    void MarkDone(int nTaskID) const;

    /// The tasks of the rows, by id.
    std::vector<int> m_listShown;
};
