/*
 * Fills and places a popup that follows a node of the canvas, and decides when it goes. Showing it
 * records the time, the frame and whether a press began in that frame, then fills the panel,
 * places it and subscribes to frames. From then on each frame places it again, or hides it when
 * its target is gone or inactive. The end of a press hides it too, unless that press was a quick
 * click; then a later press does.
 */
#include "ui/tips/flow_information.h"

#include "core/asset_mgr.h"
#include "engine/base/check.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "ui/layouts.h"
#include "ui/ui_mgr.h"

namespace {

using eContentAnchor = CUI_Game_FlowInformation::sShowData::eContentAnchor;

/// A press shorter than this is a click, which leaves the detail up.
constexpr float kQuickClickSeconds = 0.3f;

// A null panel, or one without the label, is passed over, so callers can hand on a failed lookup
// unchecked.
void SetLabelUnder(engine::Node* pPanel, std::string_view szText) {
    auto* pLabel = pPanel ? pPanel->Find<engine::Text>("Lb_Text") : nullptr;
    if (pLabel) pLabel->SetText(std::string(szText));
}

}  // namespace

void CUIFlowInformationImageItem::Describe(engine::Schema<CUIFlowInformationImageItem>& schema) {
    schema.Field("m_pLb_Title", &CUIFlowInformationImageItem::m_pLb_Title);
    schema.Field("m_pImg_Icon", &CUIFlowInformationImageItem::m_pImg_Icon);
}

void CUIFlowInformationImageItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    if (!SHELTER_CHECK(pData)) return;
    if (engine::Text* pTitle = m_pLb_Title.Get()) {
        pTitle->SetText(pData->szTitle);
        engine::RectTransform& rect = pTitle->GetNode().GetRect();
        // The caption keeps its width and takes the height that its text needs; this comes before
        // the row adds up its children, which would otherwise count the old height.
        rect.SetSize({rect.Size().x, pTitle->PreferredHeight()});
    }
    if (engine::Image* pIcon = m_pImg_Icon.Get()) {
        pIcon->SetSprite(CAssetMgr::Instance().Get<engine::Sprite>(pData->szIcon));
    }
    engine::Node& row = GetNode();
    float fHeight = 0;
    for (const engine::Node* pChild : row.Children()) {
        if (const engine::RectTransform* pRect = pChild->FindRect()) fHeight += pRect->Size().y;
    }
    // The row is as tall as its children together: a picture of 100 over a caption of 40 makes
    // 140.
    row.GetRect().SetSize({row.GetRect().Size().x, fHeight});
    engine::RebuildLayout(row);
}

// Escape never reaches it: the window stays out of the escape list.
CUI_Game_FlowInformation::CUI_Game_FlowInformation() : CUIBase(kID) {
    m_bIgnoreEscape = true;
}

bool CUI_Game_FlowInformation::OnLoadWidget() {
    BindClose();
    return true;
}

void CUI_Game_FlowInformation::Open(const sShowData& data) {
    HideWnd(kID);
    ShowWnd(kID, data);
}

void CUI_Game_FlowInformation::LetGo() {
    auto* pWnd = FindWnd<CUI_Game_FlowInformation>();
    if (!pWnd || !pWnd->IsVisable()) return;
    // A detail that a long press brought up came after the press began, and goes with it.
    if (pWnd->m_bOpenedByClick && engine::Time::Unscaled() - pWnd->m_fShownAt < kQuickClickSeconds) {
        // A click let go after 0.2 seconds ends here and leaves the detail up; one let go after
        // 0.4 hides it.
        pWnd->m_bKeepUntilPress = true;
        return;
    }
    pWnd->Hide();
}

void CUI_Game_FlowInformation::OnShowPre(const engine::Any& pData) {
    m_fShownAt = engine::Time::Unscaled();
    m_nShownFrame = engine::Time::Frame();
    m_bKeepUntilPress = false;
    m_bOpenedByClick = engine::Input::PointerWentDown();
    m_pCurData = pData.Share<sShowData>();
    // Both updates read `m_pCurData`, so it has to be set before them.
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
    engine::Node* pContent = GetNode("Panel_Content");
    auto* pList = pContent ? pContent->Get<CScrollList>() : nullptr;
    if (!pList) return;
    ScrollListData listRow;
    for (const auto& item : m_pCurData->listImageItem) {
        auto pRow = std::make_shared<CUIFlowInformationImageItem::sNodeData>();
        pRow->szTitle = item.szTitle;
        pRow->szIcon = item.szIcon;
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow);
}

void CUI_Game_FlowInformation::UpdatePos() const {
    engine::Node* pPanel = GetNode("Panel_Infomation");
    const engine::Node* pTarget = m_pCurData ? m_pCurData->pRectTransform.Get() : nullptr;
    const CLayoutMgr* pLayouts = CLayoutMgr::Existing();
    if (!pPanel || !pTarget || !pLayouts) return;

    // Starting from the target's position in every call keeps the offsets below from adding up
    // frame after frame.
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
            // With the target at 100 and 80 wide, a panel 300 wide goes to 100 + 40 + 150 = 290;
            // where half the screen is 640, it stops at 490.
            vPos.x = std::min(vPos.x + vTarget.x / 2 + vPanel.x / 2, fHalfW - vPanel.x / 2);
            break;
        case eContentAnchor::Right:
            vPos.x = std::max(vPos.x - vTarget.x / 2 - vPanel.x / 2, -fHalfW + vPanel.x / 2);
            break;
        case eContentAnchor::Middle: break;
    }
    vPos.y += vTarget.y / 2;
    // The panel's height is counted up from its position: at 250 with a height of 200 it would
    // pass a half screen of 360, so it drops to 160.
    if (vPanel.y + vPos.y > fHalfH) vPos.y = fHalfH - vPanel.y;
    rect.SetAnchoredPosition(vPos);
}

void CUI_Game_FlowInformation::OnFrameCallback(float /*fDt*/) {
    const engine::Node* pTarget = m_pCurData ? m_pCurData->pRectTransform.Get() : nullptr;
    if (!pTarget || !pTarget->IsActiveInHierarchy()) return Hide();
    // The frame check keeps the press that opened the detail from also closing it.
    if (m_bKeepUntilPress && engine::Input::PointerWentDown() && engine::Time::Frame() != m_nShownFrame) return Hide();
    UpdatePos();
}
