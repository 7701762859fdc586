/*
 * Fills the window that lists information by name and description. Each showing asks the
 * information system for its ids, switches between the empty panel and the scroll list, and turns
 * the ids into sItemData records. CUIInformationItem::OnRefresh writes such a record into the
 * labels of its row.
 */
#include "ui/dialogue/information_window.h"

#include "data/language_mgr.h"
#include "data/tables/dialogue_config.h"
#include "engine/base/check.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "story/information_system.h"

void CUIInformationItem::Describe(engine::Schema<CUIInformationItem>& schema) {
    schema.Field("m_pLb_Name", &CUIInformationItem::m_pLb_Name);
    schema.Field("m_pLb_Desc", &CUIInformationItem::m_pLb_Desc);
}

void CUIInformationItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    if (!SHELTER_CHECK(pData)) return;
    // Each label is optional: a row without one still fills the other.
    if (engine::Text* pName = m_pLb_Name.Get()) pName->SetText(pData->szName);
    if (engine::Text* pDesc = m_pLb_Desc.Get()) pDesc->SetText(pData->szDesc);
}

bool CUI_Game_Information::OnLoadWidget() {
    BindClose();
    return true;
}

void CUI_Game_Information::OnShowEnd(const engine::Any& /*pData*/) {
    engine::Node* pEmpty = GetNode("Panel_Empty");
    auto* pList = GetPart<CScrollList>("ScrollList_Information");
    if (!pEmpty || !pList) return;

    const auto& pSystem = Systems().informationSystem;
    // A missing system counts as an empty list, so the empty panel shows.
    const std::vector<int> listID = pSystem ? pSystem->GetInformation() : std::vector<int>{};
    pEmpty->SetActive(listID.empty());
    pList->GetNode().SetActive(!listID.empty());
    if (listID.empty()) return;

    ScrollListData listRow;
    for (const int nID : listID) {
        const auto pConfig = FindConfig<sInformationConfig>(nID);
        // An id with no table row is left out: of ids 3, 8 and 9 with 8 missing, two rows remain,
        // in their order.
        if (!pConfig) continue;
        auto pRow = std::make_shared<CUIInformationItem::sItemData>();
        pRow->szName = TableText(pConfig->nStringName, pConfig->szStringName);
        pRow->szDesc = TableText(pConfig->nStringDesc, pConfig->szStringDesc);
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow);
}
