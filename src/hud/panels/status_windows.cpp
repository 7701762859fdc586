#include "hud/panels/status_windows.h"

#include "core/asset_mgr.h"
#include "core/game_system.h"
#include "core/string_format.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "hud/panels/weapon_panel.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "ui/layouts.h"
#include "ui/palette.h"
#include "world/game_scene_mgr.h"
#include "world/triggers/collider_trigger.h"

namespace {

/// The last ten seconds of a countdown show in the warning colour.
constexpr int kCountdownWarning = 10;

void SetIcon(engine::Node* pNode, const std::shared_ptr<const sMaterialConfig>& pConfig, bool bClearWhenMissing) {
    auto* pImage = pNode ? pNode->Get<engine::Image>() : nullptr;
    if (!pImage || !pConfig) return;
    auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(pConfig->szIcon);
    if (pSprite || bClearWhenMissing) pImage->SetSprite(std::move(pSprite));
}

}  // namespace

void CUI_Game_Territory::OnShowPre(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Game_Territory>();
    SetNodeText("Lb_Text", Tr(pRecord ? pRecord->nLanguageID : 0));
}

void CUI_Game_TimeCount::OnShowEnd(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Game_TimeCount>();
    m_pCurData = pRecord ? std::optional(*pRecord) : std::nullopt;
    m_nSecond = 0;
    Redraw();
    Timers::Repeat(this, kTimerID, 1);
}

int CUI_Game_TimeCount::Remaining() const {
    return m_pCurData ? m_pCurData->nSecond - m_nSecond : 0;
}

void CUI_Game_TimeCount::Redraw() const {
    engine::Node* pLabel = GetNode("Lb_Text");
    if (!pLabel || !m_pCurData || Remaining() < 0) return;
    if (auto* pText = pLabel->Get<engine::Text>()) pText->SetText(CStringFormat::GetTimeWithMath_MS(Remaining()));
    if (auto* pOutline = pLabel->Get<engine::Outline>()) {
        pOutline->SetColor(Remaining() <= kCountdownWarning ? CUIDefine::sTextProp::redColor_BlackBG
                                                            : CUIDefine::sTextProp::defaultColor);
    }
}

void CUI_Game_TimeCount::OnTimer(int dwEventID) {
    if (dwEventID != kTimerID) return;
    ++m_nSecond;
    Redraw();
    if (m_pCurData && Remaining() < 1) Timers::Cancel(this, kTimerID);
}

void CUI_Game_TimeCount::OnHidePre() {
    m_pCurData.reset();
    Timers::Cancel(this, kTimerID);
}

void CUI_Game_TimeCount::OnRelease() {
    Timers::Cancel(this, kTimerID);
}

void CUI_Game_ToolInformation::OnShowPre(const engine::Any& pData) {
    Events::Sub(this, {eMSG::Material_ChangeEndurance, eMSG::Material_Destroy, eMSG::Scene_Destroy_Finish});
    Frames::Sub(this, 0);
    const auto* pRecord = pData.Get<sUI_Game_ToolInformation>();
    m_pCurData = pRecord ? std::optional(*pRecord) : std::nullopt;
    if (engine::Node* pContent = GetNode("Panel_Content")) {
        if (auto* pAnimator = pContent->Get<engine::Animator>()) pAnimator->SetTrigger("show");
    }
    FollowPoint();
    Redraw();
}

void CUI_Game_ToolInformation::Redraw() {
    if (!m_pCurData) return;
    const auto& pContainers = Systems().containerSystem;
    const int nCustomID = CGameSceneMgr::GetCurrentChararcterCustomID();
    const CMaterial* pTool = nullptr;
    // The last listed tool that works is the one that the character takes up.
    for (auto it = m_pCurData->listTool.rbegin(); pContainers && !pTool && it != m_pCurData->listTool.rend(); ++it) {
        for (const CMaterial* pItem : pContainers->GetMaterielByConfigID(nCustomID, eContainerTypeEnum::Bag, *it)) {
            if (pItem->IsUsableTool()) {
                pTool = pItem;
                break;
            }
        }
    }

    engine::Node* pEmpty = GetNode("Panel_Empty");
    engine::Node* pNotEmpty = GetNode("Panel_NotEmpty");
    if (!pEmpty || !pNotEmpty) return;
    pEmpty->SetActive(!pTool);
    pNotEmpty->SetActive(pTool != nullptr);

    if (pTool) {
        const auto& pMaterials = Systems().materialSystem;
        const CMaterial* pItem = pMaterials ? pMaterials->GetMaterialByUID(pTool->UID()) : pTool;
        if (!pItem) return;
        SetIcon(pNotEmpty->Find("Img_Icon"), pItem->pConfig(), true);
        // A tool without durability never wears, and shows a full gauge.
        const int nMax = pItem->pConfig()->nEndurance;
        const float fFraction = nMax == 0 ? 1 : static_cast<float>(pItem->nEndurance()) / static_cast<float>(nMax);
        if (engine::Node* pGauge = pNotEmpty->Find("Slider_Endurance")) ShowEndurance(*pGauge, fFraction);
        return;
    }
    if (!m_pCurData->listTool.empty()) {
        SetIcon(pEmpty->Find("Img_Icon"), FindConfig<sMaterialConfig>(m_pCurData->listTool.front()), false);
    }
}

void CUI_Game_ToolInformation::FollowPoint() {
    const engine::Node* pPoint = m_pCurData ? m_pCurData->pWorldTransform.Get() : nullptr;
    const engine::Camera* pCamera = engine::Camera::Main();
    engine::Node* pContent = GetNode("Panel_Content");
    if (!pPoint || !pCamera || !pContent) return;
    const CLayoutMgr* pLayouts = CLayoutMgr::Instance();
    const float fScale = pLayouts && pLayouts->GetCanvasFactoryScale() > 0 ? pLayouts->GetCanvasFactoryScale() : 1;
    const engine::Vec2 v2Screen = pCamera->WorldToScreen(engine::Vec2(pPoint->Position()));
    pContent->GetRect().SetAnchoredPosition((v2Screen - engine::Screen::Size() / 2.0f) / fScale);
}

void CUI_Game_ToolInformation::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == eMSG::Scene_Destroy_Finish) return Hide();
    Redraw();
}

void CUI_Game_ToolInformation::OnFrameCallback(float /*fDt*/) {
    FollowPoint();
}

void CUI_Game_ToolInformation::Unsubscribe() {
    Frames::UnSub(this);
    Events::UnSub(this, {eMSG::Material_ChangeEndurance, eMSG::Material_Destroy, eMSG::Scene_Destroy_Finish});
}

void CUI_Game_ToolInformation::OnHideEnd() {
    m_pCurData.reset();
    Unsubscribe();
}

void CUI_Game_ToolInformation::OnRelease() {
    m_pCurData.reset();
    Unsubscribe();
}
