/*
 * Types a text into a bubble that already has its final size, and can hide it again after a delay.
 * Show sets the size and starts the typing; when asked to hide, the end of the typing calls
 * ReqHide, whose timer comes back through OnTimer to Hide. They share one timer id, and each
 * cancels it first, so an old delay cannot close a newer text.
 */
#include "windows/buildings/panel_talk.h"

#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"

namespace {

constexpr float kCharactersPerSecond = 50;

}  // namespace

void CUIPanelTalk::Describe(engine::Schema<CUIPanelTalk>& schema) {
    schema.Method("Hide", &CUIPanelTalk::Hide);
    schema.Method("ReqHide", &CUIPanelTalk::ReqHide);
}

void CUIPanelTalk::Init() {
    m_bInit = true;
    if (engine::Node* pLabel = GetNode().Find("Lb_Text")) {
        m_pLb_Text = pLabel->Get<engine::Text>();
        m_fLimitWidth = pLabel->GetRect().Size().x;
    }
}

void CUIPanelTalk::OnCreated() {
    // A window may fill the bubble before it first shows, and so before the panel is created.
    if (m_bInit) return;
    Init();
    Hide();
}

void CUIPanelTalk::SetChildrenActive(bool bActive) const {
    const auto listChild = GetNode().Children();
    for (engine::Node* pChild : listChild) pChild->SetActive(bActive);
}

void CUIPanelTalk::Hide() {
    Timers::Cancel(this, kHideTimer);
    SetChildrenActive(false);
}

void CUIPanelTalk::ReqHide() {
    Timers::Cancel(this, kHideTimer);
    Timers::Once(this, kHideTimer, m_fHideTime);
}

void CUIPanelTalk::OnTimer(int dwEventID) {
    if (dwEventID == kHideTimer) Hide();
}

void CUIPanelTalk::Show(std::string_view szText, bool bHide, float fHideTime) {
    Timers::Cancel(this, kHideTimer);
    if (!m_bInit) Init();
    engine::Text* pLabel = m_pLb_Text.Get();
    if (!pLabel) return;
    // A typing left over from an earlier Show would go on writing its old text over the new one.
    engine::tween::Kill(*pLabel);
    SetChildrenActive(true);
    pLabel->SetText(std::string(szText));
    // Measured while the label holds the whole text, before it is emptied for the typing.
    GetNode().GetRect().SetSize(pLabel->FitWithin(m_fLimitWidth));
    m_fHideTime = fHideTime;
    pLabel->SetText("");
    auto& typing =
        engine::tween::Type(*pLabel, std::string(szText), kCharactersPerSecond).Linear().BySpeed().Unscaled();
    if (bHide) typing.Then({this, &CUIPanelTalk::ReqHide});
}
