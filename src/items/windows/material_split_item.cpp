/*
 * Draws one foldable group in a scroll list and sizes its row to match. A refresh stores the
 * group's record, fills the title bar, then either shrinks the row to that bar or fills the inner
 * list and grows the row around it. A title click changes nothing here: it passes the group's key
 * to the record's callback, and the new open state arrives with a later refresh.
 */
#include "items/windows/material_split_item.h"

#include <cmath>

#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/schema.h"

void CUIMaterialSplitItem::Describe(engine::Schema<CUIMaterialSplitItem>& schema) {
    schema.Field("m_pLb_Title", &CUIMaterialSplitItem::m_pLb_Title);
    schema.Field("m_pLb_Num", &CUIMaterialSplitItem::m_pLb_Num);
    schema.Field("m_pImg_Arrow", &CUIMaterialSplitItem::m_pImg_Arrow);
    schema.Field("m_pBt_Click", &CUIMaterialSplitItem::m_pBt_Click);
    schema.Field("m_pScrollList", &CUIMaterialSplitItem::m_pScrollList);
    schema.Field("m_pPanel_Title", &CUIMaterialSplitItem::m_pPanel_Title);
    schema.Field("m_pGridLayoutGroup", &CUIMaterialSplitItem::m_pGridLayoutGroup);
    schema.Field("m_nFillPerLine", &CUIMaterialSplitItem::m_nFillPerLine);
}

void CUIMaterialSplitItem::OnInit() {
    if (auto* pButton = m_pBt_Click.Get()) pButton->onClick.Add(this, &CUIMaterialSplitItem::OnClickTitleCallback);
}

void CUIMaterialSplitItem::OnClickTitleCallback() {
    // The owner rebuilds its rows in this call, so the record is held for its length.
    const auto pData = m_pCurData;
    if (pData && pData->onClickTitleCallback) pData->onClickTitleCallback(pData->nReceiptID);
}

// The record is kept even when it comes out null, so after a failed refresh a title click finds no
// callback to run.
void CUIMaterialSplitItem::OnRefresh(const engine::Any& data) {
    m_pCurData = data.Share<sNodeData>();
    if (!SHELTER_CHECK(m_pCurData)) return;
    const sNodeData& node = *m_pCurData;
    if (auto* pTitle = m_pLb_Title.Get()) pTitle->SetText(node.szTitle);
    if (auto* pNum = m_pLb_Num.Get()) pNum->SetText(std::to_string(node.nNum));
    if (auto* pArrow = m_pImg_Arrow.Get()) pArrow->SetLocalAngles({0, 0, node.bOpen ? 90.0f : -90.0f});
    CScrollList* pList = m_pScrollList.Get();
    if (!pList) return;
    if (pList->GetNode().IsActiveSelf() != node.bOpen) pList->GetNode().SetActive(node.bOpen);
    auto& rect = GetNode().GetRect();
    const float fTitleHeight = m_pPanel_Title ? m_pPanel_Title->GetRect().Size().y : 0.0f;
    if (!node.bOpen) {
        // A folded group keeps its width and takes the title's height; the slots are not
        // refreshed.
        rect.SetSize({rect.Size().x, fTitleHeight});
        return;
    }
    // A setting of 0 or less counts as 1, which keeps the divisor below positive.
    const int nPerLine = std::max(m_nFillPerLine, 1);
    const int nLines =
        static_cast<int>(std::ceil(static_cast<float>(node.listMaterialData.size()) / static_cast<float>(nPerLine)));
    pList->needFill = true;
    // Whole lines are filled: 7 items at 5 a line make 2 lines and 10 cells, while an empty group
    // makes 0 of both.
    pList->fillNum = nLines * nPerLine;
    pList->Refresh(node.listMaterialData, true);
    if (const auto* pGrid = m_pGridLayoutGroup.Get(); pGrid && m_pPanel_Title) {
        // Gaps lie between lines, so there is one fewer than lines, and never less than 0. With
        // cells 100 high, spacing 10, a title of 40 and 2 lines, the row is 200 + 10 + 40 = 250
        // high.
        const float fHeight = pGrid->cell.y * static_cast<float>(nLines) +
                              pGrid->spacing.y * static_cast<float>(std::max(nLines - 1, 0)) + fTitleHeight;
        rect.SetSize({rect.Size().x, fHeight});
    }
}
