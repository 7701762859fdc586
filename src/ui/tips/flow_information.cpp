#include "ui/tips/flow_information.h"

#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "ui/layouts.h"

namespace {

using eContentAnchor = CUI_Game_FlowInformation::sShowData::eContentAnchor;

void SetLabelUnder(engine::Node* pPanel, std::string_view szText) {
    auto* pLabel = pPanel ? pPanel->Find<engine::Text>("Lb_Text") : nullptr;
    if (pLabel) pLabel->SetText(std::string(szText));
}

}  // namespace

// Escape never reaches it: the window stays out of the escape list.
CUI_Game_FlowInformation::CUI_Game_FlowInformation() : CUIBase(kID) {
    m_bIgnoreEscape = true;
}

bool CUI_Game_FlowInformation::OnLoadWidget() {
    BindClose();
    return true;
}

void CUI_Game_FlowInformation::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sShowData>();
    UpdateView();
    UpdatePos();
    Frames::Sub(this);
}

void CUI_Game_FlowInformation::OnHideEnd() {
    m_pCurData.reset();
    Frames::UnSub(this);
}

void CUI_Game_FlowInformation::UpdateView() const {
    if (!m_pCurData) return;
    SetLabelUnder(GetNode("Panel_Title"), m_pCurData->szTitle);
    SetLabelUnder(GetNode("Panel_Content"), m_pCurData->szContent);
    // TODO: the icon rows of listImageItem, once the content panel has its scroll list.
}

void CUI_Game_FlowInformation::UpdatePos() const {
    engine::Node* pPanel = GetNode("Panel_Infomation");
    const engine::Node* pTarget = m_pCurData ? m_pCurData->pRectTransform.Get() : nullptr;
    const CLayoutMgr* pLayouts = CLayoutMgr::Existing();
    if (!pPanel || !pTarget || !pLayouts) return;

    pPanel->SetPosition(pTarget->Position());
    engine::RectTransform& rect = pPanel->GetRect();
    const engine::Vec2 vPanel = rect.Size();
    const float fScale = pLayouts->GetCanvasFactoryScale();
    // The target's size on the screen, in canvas units.
    const engine::RectTransform* pTargetRect = pTarget->FindRect();
    const engine::Vec2 vTarget = pTargetRect ? pTargetRect->WorldRect().Size() / fScale : engine::Vec2{};
    const engine::Vec2 vScreen = engine::Screen::Size();
    const float fHalfW = static_cast<float>(static_cast<int>(vScreen.x) / 2) / fScale;
    const float fHalfH = static_cast<float>(static_cast<int>(vScreen.y) / 2) / fScale;

    engine::Vec2 vPos = rect.AnchoredPosition();
    switch (m_pCurData->eAnchor) {
        case eContentAnchor::Left:
            vPos.x = std::min(vPos.x + vTarget.x / 2 + vPanel.x / 2, fHalfW - vPanel.x / 2);
            break;
        case eContentAnchor::Right:
            vPos.x = std::max(vPos.x - vTarget.x / 2 - vPanel.x / 2, -fHalfW + vPanel.x / 2);
            break;
        case eContentAnchor::Middle: break;
    }
    vPos.y += vTarget.y / 2;
    if (vPanel.y + vPos.y > fHalfH) vPos.y = fHalfH - vPanel.y;
    rect.SetAnchoredPosition(vPos);
}

void CUI_Game_FlowInformation::OnFrameCallback(float /*fDt*/) {
    const engine::Node* pTarget = m_pCurData ? m_pCurData->pRectTransform.Get() : nullptr;
    if (!pTarget || !pTarget->IsActiveInHierarchy()) return Hide();
    UpdatePos();
}
