/*
 * Shows the hunter's catch as a list of materials, or an empty panel in its place, and runs the
 * opener's action on confirm. The record is shared when the window is shown, turned into one row a
 * material, and kept until the hide because the confirm button needs its callback. Closing without
 * confirming just lets go of the record.
 */
#include "windows/world/hunter_output_window.h"

#include <fmt/format.h>

#include "core/asset_mgr.h"
#include "data/tables/material_config.h"
#include "engine/base/check.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"

void CUIHunterOutputItem::Describe(engine::Schema<CUIHunterOutputItem>& schema) {
    schema.Field("m_pImg_Icon", &CUIHunterOutputItem::m_pImg_Icon);
    schema.Field("m_pLb_Name", &CUIHunterOutputItem::m_pLb_Name);
    schema.Field("m_pLb_Num", &CUIHunterOutputItem::m_pLb_Num);
}

void CUIHunterOutputItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    if (!SHELTER_CHECK(pData)) return;
    if (engine::Image* pIcon = m_pImg_Icon.Get()) {
        // A sprite that can't be loaded leaves the icon as it was.
        if (auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(pData->szIcon))
            pIcon->SetSprite(std::move(pSprite));
    }
    if (engine::Text* pName = m_pLb_Name.Get()) pName->SetText(pData->szName);
    if (engine::Text* pNum = m_pLb_Num.Get()) pNum->SetText(fmt::format("+{}", pData->nNum));
}

bool CUI_Game_HunterOutput::OnLoadWidget() {
    BindClose();
    BindButton("Bt_Confirm", {this, &CUI_Game_HunterOutput::OnClickConfirm});
    return true;
}

void CUI_Game_HunterOutput::OnShowEnd(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_HunterOutput>();
    // A missing record counts as an empty catch, so the window then shows its empty panel.
    const bool bEmpty = !m_pCurData || m_pCurData->dicOutputMaterial.empty();
    SetNodeActive("Panel_Empty", bEmpty);
    SetNodeActive("ScrollList_Output", !bEmpty);
    auto* pList = GetPart<CScrollList>("ScrollList_Output");
    if (bEmpty || !pList) return;

    ScrollListData listRow;
    for (const auto& [nMaterialID, nNum] : m_pCurData->dicOutputMaterial) {
        auto pRow = std::make_shared<CUIHunterOutputItem::sItemData>();
        // A material without a config still gets its row, with no icon or name but the right
        // count, so nothing of the catch goes unseen.
        if (const auto pConfig = FindConfig<sMaterialConfig>(nMaterialID)) {
            pRow->szIcon = pConfig->szIcon;
            pRow->szName = pConfig->Name();
        }
        pRow->nNum = nNum;
        pRow->nIdentity = static_cast<std::uint64_t>(nMaterialID);
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow);
}

void CUI_Game_HunterOutput::OnClickConfirm() {
    // The record may go with the hide, so the action is taken out first.
    engine::Callback<> onConfirm = m_pCurData ? std::move(m_pCurData->onClickConfirm) : nullptr;
    onConfirm();
    Hide();
}
