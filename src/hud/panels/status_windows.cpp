/*
 * Drives three windows of the play screen: a territory's name, a countdown and the tool that an
 * interaction point needs. Each takes its record from the data it is opened with; the last two
 * keep a copy until they are hidden. The countdown advances on a repeating timer that stops itself
 * at zero. The tool window redraws its contents on material events and moves its panel every
 * frame, trying other places when the panel would cover the player's character. What these two
 * start on showing, the timer or the subscriptions, is stopped both on hiding and on release.
 */
#include "hud/panels/status_windows.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "combat/entity.h"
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
#include "hud/world/hud_cover.h"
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

// Does nothing without a node, an image or a config. When the sprite can't be loaded, the flag
// decides between an empty image and the one already there.
void SetIcon(engine::Node* pNode, const std::shared_ptr<const sMaterialConfig>& pConfig, bool bClearWhenMissing) {
    auto* pImage = pNode ? pNode->Get<engine::Image>() : nullptr;
    if (!pImage || !pConfig) return;
    auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(pConfig->szIcon);
    if (pSprite || bClearWhenMissing) pImage->SetSprite(std::move(pSprite));
}

}  // namespace

void CUI_Game_Territory::OnShowPre(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Game_Territory>();
    // Opened without a record, the window asks for text 0.
    SetNodeText("Lb_Text", Tr(pRecord ? pRecord->nLanguageID : 0));
}

void CUI_Game_TimeCount::OnShowEnd(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Game_TimeCount>();
    m_pCurData = pRecord ? std::optional(*pRecord) : std::nullopt;
    // The count restarts at each showing, so a reopened window doesn't carry on from the ticks of
    // the last one.
    m_nSecond = 0;
    Redraw();
    Timers::Repeat(this, kTimerID, 1);
}

// What is left is derived from the ticks counted so far, and is 0 without a record.
int CUI_Game_TimeCount::Remaining() const {
    return m_pCurData ? m_pCurData->nSecond - m_nSecond : 0;
}

void CUI_Game_TimeCount::Redraw() const {
    engine::Node* pLabel = GetNode("Lb_Text");
    // A negative remainder is not drawn; the label keeps its last text.
    if (!pLabel || !m_pCurData || Remaining() < 0) return;
    if (auto* pText = pLabel->Get<engine::Text>()) pText->SetText(CStringFormat::GetTimeWithMath_MS(Remaining()));
    // The warning colour goes on the outline, not on the letters. It is chosen anew at each draw,
    // so a longer countdown opened later gets the default colour back.
    if (auto* pOutline = pLabel->Get<engine::Outline>()) {
        pOutline->SetColor(Remaining() <= kCountdownWarning ? CUIDefine::sTextProp::redColor_BlackBG
                                                            : CUIDefine::sTextProp::defaultColor);
    }
}

void CUI_Game_TimeCount::OnTimer(int dwEventID) {
    if (dwEventID != kTimerID) return;
    ++m_nSecond;
    // Drawing comes before the stop so that zero is still shown. With a record of 12 seconds, the
    // second tick leaves 10 and turns the outline to the warning colour; the twelfth draws 0 and
    // cancels the timer.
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

namespace {

/// Where else the tool panel may stand than over its point, in canvas units from there: below it, to its right and to
/// its left.
constexpr engine::Vec2 kToolPanelSides[] = {{0, -300}, {150, -150}, {-150, -150}};

}  // namespace

void CUI_Game_ToolInformation::OnShowPre(const engine::Any& pData) {
    Events::Sub(this, {eMSG::Material_ChangeEndurance, eMSG::Material_Destroy, eMSG::Scene_Destroy_Finish});
    Frames::Sub(this, 0);
    const auto* pRecord = pData.Get<sUI_Game_ToolInformation>();
    // The record has to be in place before FollowPoint and Redraw, which both do nothing without
    // it.
    m_pCurData = pRecord ? std::optional(*pRecord) : std::nullopt;
    if (engine::Node* pContent = GetNode("Panel_Content")) {
        if (auto* pAnimator = pContent->Get<engine::Animator>()) pAnimator->SetTrigger("show");
    }
    FollowPoint();
    Redraw();
}

// Shows one of two panels: the working tool with its gauge, or the missing tool. It looks through
// the bag afresh each time, so no material pointer is kept between events.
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
        // Both numbers become floats first, as an integer division would give 0 for any worn tool.
        // With 50 left of 200 the gauge stands at 0.25.
        const float fFraction = nMax == 0 ? 1 : static_cast<float>(pItem->nEndurance()) / static_cast<float>(nMax);
        if (engine::Node* pGauge = pNotEmpty->Find("Slider_Endurance")) ShowEndurance(*pGauge, fFraction);
        return;
    }
    if (!m_pCurData->listTool.empty()) {
        // The search above runs from the end of the list, but a missing tool is shown by the first
        // entry. If its sprite can't be loaded, the icon already there stays.
        SetIcon(pEmpty->Find("Img_Icon"), FindConfig<sMaterialConfig>(m_pCurData->listTool.front()), false);
    }
}

void CUI_Game_ToolInformation::FollowPoint() {
    const engine::Node* pPoint = m_pCurData ? m_pCurData->pWorldTransform.Get() : nullptr;
    const engine::Camera* pCamera = engine::Camera::Main();
    engine::Node* pContent = GetNode("Panel_Content");
    if (!pPoint || !pCamera || !pContent) return;
    const CLayoutMgr* pLayouts = CLayoutMgr::Instance();
    // Falls back to 1 when there is no layout manager or its scale is not positive, so the
    // division below is never by zero.
    const float fScale = pLayouts && pLayouts->GetCanvasFactoryScale() > 0 ? pLayouts->GetCanvasFactoryScale() : 1;
    const engine::Vec2 v2Screen = pCamera->WorldToScreen(engine::Vec2(pPoint->Position()));
    // Turns screen pixels into canvas units from the middle of the screen. On a 1920 by 1080
    // screen with scale 1.5, the pixel (1260, 840) is (300, 300) from the middle and becomes (200,
    // 200).
    const engine::Vec2 v2AtThePoint = (v2Screen - engine::Screen::Size() / 2.0f) / fScale;
    engine::RectTransform& rect = pContent->GetRect();
    rect.SetAnchoredPosition(v2AtThePoint);
    // Over the point, unless it would lie there on the player's character: then below it or beside it, on the side
    // away from her first, wherever it is clear of her, so that she is seen whole as she comes up to the work.
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    const std::optional<engine::Rect> body = pCharacter ? BodyBox(pCharacter->GetNode()) : std::nullopt;
    engine::Node* pShown = GetNode("Panel_NotEmpty");
    // The overlap is tested with the panel that is on show, since the two may differ in size.
    if (pShown && !pShown->IsActiveSelf()) pShown = GetNode("Panel_Empty");
    if (!body || !pShown) return;
    const engine::Rect onTheScreen = ScreenRectOf(*pCamera, *body);
    if (!pShown->GetRect().WorldRect().Overlaps(onTheScreen)) return;
    const engine::Vec2 v2Away = v2Screen - onTheScreen.Center();
    std::vector<engine::Vec2> listSide(std::begin(kToolPanelSides), std::end(kToolPanelSides));
    // Sorts by how far each side points away from the character, the furthest first; equal sides
    // keep the order of the table. With v2Away at (100, -20) the products are 6000 for below,
    // 18000 for right and -12000 for left, so right is tried first.
    std::ranges::stable_sort(listSide, std::greater{},
                             [&](const engine::Vec2& v2Side) { return glm::dot(v2Side, v2Away); });
    for (const engine::Vec2& v2Side : listSide) {
        // The panel has to be moved before the test, because its rectangle is read from where it
        // stands now.
        rect.SetAnchoredPosition(v2AtThePoint + v2Side);
        if (!pShown->GetRect().WorldRect().Overlaps(onTheScreen)) return;
    }
    // No side is clear of the character, so the panel returns to its place over the point.
    rect.SetAnchoredPosition(v2AtThePoint);
}

void CUI_Game_ToolInformation::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == eMSG::Scene_Destroy_Finish) return Hide();
    // The payload is not looked at: a change to any material redraws the panel.
    Redraw();
}

void CUI_Game_ToolInformation::OnFrameCallback(float /*fDt*/) {
    FollowPoint();
}

// Mirrors the subscriptions of OnShowPre; an event added there has to be added here too.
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
