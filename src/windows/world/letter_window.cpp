/*
 * Shows a letter by its id: title, optional background and one list row for each text of its
 * config. The record is held from show to hide because closing needs the opener's callback, which
 * runs before the hide.
 */
#include "windows/world/letter_window.h"

#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/dialogue_config.h"
#include "engine/base/check.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"

void CUILetterItem::Describe(engine::Schema<CUILetterItem>& schema) {
    schema.Field("m_pLb_Content", &CUILetterItem::m_pLb_Content);
}

void CUILetterItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    if (!SHELTER_CHECK(pData)) return;
    if (engine::Text* pContent = m_pLb_Content.Get()) pContent->SetText(pData->szContent);
}

bool CUI_Game_Letter::OnLoadWidget() {
    BindClose({this, &CUI_Game_Letter::OnClickClose});
    return true;
}

void CUI_Game_Letter::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_Letter>();
    const auto pConfig = FindConfig<sLetterConfig>(m_pCurData->nLetterID);
    SetNodeText("Lb_Title", pConfig ? Tr(pConfig->nStringTitle) : "");
    // A config without a background leaves the image as it stands, so the letter uses whatever
    // paper the widget already has.
    if (pConfig && !pConfig->szRes_BG.empty()) SetNodeSprite("Img_BG", pConfig->szRes_BG);
    auto* pPages = GetPart<CScrollList>("ScrollList_Content");
    if (!pPages) return;
    ScrollListData listPage;
    if (pConfig) {
        for (const int nTextID : pConfig->listContent) {
            auto pPage = std::make_shared<CUILetterItem::sItemData>();
            pPage->szContent = Tr(nTextID);
            listPage.push_back(std::move(pPage));
        }
    }
    // Refreshed even when the letter has no config: the list then gets no rows rather than keeping
    // those of an earlier letter.
    pPages->Refresh(listPage);
}

void CUI_Game_Letter::OnHideEnd() {
    m_pCurData.reset();
}

void CUI_Game_Letter::OnClickClose() {
    // The record goes with the hide; the callback may open the next window.
    const auto pData = m_pCurData;
    if (pData && pData->onCloseCallback) pData->onCloseCallback();
    Hide();
}
