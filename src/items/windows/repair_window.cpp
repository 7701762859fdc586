/*
 * Lets the player restore one item to full durability in exchange for its repair costs. Opening
 * the window stores the record, fills the texts and picks a panel, and once it is shown the slider
 * button is set live or blocked. A click starts a timed bar, and only the end of that bar takes
 * the costs and raises the durability. The item is looked up anew by its UID at each of these
 * steps, and blueprint and costs are judged again at the click and at the end, because either may
 * change while the window is open.
 */
#include "items/windows/repair_window.h"

#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/materials/material_system.h"
#include "items/windows/item_window_kit.h"
#include "story/condition_factory.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/condition_group.h"
#include "ui/widgets/press_buttons.h"

namespace {

using namespace ItemWindows;
using eState = CUISliderButton::eButtonState;

constexpr int kTextCosts = 1463;
constexpr int kTextCannotRepair = 2801;
constexpr int kTextRepairing = 2802;
constexpr int kTextAsGoodAsNew = 2804;
constexpr int kTextNeeds = 5002;
constexpr float kRepairSeconds = 3;

}  // namespace

bool CUI_Game_Repair::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_Repair::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Repair::OnClickClose);
    if (auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton"))
        pButton->Init({this, &CUI_Game_Repair::OnClickConfirm});
    if (engine::Node* pBlueprint = GetNode("Panel_Blueprint")) {
        if (auto* pTrigger = pBlueprint->Find<CUIPointerTrigger>("Img_Icon")) {
            pTrigger->SetPointerDownCallback({this, &CUI_Game_Repair::OnBlueprintPointerDown});
            pTrigger->SetPointerUpCallback({this, &CUI_Game_Repair::OnBlueprintPointerUp});
        }
    }
    return true;
}

// Null without a record or when the UID finds no material. Callers test this result before
// HasBlueprint or CanPay, which read m_pCurData unchecked: a non-null item proves that the record
// is there.
CMaterial* CUI_Game_Repair::Item() const {
    return m_pCurData ? FindMaterial(m_pCurData->uMaterialUID) : nullptr;
}

// A blueprint id of 0 means that none is needed and answers true without asking the containers.
// Ownership goes by the owner's custom id, while the costs go by the owner's UID.
bool CUI_Game_Repair::HasBlueprint(const CMaterial& item) const {
    const int nBlueprint = item.pConfig()->nDependBlueprint;
    return nBlueprint == 0 || Containers().IsOwnBlueprint(m_pCurData->nOwnerCustomID, nBlueprint);
}

// An exact comparison with the configured maximum: with a maximum of 100, an item at 99 can still
// be repaired and one at 100 cannot.
bool CUI_Game_Repair::IsAsGoodAsNew(const CMaterial& item) {
    return item.nEndurance() == item.pConfig()->nEndurance;
}

// Judges the same owner, group and count of 1 that OnExConfirm passes to ExecuteGroup, so what is
// judged here is what is taken there.
bool CUI_Game_Repair::CanPay(const CMaterial& item) const {
    return CConditionFactory::Instance().JudgeGroup(m_pCurData->nOwnerUID, item.pConfig()->nConditionRepair, 1);
}

void CUI_Game_Repair::OnShowPre(const engine::Any& pData) {
    // Has to come first: Item reads the record through m_pCurData.
    KeepRecord(pData);
    const CMaterial* pItem = Item();
    if (!pItem) return;
    const sMaterialConfig& config = *pItem->pConfig();
    SetNodeText("Lb_WndTitle", TableText(config.nStringRepairBt, config.szStringRepairBt));
    if (engine::Node* pTitle = GetNode("Panel_Title")) {
        ShowSprite(pTitle->Find<engine::Image>("Img_Icon"), config.szIcon);
        if (auto* pName = pTitle->Find<engine::Text>("Lb_Name")) pName->SetText(config.Name());
        if (auto* pEndurance = pTitle->Find<engine::Text>("Lb_Endurance"))
            pEndurance->SetText(Tr(Texts::kDurability, pItem->nEndurance(), config.nEndurance));
    }
    SetNodeText("Lb_Desc", TableText(config.nStringDesc, config.szStringDesc));
    engine::Node* pCondition = GetNode("Panel_Condition");
    engine::Node* pBlueprint = GetNode("Panel_Blueprint");
    // An item as good as new has nothing to pay for and nothing to learn: its costs would only read as the reason.
    if (pCondition && pBlueprint && IsAsGoodAsNew(*pItem)) {
        pCondition->SetActive(false);
        pBlueprint->SetActive(false);
    } else if (pCondition && pBlueprint) {
        // Exactly one of the two panels shows: the costs when the blueprint is owned or not
        // needed, otherwise the blueprint that is missing.
        const bool bHasBlueprint = HasBlueprint(*pItem);
        pCondition->SetActive(bHasBlueprint);
        pBlueprint->SetActive(!bHasBlueprint);
        if (bHasBlueprint) {
            if (auto* pGroup = pCondition->Get<CUIConditionGroup>())
                pGroup->Refresh(m_pCurData->nOwnerUID, config.nConditionRepair, Tr(kTextCosts), 1);
        } else {
            // The id cannot be 0 here, since HasBlueprint answers true for 0.
            if (const auto pPrint = ConfigOf(config.nDependBlueprint)) {
                ShowSprite(pBlueprint->Find<engine::Image>("Img_Icon"), pPrint->szIcon);
                if (auto* pDesc = pBlueprint->Find<engine::Text>("Lb_BlueprintDesc"))
                    pDesc->SetText(Tr(kTextNeeds, pPrint->Name()));
            }
        }
    }
}

void CUI_Game_Repair::OnShowEnd(const engine::Any&) {
    // The slider button finds its own parts only once it has been shown.
    const CMaterial* pItem = Item();
    auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton");
    if (!pItem || !pButton) return;
    // Blueprint and costs block the button only in a window that has both panels. Without them the
    // button stays live for a worn item, and OnClickConfirm does the refusing.
    const bool bPanels = GetOptionalNode("Panel_Condition") && GetOptionalNode("Panel_Blueprint");
    const bool bAsGoodAsNew = IsAsGoodAsNew(*pItem);
    // At 40 of 100 with the blueprint held but the costs short, a window with both panels blocks
    // the button; at 100 of 100 it is blocked in any case and the tip below says why.
    const bool bRepairable = !bAsGoodAsNew && (!bPanels || (HasBlueprint(*pItem) && CanPay(*pItem)));
    pButton->SetButtonText(eState::Highlight,
                           TableText(pItem->pConfig()->nStringRepairBt, pItem->pConfig()->szStringRepairBt));
    pButton->SetButtonText(eState::Block, Tr(kTextCannotRepair));
    pButton->SetSliderText(Tr(kTextRepairing));
    pButton->SetState(bRepairable ? eState::Highlight : eState::Block);
    if (bAsGoodAsNew) TellError(kTextAsGoodAsNew);
}

void CUI_Game_Repair::OnClickConfirm() {
    PlayClick();
    const CMaterial* pItem = Item();
    if (!pItem) return;
    // Tested again because the button's state dates from the moment the window was shown.
    if (IsAsGoodAsNew(*pItem)) {
        TellError(kTextAsGoodAsNew);
        return;
    }
    if (!HasBlueprint(*pItem) || !CanPay(*pItem)) {
        TellError(kTextCannotRepair);
        return;
    }
    auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton");
    if (!pButton) return;
    // Comes after the last early return: the matching UnSubBlock is in OnExConfirm, which runs
    // only if Play has been started.
    CUIMgr::Instance().SubBlock();
    pButton->Play(kRepairSeconds, {this, &CUI_Game_Repair::OnExConfirm});
}

void CUI_Game_Repair::OnExConfirm() {
    // Lifted ahead of the checks, so that a repair given up below does not leave the block in
    // place.
    CUIMgr::Instance().UnSubBlock();
    CMaterial* pItem = Item();
    if (!pItem || !HasBlueprint(*pItem) || !CanPay(*pItem)) return;
    // This local still points to the repair's own record if m_pCurData changes while the costs are
    // taken or the callback runs.
    const auto pData = m_pCurData;
    CConditionFactory::Instance().ExecuteGroup(pData->nOwnerUID, pItem->pConfig()->nConditionRepair, 1);
    pItem->SetEndurance(pItem->pConfig()->nEndurance, true);
    // The opener is told after the durability is set and before the window hides, so it finds the
    // item already repaired.
    if (pData->onSuccCallback) pData->onSuccCallback();
    Hide();
}

void CUI_Game_Repair::OnBlueprintPointerDown() {
    const CMaterial* pItem = Item();
    const auto pPrint =
        pItem && pItem->pConfig()->nDependBlueprint ? ConfigOf(pItem->pConfig()->nDependBlueprint) : nullptr;
    engine::Node* pBlueprint = GetNode("Panel_Blueprint");
    engine::Node* pIcon = pBlueprint ? pBlueprint->Find("Img_Icon") : nullptr;
    // Nothing shows when the item is gone, needs no blueprint, or the blueprint has no
    // configuration; the icon serves as the anchor of the detail.
    if (pPrint && pIcon) ShowDetail(*pPrint, eSide::Right, pIcon);
}

void CUI_Game_Repair::OnBlueprintPointerUp() {
    HideDetail();
}

void CUI_Game_Repair::OnClickClose() {
    PlayClick();
    Hide();
}
