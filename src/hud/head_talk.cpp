#include "hud/head_talk.h"

#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "ui/tips/floating_tips.h"

void CUIHeadTalk::OnCreated() {
    if (engine::Node* pLabel = GetNode().Find("Lb_Text")) {
        m_pLb_Text = pLabel->GetInChildren<engine::Text>(engine::Inactive::Include);
    }
    if (engine::Text* pLabel = m_pLb_Text.Get()) m_fDefaultWidth = pLabel->GetNode().GetRect().Size().x;
    Hide();
}

void CUIHeadTalk::Show(int nStringID, engine::Node* pTransform) {
    Show(Tr(nStringID), pTransform);
}

void CUIHeadTalk::Show(std::string_view szText, engine::Node* pTransform) {
    if (szText.empty()) return;
    CancelCall(&CUIHeadTalk::Hide);
    engine::Text* pLabel = m_pLb_Text.Get();
    if (!pLabel) return;

    engine::tween::Kill(*pLabel);
    engine::RectTransform& label = pLabel->GetNode().GetRect();
    label.SetSize({m_fDefaultWidth, 0});
    SetChildrenActive(true);
    pLabel->SetText(std::string(szText));
    const float fWidth = std::min(pLabel->PreferredWidth(), m_fDefaultWidth);
    label.SetSize({fWidth, label.Size().y});
    label.SetSize({fWidth, pLabel->PreferredHeight()});
    if (engine::Node* pContent = GetNode().FindChild("Content")) pContent->GetRect().SetSize(label.Size());
    pLabel->SetText("");

    m_pFollowTransform = pTransform;
    if (pTransform) GetNode().SetPosition(pTransform->Position());
    m_bWorking = true;
    // Typed in real time, so that a line said just as a talk or a window stops the game reads while it stands still;
    // the wait before it goes is the game's own time.
    engine::tween::Type(*pLabel, std::string(szText), kCharsPerSecond)
        .BySpeed()
        .Linear()
        .Unscaled()
        .Then({this, &CUIHeadTalk::ReqHide});
}

void CUIHeadTalk::ReqHide() {
    CallLater(REQ_HIDE_TIME, &CUIHeadTalk::Hide);
}

void CUIHeadTalk::Hide() {
    CancelAllCalls();
    m_bWorking = false;
    m_pFollowTransform = nullptr;
    SetChildrenActive(false);
}

void CUIHeadTalk::SetChildrenActive(bool bActive) const {
    for (engine::Node* pChild : GetNode().Children()) pChild->SetActive(bActive);
}

void CUIHeadTalk::OnLateFrame() {
    if (!m_bWorking) return;
    const engine::Node* pFollow = m_pFollowTransform.Get();
    if (!pFollow || !pFollow->IsActiveInHierarchy()) return Hide();
    GetNode().SetPosition(pFollow->Position());
}

void CHeadTipsPart::OnCreated() {
    m_pTipsGroup = GetNode().GetInChildren<CUITipsGroup>(engine::Inactive::Include);
}

void CHeadTipsPart::ShowFlowTips(eTipsUrgentType eType, std::string_view szText) {
    if (CUITipsGroup* pGroup = m_pTipsGroup.Get()) pGroup->AddTips(eType, szText);
}
