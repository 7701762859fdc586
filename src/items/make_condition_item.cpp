/*
 * Shows one record in a list row and passes presses on its button to the callbacks that the record
 * carries. OnInit hooks up the button, OnRefresh swaps in a new record, and the pointer handlers
 * read whichever record is current when the event comes.
 */
#include "items/make_condition_item.h"

#include "core/asset_mgr.h"
#include "engine/base/check.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "ui/widgets/press_buttons.h"

void CUIMakeConditionItem::Describe(engine::Schema<CUIMakeConditionItem>& schema) {
    schema.Field("m_pImg_Icon", &CUIMakeConditionItem::m_pImg_Icon);
    schema.Field("m_pLb_Text", &CUIMakeConditionItem::m_pLb_Text);
    schema.Field("m_pLb_Tips", &CUIMakeConditionItem::m_pLb_Tips);
    schema.Field("m_pBt_Select", &CUIMakeConditionItem::m_pBt_Select);
}

void CUIMakeConditionItem::OnInit() {
    CUIPointerTrigger* pTrigger = m_pBt_Select.Get();
    // A row without a button still shows its data; it just reports no presses.
    if (!pTrigger) return;
    pTrigger->SetPointerDownCallback({this, &CUIMakeConditionItem::OnPointerDown});
    pTrigger->SetPointerUpCallback({this, &CUIMakeConditionItem::OnPointerUp});
}

void CUIMakeConditionItem::OnRefresh(const engine::Any& data) {
    m_pCurData = data.Share<sItemData>();
    // The old record is already replaced here, so after a failed check the pointer handlers find
    // null and do nothing.
    if (!SHELTER_CHECK(m_pCurData)) return;
    if (engine::Image* pIcon = m_pImg_Icon.Get()) {
        pIcon->SetSprite(CAssetMgr::Instance().Get<engine::Sprite>(m_pCurData->szIcon));
    }
    if (engine::Text* pText = m_pLb_Text.Get()) {
        pText->SetText(m_pCurData->szText);
        pText->SetColor(m_pCurData->pColor_Text);
    }
    if (engine::Text* pTips = m_pLb_Tips.Get()) {
        pTips->GetNode().SetActive(m_pCurData->bShowTips);
        pTips->SetText(m_pCurData->szTips);
    }
}

void CUIMakeConditionItem::OnPointerDown() {
    // The local copy shares ownership, so the record and its callback outlive the call even if the
    // callback refreshes this row.
    if (const auto pData = m_pCurData; pData && pData->onPointerDownCallback) {
        pData->onPointerDownCallback(eUIPointerCallbackType::PointerDown, pData->nReceiptID, &GetNode());
    }
}

void CUIMakeConditionItem::OnPointerUp() {
    if (const auto pData = m_pCurData; pData && pData->onPointerUpCallback) {
        pData->onPointerUpCallback(eUIPointerCallbackType::PointerUp, pData->nReceiptID, &GetNode());
    }
}
