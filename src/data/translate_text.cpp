/*
 * Makes labels, on the canvas or in the world, show the text for their id and swap it when the
 * language changes. Enabling one subscribes it to the language manager and refreshes it; disabling
 * one ends the subscription, so a disabled label keeps its old text.
 */
#include "data/translate_text.h"

#include "core/string_format.h"
#include "engine/base/globals.h"
#include "engine/scene/schema.h"

void CTranslateText::Describe(engine::Schema<CTranslateText>& schema) {
    schema.Inherit<engine::Text>();
    schema.Field("m_nTranslateID", &CTranslateText::m_nTranslateID, "text");
    schema.Field("m_bActiveTranslate", &CTranslateText::m_bActiveTranslate);
    schema.Field("blackPanelBG", &CTranslateText::blackPanelBG);
}

void CTranslateText::Refresh() {
    if (m_nTranslateID == 0 || !m_bActiveTranslate) return;
    const std::string szText = Tr(m_nTranslateID);
    SetText(blackPanelBG ? CStringFormat::GetStringChangeColorOnBlackPanel(szText) : szText);
    engine::RebuildLayout(GetNode());
}

void CTranslateText::OnEnabled() {
    Text::OnEnabled();
    CLanguageMgr::Instance().SubHandler(this);
    // The language may have changed while the label was disabled and unsubscribed, so the text is
    // fetched anew.
    Refresh();
}

void CTranslateText::OnDisabled() {
    Text::OnDisabled();
    // This lookup can come back empty; without a manager there is nothing to unsubscribe from.
    if (auto* pLanguage = engine::FindGlobal<CLanguageMgr>()) pLanguage->UnsubHandler(this);
}

void CTranslateWorldText::Describe(engine::Schema<CTranslateWorldText>& schema) {
    schema.Inherit<engine::WorldText>();
    schema.Field("m_nTranslateID", &CTranslateWorldText::m_nTranslateID, "text");
}

void CTranslateWorldText::Refresh() {
    if (m_nTranslateID != 0) SetText(Tr(m_nTranslateID));
}

void CTranslateWorldText::OnEnabled() {
    WorldText::OnEnabled();
    CLanguageMgr::Instance().SubHandler(this);
    Refresh();
}

void CTranslateWorldText::OnDisabled() {
    WorldText::OnDisabled();
    if (auto* pLanguage = engine::FindGlobal<CLanguageMgr>()) pLanguage->UnsubHandler(this);
}
