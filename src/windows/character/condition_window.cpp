/*
 * Shows what a condition group demands and takes it from the current character once a slider bar
 * has run. OnShowPre shares the opening record into m_pCurData, which the later steps read until
 * hiding or release drops it. A confirm click judges the groups, blocks the other windows and
 * starts the bar; the end of the bar lifts the block, judges again and only then executes the main
 * group. Paying and closing each leave through their own callback.
 */
#include "windows/character/condition_window.h"

#include "data/language_mgr.h"
#include "items/windows/item_window_kit.h"
#include "story/condition_factory.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/condition_group.h"
#include "ui/widgets/press_buttons.h"
#include "world/game_scene_mgr.h"

namespace {

using namespace ItemWindows;
using eState = CUISliderButton::eButtonState;

constexpr int kTextNotEnough = 1592;
constexpr int kTextPaying = 6131;
constexpr int kTextDemands = 6132;
constexpr float kSliderSeconds = 1;

engine::Uid Payer() {
    return CGameSceneMgr::Find() ? CGameSceneMgr::GetCurrentCharacterUID() : engine::Uid::None;
}

}  // namespace

bool CUI_Game_ConditionWnd::OnLoadWidget() {
    BindClose({this, &CUI_Game_ConditionWnd::OnClickClose});
    if (auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton"))
        pButton->Init({this, &CUI_Game_ConditionWnd::OnClickConfirm});
    return true;
}

bool CUI_Game_ConditionWnd::CanShow(const engine::Any& pData) const {
    // Refuses any other payload, which is why OnShowPre can use the record without a null test.
    return pData.Get<sUI_Game_ConditionWnd>() != nullptr;
}

void CUI_Game_ConditionWnd::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_ConditionWnd>();
    SetNodeText("Lb_WndTitle", m_pCurData->szWndTitle);
    SetNodeText("Lb_Desc", m_pCurData->szDesc);
    // Only the main group gets rows; the second one shows itself through the button state and its
    // tip in CanPay.
    if (auto* pGroup = GetPart<CUIConditionGroup>("Panel_Condition"))
        pGroup->Refresh(Payer(), m_pCurData->nConditionGroupID, Tr(kTextDemands), 1);
}

void CUI_Game_ConditionWnd::OnShowEnd(const engine::Any&) {
    // The slider button finds its own parts only once it has been shown.
    auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton");
    if (!pButton) return;
    pButton->SetButtonText(eState::Highlight, m_pCurData->szButtonText);
    pButton->SetButtonText(eState::Block, m_pCurData->szButtonText);
    pButton->SetSliderText(Tr(kTextPaying));
    pButton->SetState(CanPay(false) ? eState::Highlight : eState::Block);
}

// The second group is judged first, so its own text wins when both fail; 0 skips it. With bTell
// false the answer is the same, but no tip appears.
bool CUI_Game_ConditionWnd::CanPay(bool bTell) const {
    const auto tell = [bTell](const std::string& szText) {
        auto* pTips = Systems().tipsSystem.Get();
        if (bTell && pTips) pTips->ShowFlowTips(eTipsUrgentType::Error, szText);
        return false;
    };
    const engine::Uid payer = Payer();
    const CConditionFactory& conditions = CConditionFactory::Instance();
    const int nSecond = m_pCurData->nSecConditionGroupID;
    if (nSecond != 0 && !conditions.JudgeGroup(payer, nSecond)) return tell(m_pCurData->szSecConditionText);
    if (!conditions.JudgeGroup(payer, m_pCurData->nConditionGroupID)) return tell(Tr(kTextNotEnough));
    return true;
}

void CUI_Game_ConditionWnd::OnClickConfirm() {
    PlayClick();
    // m_bBlocking also marks a running bar, so a second click can neither restart it nor take a
    // second block.
    if (!m_pCurData || m_bBlocking || !CanPay(true)) return;
    auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton");
    if (!pButton) return;
    m_bBlocking = true;
    CUIMgr::Instance().SubBlock();
    pButton->Play(kSliderSeconds, {this, &CUI_Game_ConditionWnd::OnExConfirm});
}

void CUI_Game_ConditionWnd::OnExConfirm() {
    // Comes before the checks, so that a payment refused below does not leave the other windows
    // blocked.
    ReleaseBlock();
    if (!m_pCurData || !CanPay(true)) return;
    // This share keeps the record alive if the callback hides the window, since OnHideEnd resets
    // the member.
    const auto pData = m_pCurData;
    CConditionFactory::Instance().ExecuteGroup(Payer(), pData->nConditionGroupID);
    // Paying ends the window without its close callback: a robber who has been paid must not be told it was refused.
    pData->onCloseCallback = nullptr;
    if (pData->onSuccessCallback) pData->onSuccessCallback.CallOnce();
    if (IsVisable()) Hide();
}

void CUI_Game_ConditionWnd::OnClickClose() {
    const auto pData = m_pCurData;
    if (pData && pData->onCloseCallback) pData->onCloseCallback.CallOnce();
    if (IsVisable()) Hide();
}

void CUI_Game_ConditionWnd::ReleaseBlock() {
    // Several paths end here; the flag lets each SubBlock be undone just once.
    if (!m_bBlocking) return;
    m_bBlocking = false;
    CUIMgr::Instance().UnSubBlock();
}

void CUI_Game_ConditionWnd::OnHideEnd() {
    if (auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton")) pButton->BreakOff();
    ReleaseBlock();
    // With the record gone, a late OnExConfirm returns before it takes anything.
    m_pCurData.reset();
}

void CUI_Game_ConditionWnd::OnRelease() {
    ReleaseBlock();
    m_pCurData.reset();
}
