/*
 * Plays a conversation as a chain of reply rows. OnShowEnd resets the window and begins the first
 * row; ExStep looks up the current row, inserts its action and plays it; OnActionFinish or
 * OnSelectCallback then picks the next row, and StepTo goes round again. Row 0, a missing row or
 * an unreadable successor leads to ReplyEnd, which shows the close button. Steps can nest within a
 * single call, which is why m_listSteppingRow and m_bChainStopped exist. ReqHide closes the window
 * and reports the last receipt.
 */
#include "ui/dialogue/dialog_window.h"

#include "core/asset_mgr.h"
#include "core/events.h"
#include "core/game_mgr.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/base/strings.h"
#include "engine/scene/document.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "presentation/camera_mgr.h"
#include "story/dialogue/dialog_actions.h"
#include "story/talk_system.h"
#include "ui/widgets/avatar.h"

namespace {

using eSlotType = sReplyConfig::eSlotType;
using eContentType = sUIDialogNode::eContentType;

constexpr float kCameraSize = -0.7f;
constexpr float kFadeInSeconds = 0.2f;
constexpr float kFadeInOffset = 200;
constexpr float kSpeakerSeconds = 0.1f;
// ParentOf hands out these names and RemoveAllItems empties these nodes, so a new parent must be
// listed here too, or its items would stay on the screen.
constexpr const char* kContentNodes[] = {"Content_Left", "Content_Right", "Choose_Left", "Choose_Right"};

std::string_view TemplateOf(eContentType eType, eSlotType eSlot) {
    // Nobody's line takes the left template, under the right parent.
    const bool bRight = eSlot == eSlotType::Right;
    switch (eType) {
        case eContentType::Text:
            return bRight ? CUI_Common_Dialog::m_szPrefab_Text_Right : CUI_Common_Dialog::m_szPrefab_Text_Left;
        case eContentType::Image:
            return bRight ? CUI_Common_Dialog::m_szPrefab_Image_Right : CUI_Common_Dialog::m_szPrefab_Image_Left;
        case eContentType::ItemList:
            return bRight ? CUI_Common_Dialog::m_szPrefab_ItemList_Right : CUI_Common_Dialog::m_szPrefab_ItemList_Left;
        case eContentType::Choose:
            return bRight ? CUI_Common_Dialog::m_szPrefab_Choose_Right : CUI_Common_Dialog::m_szPrefab_Choose_Left;
    }
    return {};
}

// Tests for Left where TemplateOf tests for Right, so a Null slot splits: its Text line takes the
// left prefab but hangs under Content_Right.
std::string_view ParentOf(eContentType eType, eSlotType eSlot) {
    const bool bLeft = eSlot == eSlotType::Left;
    if (eType == eContentType::Choose) return bLeft ? "Choose_Left" : "Choose_Right";
    return bLeft ? "Content_Left" : "Content_Right";
}

// Runs on unscaled time, so the portraits still slide while the game's time is stopped.
void MovePanel(engine::Node& panel, engine::Vec2 vTo, float fSeconds) {
    engine::tween::MoveAnchored(panel, vTo, fSeconds).Unscaled();
}

}  // namespace

CUI_Common_Dialog::CUI_Common_Dialog()
    : CUIBase(kID), m_pDialogActionGroup(engine::MakeOwned<CDialogActionGroup>(this)) {}

CUI_Common_Dialog::~CUI_Common_Dialog() = default;

bool CUI_Common_Dialog::OnLoadWidget() {
    BindButton("Bt_Close", {this, &CUI_Common_Dialog::ReqHide});
    m_onEscapeCallback.Add({this, &CUI_Common_Dialog::OnEscape});
    BindSilentButton("BG_Back", {this, &CUI_Common_Dialog::OnClickBackground});
    return true;
}

void CUI_Common_Dialog::OnEscape() {
    const engine::Node* pClose = GetNode("Bt_Close");
    if (pClose && pClose->IsActiveInHierarchy()) WithClickSound({this, &CUI_Common_Dialog::ReqHide})();
}

// A tap has two stages: it hurries an action that is still playing, and finishes one that has
// played out.
void CUI_Common_Dialog::OnClickBackground() {
    CDialogAction_Base* pAction = m_pDialogActionGroup->GetCurAction();
    if (!pAction) return;
    if (pAction->IsPlaying()) return SpeedUp();
    FinishCurItem();
}

void CUI_Common_Dialog::OnShowEnd(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Common_Dialog>();
    m_nCameraSizeID = CGameMgr::GetCameraMgr().AddCameraSizeNode(eCameraSizeChangeReason::Dialog, kCameraSize);
    const auto pFirst = FindConfig<sReplyConfig>(m_pCurData->nReplyID);
    if (!pFirst) {
        // With no first row there is nothing to play, so the caller gets receipt 0 at once. The
        // local share keeps the record alive even if the callback puts another in m_pCurData.
        const auto pRecord = m_pCurData;
        pRecord->onHideCallback(pRecord->pReceiptData, 0);
        return Hide();
    }
    m_pDialogActionGroup->Clear();
    RemoveAllItems();
    m_bChainStopped = false;
    // Steps of an earlier showing may still be unwinding further up the call. The new number keeps
    // them apart: row 5 begun in showing 1 is {1, 5} and does not clash with {2, 5}.
    ++m_nShowing;
    // Hidden before ExStep, since a chain that runs out within that call shows the button again
    // through ReplyEnd.
    SetNodeActive("Bt_Close", false);
    PlacePanels(m_pCurData->bFadeIn);
    m_nCurActionID = pFirst->nID;
    ExStep();
}

void CUI_Common_Dialog::PlacePanels(bool bFadeIn) const {
    for (const auto& [szPanel, vRest, fOut] : {std::tuple{"Panel_Head_Left", m_v2ExitPos_Left, -kFadeInOffset},
                                               std::tuple{"Panel_Head_Right", m_v2ExitPos_Right, kFadeInOffset}}) {
        engine::Node* pPanel = GetNode(szPanel);
        if (!pPanel) continue;
        // A slide left over from before would go on pulling the panel away from the position set
        // below.
        engine::tween::Kill(*pPanel);
        // A side shows its plate and portrait only once someone of this conversation stands there.
        if (auto* pAvatar = pPanel->GetInChildren<CUIAvatar>(engine::Inactive::Include)) pAvatar->UpdateView({});
        if (engine::Node* pPlate = pPanel->FindChild("Plate")) pPlate->SetActive(false);
        // With the fade-in, the left panel starts at x 215 - 200 = 15 and the right one at -215 +
        // 200 = -15, and both slide to rest; without it they stand at rest at once.
        pPanel->GetRect().SetAnchoredPosition(bFadeIn ? vRest + engine::Vec2{fOut, 0} : vRest);
        if (bFadeIn) MovePanel(*pPanel, vRest, kFadeInSeconds);
    }
}

void CUI_Common_Dialog::ExStep() {
    if (m_bChainStopped) return;
    if (m_nCurActionID == 0) return ReplyEnd();
    const auto pRow = FindConfig<sReplyConfig>(m_nCurActionID);
    // A chain that points nowhere ends, rather than leave the game paused with nothing to tap.
    if (!pRow) return ReplyEnd();
    const std::pair<int, int> stepping{m_nShowing, pRow->nID};
    // A row stays listed until its Play returns. If rows 5 and 6 both finish inside Play, the
    // order 5, 6, 5 finds row 5 still listed and stops; if row 6 waits for a tap, the list has
    // emptied by then and the loop may go on.
    if (std::ranges::find(m_listSteppingRow, stepping) != m_listSteppingRow.end()) {
        return StopChain(pRow->nID, "the rows lead back to it without a pause");
    }
    m_listSteppingRow.push_back(stepping);
    const engine::ScopeExit leave([this, stepping] {
        const auto itRow = std::ranges::find(m_listSteppingRow, stepping);
        if (itRow != m_listSteppingRow.end()) m_listSteppingRow.erase(itRow);
    });
    // Noted before the action plays, so a close during Play already reports this row.
    m_nCurReceipt = pRow->nReceipt;
    const sDialogActionData request{.nActionID = m_nCurActionID,
                                    .onFinishCallback = {this, &CUI_Common_Dialog::OnActionFinish}};
    CDialogAction_Base* pAction = InsertAction(&request);
    if (!pAction) return ReplyEnd();
    pAction->Play();
}

void CUI_Common_Dialog::OnActionFinish(const engine::Any& receipt) {
    if (m_bChainStopped) return;
    const auto pRow = FindConfig<sReplyConfig>(m_nCurActionID);
    if (!pRow) return ReplyEnd();
    // An int from the action overrides the row's own successor. Otherwise a szNext of "12" steps
    // to row 12, an empty one steps to 0, and text that is no number ends the chain.
    if (const int* pNext = receipt.Get<int>()) return StepTo(*pNext);
    if (pRow->szNext.empty()) return StepTo(0);
    const auto nNext = engine::ParseInt(pRow->szNext);
    if (!nNext) return ReplyEnd();
    StepTo(*nNext);
}

void CUI_Common_Dialog::StepTo(int nNextID) {
    m_nCurActionID = nNextID;
    ExStep();
}

// A choice that brings no int steps to row 0 and so ends the chain. A stopped chain is caught in
// ExStep.
void CUI_Common_Dialog::OnSelectCallback(const engine::Any& receipt) {
    const int* pNext = receipt.Get<int>();
    StepTo(pNext ? *pNext : 0);
}

CDialogAction_Base* CUI_Common_Dialog::InsertAction(const sDialogActionData* pActionData) {
    return pActionData ? m_pDialogActionGroup->InsertAction(*pActionData) : nullptr;
}

void CUI_Common_Dialog::RemoveAllItems() const {
    for (const char* szNode : kContentNodes) {
        engine::Node* pNode = GetNode(szNode);
        if (!pNode) continue;
        // Walks a copy, because destroying a child at once changes the list of children.
        for (engine::Node* pChild : std::vector<engine::Node*>(pNode->Children())) pChild->DestroyNow();
    }
}

CUIDialogItem_Base* CUI_Common_Dialog::InsertUIItem(std::shared_ptr<const sUIDialogNode> pConfig) {
    // The old item goes first, so whichever check below fails, the content nodes are left empty.
    RemoveAllItems();
    for (const char* szNode : kContentNodes) {
        if (!GetNode(szNode)) return nullptr;
    }
    if (!pConfig) return nullptr;
    engine::Node* pParent = GetNode(ParentOf(pConfig->eType, pConfig->eSlot));
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(TemplateOf(pConfig->eType, pConfig->eSlot));
    if (!pTemplate) return nullptr;
    engine::Node& node = pTemplate->Root().Clone(pParent);
    auto* pItem = node.Get<CUIDialogItem_Base>();
    if (!pItem) {
        node.Destroy();
        return nullptr;
    }
    try {
        pItem->Create(pParent, std::move(pConfig));
    } catch (...) {
        // An item that cannot be read is not left half made on the screen.
        node.DestroyNow();
        throw;
    }
    return pItem;
}

void CUI_Common_Dialog::SetCurSpeakerSlot(eSlotType eSlot) {
    engine::Node* pLeft = GetNode("Panel_Head_Left");
    engine::Node* pRight = GetNode("Panel_Head_Right");
    auto* pLeftAvatar = pLeft ? pLeft->GetInChildren<CUIAvatar>(engine::Inactive::Include) : nullptr;
    auto* pRightAvatar = pRight ? pRight->GetInChildren<CUIAvatar>(engine::Inactive::Include) : nullptr;
    if (!pLeftAvatar || !pRightAvatar) return;
    engine::tween::Kill(*pLeft);
    engine::tween::Kill(*pRight);
    const bool bLeftSpeaks = eSlot == eSlotType::Left;
    const bool bRightSpeaks = eSlot == eSlotType::Right;
    if (!bLeftSpeaks && !bRightSpeaks && eSlot != eSlotType::Null) return;
    // The speaker comes forward, on the left from {215, -40} to {260, 0}. The other side, or both
    // for Null, goes back to its exit position and loses the highlight.
    MovePanel(*pLeft, bLeftSpeaks ? m_v2EnterPos_Left : m_v2ExitPos_Left, kSpeakerSeconds);
    MovePanel(*pRight, bRightSpeaks ? m_v2EnterPos_Right : m_v2ExitPos_Right, kSpeakerSeconds);
    pLeftAvatar->SetHighlight(bLeftSpeaks);
    pRightAvatar->SetHighlight(bRightSpeaks);
}

void CUI_Common_Dialog::SetCurSpeakerImage(eSlotType eSlot, const ResourceList& listResource) {
    // Null belongs to neither side, so a line without a speaker leaves both portraits and plates
    // as they were.
    const char* szPanel = eSlot == eSlotType::Right  ? "Panel_Head_Right"
                          : eSlot == eSlotType::Left ? "Panel_Head_Left"
                                                     : nullptr;
    engine::Node* pPanel = szPanel ? GetNode(szPanel) : nullptr;
    auto* pAvatar = pPanel ? pPanel->GetInChildren<CUIAvatar>(engine::Inactive::Include) : nullptr;
    if (pAvatar) pAvatar->UpdateView(listResource);
    if (engine::Node* pPlate = pPanel ? pPanel->FindChild("Plate") : nullptr) pPlate->SetActive(!listResource.empty());
}

void CUI_Common_Dialog::ReplyEnd() {
    SetCurSpeakerSlot(eSlotType::Left);
    SetNodeActive("Bt_Close", true);
}

void CUI_Common_Dialog::StopChain(int nRowID, std::string_view szWhy) {
    // Just the first call logs and ends the chain. The flag then makes ExStep and OnActionFinish
    // return at once, while the nested steps unwind, until the window is hidden or shown anew.
    if (std::exchange(m_bChainStopped, true)) return;
    engine::LogError("The dialogue stops at reply row {}: {}", nRowID, szWhy);
    ReplyEnd();
}

void CUI_Common_Dialog::ReqHide() {
    if (!IsVisable()) return;
    const auto pRecord = m_pCurData;
    if (pRecord && pRecord->bSaveTalkID) {
        if (const auto& pTalks = Systems().talkSystem) pTalks->SetTalkFinish(pRecord->nSaveTalkID);
        Events::Fire(eMSG::Talk_Finish, eMSG::sTalk_Finish{pRecord->nSaveTalkID});
    }
    Hide();
    // Called after Hide, so the callback may show this window again; pRecord keeps the old record
    // alive meanwhile. OnHideEnd leaves m_nCurReceipt alone, so the receipt is still there to
    // report.
    if (pRecord) pRecord->onHideCallback(pRecord->pReceiptData, m_nCurReceipt);
}

void CUI_Common_Dialog::FinishCurItem() {
    if (CDialogAction_Base* pAction = m_pDialogActionGroup->GetCurAction()) pAction->Finish();
}

void CUI_Common_Dialog::SpeedUp() {
    if (CDialogAction_Base* pAction = m_pDialogActionGroup->GetCurAction()) pAction->SpeedUp();
}

void CUI_Common_Dialog::OnHideEnd() {
    if (m_nCameraSizeID != 0) CGameMgr::GetCameraMgr().RemoveCameraSizeNode(std::exchange(m_nCameraSizeID, 0));
    m_nCurActionID = 0;
    m_bChainStopped = false;
    m_pDialogActionGroup->Clear();
    RemoveAllItems();
}

void CUI_Common_Dialog::OnRelease() {
    m_pDialogActionGroup->Clear();
}
