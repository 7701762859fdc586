/*
 * Shows a popup with the candidate parts for one slot and passes the choice on. The record
 * supplies item ids, which UpdateView turns into rows. A click runs from the row's button through
 * the row record to the popup's OnSelectCallback, which adds the slot index, calls the opener's
 * callback and hides. Taking out follows the same path without a row, and no item is changed here.
 */
#include "items/windows/refit_select_window.h"

#include "core/string_format.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/materials/material_system.h"
#include "items/windows/item_window_kit.h"

namespace {

// The fill count given to the list as soon as the record names a candidate.
constexpr int kCandidateCells = 5;
constexpr float kArrowGap = -5;

}  // namespace

void CUIRefitSelectItem::Describe(engine::Schema<CUIRefitSelectItem>& schema) {
    schema.Field("m_pLb_Name", &CUIRefitSelectItem::m_pLb_Name);
    schema.Field("m_pLb_Num", &CUIRefitSelectItem::m_pLb_Num);
    schema.Field("m_pLb_Desc", &CUIRefitSelectItem::m_pLb_Desc);
    schema.Field("m_pImg_Icon", &CUIRefitSelectItem::m_pImg_Icon);
    schema.Field("m_pBt_Select", &CUIRefitSelectItem::m_pBt_Select);
}

void CUIRefitSelectItem::OnInit() {
    if (auto* pButton = m_pBt_Select.Get()) pButton->onClick.Add(this, &CUIRefitSelectItem::OnClickCallback);
}

void CUIRefitSelectItem::OnClickCallback() {
    // The local copy keeps the row's record, and the callback in it, alive for the call even if
    // the row is refreshed meanwhile.
    const auto pData = m_pData;
    if (pData && pData->onClickCallback) pData->onClickCallback(pData->receiptID);
}

void CUIRefitSelectItem::OnRefresh(const engine::Any& data) {
    // A null record is stored as well, so the row then ignores clicks.
    m_pData = data.Share<sNodeData>();
    if (!SHELTER_CHECK(m_pData)) return;
    if (auto* pName = m_pLb_Name.Get()) pName->SetText(m_pData->szName);
    if (auto* pNum = m_pLb_Num.Get()) pNum->SetText(m_pData->szNumDesc);
    if (auto* pDesc = m_pLb_Desc.Get()) pDesc->SetText(m_pData->szDesc);
    // ShowSprite's result doubles as the visibility: the icon's node is switched off when it
    // returns false.
    if (auto* pIcon = m_pImg_Icon.Get()) pIcon->GetNode().SetActive(ItemWindows::ShowSprite(pIcon, m_pData->szIcon));
}

bool CUI_Game_RefitSelectItem::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_RefitSelectItem::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_RefitSelectItem::OnClickClose);
    BindSilentButton("Bt_Delete", {this, &CUI_Game_RefitSelectItem::OnClickDelete});
    return true;
}

void CUI_Game_RefitSelectItem::OnShowPre(const engine::Any& pData) {
    // The record comes first because both steps below read it. Each copes with a missing one.
    KeepRecord(pData);
    UpdatePos();
    UpdateView();
}

void CUI_Game_RefitSelectItem::UpdatePos() {
    ItemWindows::PlaceBesideSlot(*this, m_pCurData ? m_pCurData->pRectTransform.Get() : nullptr, kArrowGap);
}

void CUI_Game_RefitSelectItem::UpdateView() {
    if (!m_pCurData) return;
    const sUI_Game_RefitSelectItem& data = *m_pCurData;
    SetNodeActive("Bt_Delete", data.bShowDelete);
    // An empty slot without candidates shows this panel; a filled slot without candidates still
    // offers the take-out button, so the panel stays off.
    SetNodeActive("Panel_Empty", data.listMaterialUID.empty() && !data.bShowDelete);
    auto* pList = GetPart<CScrollList>("ScrollList_Item");
    if (!pList) return;
    ScrollListData listRow;
    for (const engine::Uid UID : data.listMaterialUID) {
        const CMaterial* pItem = FindMaterial(UID);
        // The record holds ids, not items, so one that no longer resolves is left out.
        if (!pItem) continue;
        auto pRow = std::make_shared<CUIRefitSelectItem::sNodeData>();
        // The id travels as a plain 64-bit number and becomes a Uid again in OnSelectCallback. It
        // also serves as the row's identity.
        pRow->receiptID = static_cast<std::uint64_t>(UID);
        pRow->nIdentity = pRow->receiptID;
        pRow->szName = pItem->pConfig()->Name();
        pRow->szIcon = pItem->pConfig()->szIcon;
        pRow->szDesc = CStringFormat::GetStringChangeColorOnBlackPanel(pItem->pConfig()->DetailDesc());
        pRow->szNumDesc = Tr(Texts::kCount, pItem->nNumber());
        pRow->onClickCallback = {this, &CUI_Game_RefitSelectItem::OnSelectCallback};
        listRow.push_back(std::move(pRow));
    }
    // No candidates means no filler cells; 2 candidates still give a fill count of 5.
    pList->fillNum = data.listMaterialUID.empty() ? 0 : kCandidateCells;
    pList->Refresh(listRow);
}

void CUI_Game_RefitSelectItem::OnShowTween() {
    ItemWindows::GrowIn(*this);
}

void CUI_Game_RefitSelectItem::OnSelectCallback(std::uint64_t UID) {
    ItemWindows::PlayClick();
    // Held in a local so that the slot index and callback stay valid while the opener reacts. The
    // popup hides only after that call returns.
    const auto pData = m_pCurData;
    if (pData && pData->onSelectCallback) pData->onSelectCallback(pData->nSlotIndex, engine::Uid{UID});
    Hide();
}

void CUI_Game_RefitSelectItem::OnClickDelete() {
    ItemWindows::PlayClick();
    const auto pData = m_pCurData;
    if (pData && pData->onDeleteCallback) pData->onDeleteCallback(pData->nSlotIndex);
    Hide();
}

void CUI_Game_RefitSelectItem::OnClickClose() {
    ItemWindows::PlayClick();
    Hide();
}
