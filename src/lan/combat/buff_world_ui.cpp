/*
 * Keeps one icon slot for each shown buff id: a clone of the hidden template, placed under this
 * node and found again through m_dicItem. Add and Refresh both end in Fill, which takes the icon
 * and the good or bad colours from the buff table. Remove and Clear destroy a slot's node and drop
 * its entry together.
 */
#include "lan/combat/buff_world_ui.h"

#include "data/tables/buff_config.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/fight/buff_world_ui.h"

namespace LAN {

void CLanBuffWorldUI::Describe(engine::Schema<CLanBuffWorldUI>& schema) {
    schema.Field("m_pTemplate", &CLanBuffWorldUI::m_pTemplate);
}

engine::Color CLanBuffWorldUI::GetColorBG(bool bBad) {
    return CBuffWorldUI::GetColorBG(bBad);
}

engine::Color CLanBuffWorldUI::GetColorFG(bool bBad) {
    return CBuffWorldUI::GetColorFG(bBad);
}

void CLanBuffWorldUI::OnCreated() {
    if (CBuffWorldUIItem* pTemplate = m_pTemplate.Get()) pTemplate->GetNode().SetActive(false);
}

CBuffWorldUIItem* CLanBuffWorldUI::Item(int nBuffID) const {
    const auto* ppItem = m_dicItem.Find(nBuffID);
    return ppItem ? ppItem->Get() : nullptr;
}

void CLanBuffWorldUI::Fill(CBuffWorldUIItem& item, int nBuffID, float fProgress, float fFillTime, int nNum) const {
    const auto pConfig = FindConfig<sBuffConfig>(nBuffID);
    if (!pConfig) return;
    const bool bBad = pConfig->BuffJudge == sBuffConfig::eBuffJudge::Bad;
    item.Refresh(pConfig->szIcon, fProgress, fFillTime, GetColorBG(bBad), GetColorFG(bBad), nNum);
}

void CLanBuffWorldUI::Add(int nBuffID, float fProgress, float fFillTime, int nNum, bool bPlayAnim) {
    const auto pConfig = FindConfig<sBuffConfig>(nBuffID);
    if (!pConfig || !pConfig->bShow) return;
    // A second Add for the same id redraws the slot it has, so no duplicate appears and the
    // animation is not played again even when bPlayAnim is true.
    if (CBuffWorldUIItem* pItem = Item(nBuffID)) return Fill(*pItem, nBuffID, fProgress, fFillTime, nNum);

    const CBuffWorldUIItem* pTemplate = m_pTemplate.Get();
    if (!pTemplate) return;
    engine::Node& slot = pTemplate->GetNode().Clone(&GetNode());
    CBuffWorldUIItem* pItem = slot.Get<CBuffWorldUIItem>();
    if (!pItem) return;
    slot.SetActive(true);
    m_dicItem[nBuffID] = pItem;
    if (bPlayAnim) pItem->PlayAnimation();
    Fill(*pItem, nBuffID, fProgress, fFillTime, nNum);
}

void CLanBuffWorldUI::Refresh(int nBuffID, float fProgress, float fFillTime, int nNum) {
    if (!FindConfig<sBuffConfig>(nBuffID)) return;
    if (CBuffWorldUIItem* pItem = Item(nBuffID)) return Fill(*pItem, nBuffID, fProgress, fFillTime, nNum);
    // Add tests bShow, so a hidden buff gets no slot on this path either.
    Add(nBuffID, fProgress, fFillTime, nNum, true);
}

void CLanBuffWorldUI::Remove(int nBuffID) {
    const auto* ppItem = m_dicItem.Find(nBuffID);
    if (!ppItem) return;
    if (*ppItem) (*ppItem)->GetNode().Destroy();
    m_dicItem.erase(nBuffID);
}

void CLanBuffWorldUI::Clear() {
    // The map is emptied before the first node goes, so code that runs during the destruction
    // already finds no slots.
    for (const auto& [nBuffID, pItem] : std::exchange(m_dicItem, {})) {
        if (pItem) pItem->GetNode().Destroy();
    }
}

}  // namespace LAN
