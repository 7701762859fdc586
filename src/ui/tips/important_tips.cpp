#include "ui/tips/important_tips.h"

#include <algorithm>
#include <utility>

#include "combat/entity.h"
#include "core/asset_mgr.h"
#include "data/language_mgr.h"
#include "data/tables/crafting_config.h"
#include "data/tables/material_config.h"
#include "data/text_ids.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/make_condition_item.h"
#include "presentation/animation_triggers.h"
#include "presentation/audio_mgr.h"
#include "ui/palette.h"
#include "ui/tips/flow_information.h"
#include "ui/ui_mgr.h"
#include "ui/window_covers.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr std::string_view kSoundCommon = "sound_ui_importanttips.mp3";
constexpr std::string_view kSoundLearnt = "sound_ui_gongxi.mp3";

/// The common card's tallest, in canvas units: it grows down from the top of the screen and stops short of the task
/// panel. It keeps its width, which stands clear of the titles of the windows that it comes up over.
constexpr float kCommonCardMostHeight = 140;
/// How much taller the common card grows at a time, in canvas units, until its line fits.
constexpr float kCommonCardGrowth = 4;

int OwnedInBag(int nMaterialID) {
    const auto& pContainers = Systems().containerSystem;
    const CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pContainers || !pPlayer) return 0;
    return pContainers->GetMaterialNumInContainer(pPlayer->nCustomID, eContainerTypeEnum::Bag, nMaterialID);
}

void SetChildText(engine::Node& panel, std::string_view szChild, std::string_view szText) {
    if (auto* pText = panel.Find<engine::Text>(szChild)) pText->SetText(std::string(szText));
}

/// A sprite that does not load empties the image.
engine::Image* SetChildSprite(engine::Node& panel, std::string_view szChild, std::string_view szSprite) {
    auto* pImage = panel.Find<engine::Image>(szChild);
    if (pImage) pImage->SetSprite(CAssetMgr::Instance().Get<engine::Sprite>(szSprite));
    return pImage;
}

void PlayState(engine::Node& panel, std::string_view szState) {
    if (auto* pAnimator = panel.Get<engine::Animator>()) pAnimator->PlayFrom(szState);
}

/// The windows shown now over the play screens and under the cards that stand the game still, as the bracket of a
/// tournament or a letter being read does.
std::vector<eUIWnd> StillingWindowsShown() {
    std::vector<eUIWnd> list;
    for (const CUIBase* pWnd : CUIMgr::Instance().GetShownWnds()) {
        const eUIWnd eWnd = pWnd->GetWndID();
        const int nOrder = static_cast<int>(eWnd);
        if (nOrder <= kPlayScreensTop || nOrder >= static_cast<int>(CUI_Game_TipsImportant::kID)) continue;
        const CUIDefine::sWndDescriptor* pDescriptor = CUIDefine::FindDescriptor(eWnd);
        if ((pDescriptor && pDescriptor->bPauseGame) || pWnd->HoldsPause()) list.push_back(eWnd);
    }
    return list;
}

}  // namespace

bool CUI_Game_TipsImportant::OnLoadWidget() {
    for (const auto& [szPanel, onClose] : {std::pair{"Panel_Blueprint", &CUI_Game_TipsImportant::OnClickCloseBlueprint},
                                           std::pair{"Panel_Map", &CUI_Game_TipsImportant::OnClickCloseMap}}) {
        engine::Node* pPanel = GetNode(szPanel);
        if (!pPanel) continue;
        if (engine::Node* pContent = pPanel->Find("Panel_Content")) pContent->SetActive(false);
        if (auto* pClose = pPanel->Find<engine::Button>("Bt_Close"))
            pClose->onClick.Add(WithClickSound({this, onClose}));
    }
    if (engine::Node* pCommon = GetNode("Panel_Common")) {
        if (engine::Node* pContent = pCommon->Find("Panel_Content")) pContent->SetActive(false);
        m_v2CommonSize = pCommon->GetRect().Size();
        m_v2CommonAt = pCommon->GetRect().AnchoredPosition();
        if (engine::Node* pIcon = pCommon->Find("Img_Icon")) m_v2CommonIcon = pIcon->GetRect().Size();
    }
    return true;
}

void CUI_Game_TipsImportant::ShowCommonTips(std::string_view szIcon, std::string_view szTitle,
                                            std::string_view szText) {
    auto pData = std::make_shared<sTipsData_Common>();
    pData->szIcon = szIcon;
    pData->szTitle = szTitle;
    pData->szText = szText;
    Enqueue(std::move(pData));
}

void CUI_Game_TipsImportant::ShowBlueprintTips(int nMaterialID) {
    auto pData = std::make_shared<sTipsData_Blueprint>();
    pData->nMaterialID = nMaterialID;
    Enqueue(std::move(pData));
}

void CUI_Game_TipsImportant::ShowMapTips(int nMaterialID) {
    auto pData = std::make_shared<sTipsData_Map>();
    pData->nMaterialID = nMaterialID;
    Enqueue(std::move(pData));
}

void CUI_Game_TipsImportant::Enqueue(std::shared_ptr<sTipsData_Base> pData) {
    m_listData.push_back(std::move(pData));
    if (m_listData.size() == 1) ReqShow();
}

void CUI_Game_TipsImportant::ReqShow() {
    if (m_listData.empty()) return;
    // The card may finish at once, and take itself off the queue.
    const auto pHead = m_listData.front();
    switch (pHead->eEnum) {
        case eTipsEnum::Common: return ShowCommon(static_cast<const sTipsData_Common&>(*pHead));
        case eTipsEnum::Blueprint:
            return ShowLearnt("Panel_Blueprint", static_cast<const sTipsData_Blueprint&>(*pHead).nMaterialID, true);
        case eTipsEnum::Map:
            return ShowLearnt("Panel_Map", static_cast<const sTipsData_Map&>(*pHead).nMaterialID, false);
    }
}

void CUI_Game_TipsImportant::ShowCommon(const sTipsData_Common& data) {
    engine::Node* pPanel = GetNode("Panel_Common");
    if (!pPanel) return;
    // The picture keeps its shape within its frame on the card, however large its sprite is drawn.
    if (auto* pIcon = SetChildSprite(*pPanel, "Img_Icon", data.szIcon)) {
        pIcon->keepAspect = true;
        pIcon->GetNode().GetRect().SetSize(m_v2CommonIcon);
    }
    SetChildText(*pPanel, "Lb_Title", data.szTitle);
    SetChildText(*pPanel, "Lb_Name", data.szText);
    FitCommonCard(*pPanel);
    if (auto* pRelay = pPanel->Get<CAnimationEventTrigger>()) {
        pRelay->SetOnEndCallback(
            {this, static_cast<void (CUI_Game_TipsImportant::*)()>(&CUI_Game_TipsImportant::OnShowEnd)});
    }
    PlaySound2D(kSoundCommon);
    KeepCommonBack(false);
    m_bCommonPlaying = true;
    m_listStillingWhenItCame = StillingWindowsShown();
    PlayState(*pPanel, "show");
}

void CUI_Game_TipsImportant::FitCommonCard(engine::Node& panel) {
    auto* pLine = panel.Find<engine::Text>("Lb_Name");
    if (!pLine) return;
    engine::RectTransform& rect = panel.GetRect();
    // A line that its row holds, shrunk as far as it may be, leaves the card as it is, clear of the frames of the
    // windows under it; a longer one wraps, and the card grows down as far as it must to hold it.
    float fHeight = m_v2CommonSize.y;
    rect.SetSize(m_v2CommonSize);
    while (pLine->Overflows() && fHeight < kCommonCardMostHeight) {
        fHeight = std::min(fHeight + kCommonCardGrowth, kCommonCardMostHeight);
        rect.SetSize({m_v2CommonSize.x, fHeight});
    }
    rect.SetAnchoredPosition({m_v2CommonAt.x, m_v2CommonAt.y - (fHeight - m_v2CommonSize.y) * (1 - rect.Pivot().y)});
}

void CUI_Game_TipsImportant::ShowLearnt(std::string_view szPanel, int nMaterialID, bool bBlueprint) {
    engine::Node* pPanel = GetNode(szPanel);
    if (!pPanel) return;
    const auto pMaterial = FindConfig<sMaterialConfig>(nMaterialID);
    if (!pMaterial) return OnShowEnd();

    SetChildSprite(*pPanel, "Img_Icon", pMaterial->szIcon);
    SetChildText(*pPanel, "Lb_Name", pMaterial->Name());
    if (bBlueprint) {
        SetNodeText("Lb_Desc", TableText(pMaterial->nStringDesc, pMaterial->szStringDesc));
        RefreshConditions(nMaterialID);
    } else {
        SetChildText(*pPanel, "Lb_Desc", TableText(pMaterial->nStringDesc, pMaterial->szStringDesc));
    }
    PlaySound2D(kSoundLearnt);
    // Showing the window again presents the same card once more: the request that it holds goes first.
    m_pause.Return();
    m_pause.Take(eTimeScaleReasonEnum::OpenUI);
    PlayState(*pPanel, "show");
}

void CUI_Game_TipsImportant::RefreshConditions(int nMaterialID) {
    auto* pList = GetPart<CScrollList>("ScrollList_Condition");
    if (!pList) return;
    using Colors = CUIDefine::sTextProp;
    ScrollListData listRow;
    const auto pMake = FindConfig<sMakeConfig>(nMaterialID);
    for (const auto& [nID, nNeeded] : pMake ? pMake->dicItems : engine::OrderedMap<int, int>{}) {
        const auto pMaterial = FindConfig<sMaterialConfig>(nID);
        if (!pMaterial) continue;
        const int nOwned = OwnedInBag(nID);
        auto pRow = std::make_shared<CUIMakeConditionItem::sItemData>();
        pRow->nReceiptID = nID;
        pRow->szIcon = pMaterial->szIcon;
        pRow->szTips = TableText(pMaterial->nStringConditionTips, pMaterial->szStringConditionTips);
        pRow->bShowTips = !pRow->szTips.empty();
        pRow->pColor_Text = nOwned < nNeeded ? Colors::redColor : Colors::defaultColor;
        pRow->szText = Tr(Texts::kHeldOfNeeded, nOwned, nNeeded, pMaterial->Name());
        pRow->onPointerDownCallback = {this, &CUI_Game_TipsImportant::OnBlueprintMakeConditionPointer};
        pRow->onPointerUpCallback = {this, &CUI_Game_TipsImportant::OnBlueprintMakeConditionPointer};
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow);
}

void CUI_Game_TipsImportant::OnBlueprintMakeConditionPointer(eUIPointerCallbackType eType, int nReceiptID,
                                                             engine::Node* pTransform) {
    const auto pMaterial = FindConfig<sMaterialConfig>(nReceiptID);
    if (!pMaterial) return;
    if (eType == eUIPointerCallbackType::PointerDown) {
        CUI_Game_FlowInformation::Open({.szTitle = pMaterial->Name(),
                                        .szContent = TableText(pMaterial->nStringDesc, pMaterial->szStringDesc),
                                        .pRectTransform = pTransform,
                                        .eAnchor = CUI_Game_FlowInformation::sShowData::eContentAnchor::Right});
    } else if (eType == eUIPointerCallbackType::PointerUp) {
        CUI_Game_FlowInformation::LetGo();
    }
}

void CUI_Game_TipsImportant::OnShowEnd() {
    m_pause.Return();
    m_bCommonPlaying = false;
    KeepCommonBack(false);
    if (m_listData.empty()) return;
    m_listData.pop_front();
    if (!m_listData.empty()) ReqShow();
}

void CUI_Game_TipsImportant::CloseCard(eTipsEnum eKind, std::string_view szPanel) {
    if (m_listData.empty() || m_listData.front()->eEnum != eKind) return;
    if (engine::Node* pPanel = GetNode(szPanel)) PlayState(*pPanel, "idle");
    OnShowEnd();
}

void CUI_Game_TipsImportant::OnShowEnd(const engine::Any& /*pData*/) {
    m_bPresentAgain = true;
    Frames::Sub(this);
}

void CUI_Game_TipsImportant::OnFrameCallback(float /*fDt*/) {
    if (std::exchange(m_bPresentAgain, false)) ReqShow();
    GiveWayToWindowsAfterIt();
}

void CUI_Game_TipsImportant::GiveWayToWindowsAfterIt() {
    if (!m_bCommonPlaying) return KeepCommonBack(false);
    const std::vector<eUIWnd> listNow = StillingWindowsShown();
    KeepCommonBack(std::ranges::any_of(
        listNow, [&](eUIWnd eWnd) { return std::ranges::count(m_listStillingWhenItCame, eWnd) == 0; }));
}

void CUI_Game_TipsImportant::KeepCommonBack(bool bBack) {
    if (m_bCommonKeptBack == bBack) return;
    m_bCommonKeptBack = bBack;
    engine::Node* pPanel = GetNode("Panel_Common");
    if (!pPanel) return;
    auto* pGroup = pPanel->Get<engine::CanvasGroup>();
    if (!pGroup) pGroup = &pPanel->Add<engine::CanvasGroup>();
    pGroup->alpha = bBack ? 0 : 1;
    // The card plays in real time, which runs on under a window that stands the game still.
    if (auto* pAnimator = pPanel->Get<engine::Animator>()) pAnimator->speed = bBack ? 0 : 1;
}

// The queue survives hiding, but the pause of the card in front does not: its close button has gone with the window,
// and the card takes the pause again when the window next shows it.
void CUI_Game_TipsImportant::OnHideEnd() {
    m_pause.Return();
    Frames::UnSub(this);
}

void CUI_Game_TipsImportant::OnRelease() {
    m_listData.clear();
    m_bCommonPlaying = false;
    m_bCommonKeptBack = false;
    m_pause.Return();
    Frames::UnSub(this);
}
