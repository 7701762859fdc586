/*
 * Fills the task list of the play screen with up to two rows, the first accepted main task and the
 * first tracked task of another type. Each task event and the end of a scene's loading lead to
 * RefreshTask, which builds the rows from the task system, hands them to the scroll list and fits
 * the panel's height to them. The IDs of the rows are kept in m_listShown, so that MarkDone can
 * tell whether a finished task was on show. A row item draws the data it is given and reports a
 * click through the callback in that data.
 */
#include "hud/panels/task_panel.h"

#include "core/game_system.h"
#include "core/string_format.h"
#include "data/language_mgr.h"
#include "engine/animation/animator.h"
#include "engine/base/check.h"
#include "engine/base/globals.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "story/tasks/task.h"
#include "story/tasks/task_system.h"
#include "story/tasks/task_trigger.h"
#include "ui/palette.h"
#include "ui/tips_system.h"

namespace {

using eTaskType = sTaskConfig::eTaskType;

constexpr int kTextTaskDone = 1758;
constexpr std::string_view kTaskDoneIcon = "ui_icon_star.png";

// OnCreated and OnDestroyed both walk this list, so an event added here is subscribed and
// unsubscribed together.
constexpr eMSG::EVENT kTaskEvents[] = {eMSG::Task_Accept, eMSG::Task_Finish, eMSG::Task_UpdateTrigger,
                                       eMSG::Scene_Init_Finish, eMSG::Task_ChangeTrack};

// Makes one row for each trigger of the task, green once it is reached. Triggers with an empty
// description get no row.
ScrollListData TriggerRows(const CTask& task) {
    ScrollListData listRow;
    for (const CTaskTrigger* pTrigger : task.GetTriggerList()) {
        std::string szDesc = pTrigger->GetDesc();
        if (szDesc.empty()) continue;
        auto pRow = std::make_shared<CUITaskTriggerItem::sNodeData>();
        pRow->pTextColor =
            pTrigger->IsReach() ? CUIDefine::sTextProp::greenColor_BlackBG : CUIDefine::sTextProp::defaultColor_BlackBG;
        pRow->szText = std::move(szDesc);
        listRow.push_back(std::move(pRow));
    }
    return listRow;
}

}  // namespace

void CUITaskTriggerItem::OnInit() {
    // The search takes in inactive nodes too, so a label that is switched off at this moment is
    // still found.
    m_pText = GetNode().GetInChildren<engine::Text>(engine::Inactive::Include);
}

void CUITaskTriggerItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    engine::Text* pText = m_pText.Get();
    if (!pData || !pText) return;
    pText->SetText(pData->szText);
    pText->SetColor(pData->pTextColor);
}

// Looks up the parts of the row by name, once. A part that the layout lacks leaves its reference
// empty, and OnRefresh tests each one before using it.
void CUIInputTaskItem::OnInit() {
    m_pImg_Main = GetNode().Find("Img_Main");
    m_pImg_Branch = GetNode().Find("Img_Branch");
    m_pLb_Name = GetNode().Find<engine::Text>("Lb_Name");
    m_pLb_Desc = GetNode().Find<engine::Text>("Lb_Desc");
    m_pScrollList_TriggerList = GetNode().Find<CScrollList>("ScrollList_TriggerList");
    BindSilentButton("Bt_Click", {this, &CUIInputTaskItem::OnClickCallback});
    m_pAnimator = GetNode().Get<engine::Animator>();
}

void CUIInputTaskItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    if (!SHELTER_CHECK(pData)) return;
    // The row keeps its own copy, since a click comes long after this call and needs the callback
    // and the ID.
    m_pCurData = std::make_shared<const sNodeData>(*pData);
    if (engine::Node* pMain = m_pImg_Main.Get()) pMain->SetActive(pData->bShowIcon_Main);
    if (engine::Node* pBranch = m_pImg_Branch.Get()) pBranch->SetActive(pData->bShowIcon_Branch);
    if (engine::Text* pName = m_pLb_Name.Get()) pName->SetText(pData->szName);
    if (engine::Text* pDesc = m_pLb_Desc.Get()) pDesc->SetText(pData->szDesc);
    if (CScrollList* pList = m_pScrollList_TriggerList.Get()) pList->Refresh(pData->listTriggerData);
    // A newly accepted task plays its entrance; any later refresh puts the row in its idle state.
    if (engine::Animator* pAnimator = m_pAnimator.Get()) pAnimator->Play(pData->bShowAnimation_Show ? "show" : "idle");
}

void CUIInputTaskItem::OnClickCallback() {
    // A click before the first refresh finds no data and does nothing.
    if (m_pCurData && m_pCurData->onClickCallback) m_pCurData->onClickCallback(m_pCurData->nReceiptID);
}

// The subscriptions last from creation to destruction, so enabling and disabling the panel doesn't
// touch them.
void CUIInputTask::OnCreated() {
    for (const eMSG::EVENT eEvent : kTaskEvents) Events::Sub(this, eEvent);
    CLanguageMgr::Instance().SubHandler(this);
}

void CUIInputTask::OnDestroyed() {
    for (const eMSG::EVENT eEvent : kTaskEvents) Events::UnSub(this, eEvent);
    if (auto* pLanguage = engine::FindGlobal<CLanguageMgr>()) pLanguage->UnsubHandler(this);
}

void CUIInputTask::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (const auto* pFinish = sData.Get<eMSG::sTask_Finish>(); pFinish && eEvent == eMSG::Task_Finish) {
        // Must come before RefreshTask, which clears m_listShown: MarkDone would no longer find
        // the finished task there and would show no banner.
        MarkDone(pFinish->nTaskID);
    }
    // Only an accepted task enters this list. After any other event it stays empty, and no row
    // plays its entrance.
    std::vector<int> listNewTask;
    if (const auto* pAccept = sData.Get<eMSG::sTask_Accept>(); pAccept && eEvent == eMSG::Task_Accept) {
        listNewTask.push_back(pAccept->nTaskID);
    }
    RefreshTask(listNewTask);
}

// Rebuilds the rows from nothing at each call. Suppose the accepted tasks are 5 (branch, not
// tracked), 7 (main), 9 (branch, tracked) and 12 (main): the rows are 7 and then 9, and
// m_listShown holds the same two.
void CUIInputTask::RefreshTask(const std::vector<int>& listNewTask) {
    auto* pList = GetNode().Get<CScrollList>();
    const auto& pSystem = Systems().taskSystem;
    ScrollListData listRow;
    m_listShown.clear();
    // Adds a row and its ID together, which keeps m_listShown in step with the list on screen.
    const auto AddRow = [&](const CTask& task, bool bMain) {
        const sTaskConfig& config = task.GetConfig();
        auto pRow = std::make_shared<CUIInputTaskItem::sNodeData>();
        pRow->bShowIcon_Main = bMain;
        pRow->bShowIcon_Branch = !bMain;
        // Only the main task's description goes through the recolouring for the black panel.
        pRow->szDesc = bMain ? CStringFormat::GetStringChangeColorOnBlackPanel(config.DescShort()) : config.DescShort();
        pRow->szName = config.Title();
        pRow->onClickCallback = {this, &CUIInputTask::OnClickTaskCallback};
        pRow->nReceiptID = config.nID;
        pRow->bShowAnimation_Show = std::ranges::count(listNewTask, config.nID) > 0;
        pRow->listTriggerData = TriggerRows(task);
        listRow.push_back(std::move(pRow));
        m_listShown.push_back(config.nID);
    };

    // Without a task system the list is empty, so the loops below never reach the null pointer.
    const std::vector<int> listAccept = pSystem ? pSystem->GetAcceptTaskList() : std::vector<int>{};
    for (const int nID : listAccept) {
        const CTask* pTask = pSystem->GetTask(nID);
        // A main task is shown whether or not it is tracked; only the first one found gets a row.
        if (!pTask || pTask->GetTaskType() != eTaskType::Main) continue;
        AddRow(*pTask, true);
        break;
    }
    for (const int nID : listAccept) {
        if (!pSystem->IsTrackingTask(nID)) continue;
        const CTask* pTask = pSystem->GetTask(nID);
        // Main tasks are passed over even when tracked, so the main task above can't appear twice.
        if (!pTask || pTask->GetTaskType() == eTaskType::Main) continue;
        AddRow(*pTask, false);
        break;
    }
    if (pList) pList->Refresh(listRow);
    // Comes after the list's refresh because the height is taken from the rows that now stand
    // under the node. It runs even without a scroll list.
    FitHeight(!listRow.empty());
}

void CUIInputTask::MarkDone(int nTaskID) const {
    // Only a task that the panel shows: its row goes, and the banner says why.
    if (std::ranges::count(m_listShown, nTaskID) == 0) return;
    const auto& pTasks = Systems().taskSystem;
    // If the task system no longer knows the finished task, there is no title to show and the
    // banner is left out.
    const CTask* pTask = pTasks ? pTasks->GetTask(nTaskID) : nullptr;
    const auto& pTips = Systems().tipsSystem;
    if (pTask && pTips) pTips->ShowImportantTips(kTaskDoneIcon, Tr(kTextTaskDone), pTask->GetConfig().Title());
}

void CUIInputTask::FitHeight(bool bHasRows) {
    engine::RectTransform& rect = GetNode().GetRect();
    // Without rows the panel closes to height 0 and keeps its width; the padding is not counted
    // either.
    if (!bHasRows) return rect.SetSize({rect.Size().x, 0});
    // The rows have only just been filled, so the layout is worked out now, before their sizes are
    // read.
    engine::RebuildLayout(GetNode());
    const auto* pLayout = GetNode().Get<engine::ColumnLayout>();
    const std::vector<engine::Node*> listChild(GetNode().Children());
    float fHeight = 0;
    int nChildren = 0;
    for (std::size_t i = 0; i < listChild.size(); ++i) {
        // Rows that the refresh let go are on their way out and take no room.
        if (listChild[i]->IsDoomed()) continue;
        ++nChildren;
        if (i > 0) fHeight += listChild[i]->GetRect().SizeDelta().y;
    }
    // Spacing lies only between children, one gap fewer than there are of them. Three children
    // with a spacing of 8 and a padding of 10 above and below add 2 * 8 + 10 + 10 = 36.
    if (pLayout) {
        fHeight +=
            pLayout->spacing * static_cast<float>(nChildren - 1) + pLayout->padding.top + pLayout->padding.bottom;
    }
    rect.SetSize({rect.Size().x, fHeight});
}
