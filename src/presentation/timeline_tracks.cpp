/*
 * Gives the tracks two targets to work on: a group of sprites coloured as one, and a translated
 * caption that sizes itself to its text and can type it out. A caption changes by setting its id
 * and calling Refresh, which hides it when the text is empty, fits the boxes through FitTo and
 * then starts the typing.
 */
#include "presentation/timeline_tracks.h"

#include "engine/canvas/text.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "presentation/timeline_player.h"

using engine::Color;

void SpriteFaderGroup::OnCreated() {
    // The list is made once, hidden sprites included; a sprite added later is not coloured.
    const auto listSprite = GetNode().GetAllInChildren<engine::SpriteRenderer>(engine::Inactive::Include);
    m_arraySpriteRenderer.assign(listSprite.begin(), listSprite.end());
}

void SpriteFaderGroup::SetColor(Color color) {
    for (const auto& pSprite : m_arraySpriteRenderer) {
        if (pSprite) pSprite->SetColor(color);
    }
}

void CTimelineTranslateText::Describe(engine::Schema<CTimelineTranslateText>& schema) {
    schema.Field("m_nTranslateID", &CTimelineTranslateText::m_nTranslateID, "text");
    schema.Field("m_bTypeAnimation", &CTimelineTranslateText::m_bTypeAnimation);
    schema.Field("m_fTypeSpeed", &CTimelineTranslateText::m_fTypeSpeed);
    schema.Field("m_fLimitWidth", &CTimelineTranslateText::m_fLimitWidth);
    schema.Method("Refresh", &CTimelineTranslateText::Refresh);
}

void CTimelineTranslateText::SetChildActive(bool bActive) {
    SetChildrenActive(GetNode(), bActive);
}

void CTimelineTranslateText::Refresh() {
    const std::string szString = Tr(m_nTranslateID);
    // Mix calls this at each blend, and without this test the typing would start over each time.
    // The texts are compared, not the ids.
    if (!szString.empty() && szString == m_szLastString) return;
    SetChildActive(!szString.empty());
    if (!m_pText) m_pText = GetNode().GetInChildren<engine::Text>(engine::Inactive::Include);
    // m_szLastString is not yet set, so the next Refresh tries again.
    if (!m_pText) return;

    m_szLastString = szString;
    FitTo(szString);
    if (m_bTypeAnimation) TypeIn(szString);
}

void CTimelineTranslateText::FitTo(const std::string& szString) {
    engine::RectTransform& rTextRect = m_pText->GetNode().GetRect();
    rTextRect.SetSize({m_fLimitWidth, rTextRect.Size().y});
    m_pText->SetText(szString);

    // The text is measured while its box is still as wide as the limit. With a limit of 400, a
    // text of 250 gets a box of 250, and one of 900 gets 400.
    const float fWidth = szString.empty() ? m_fLimitWidth : std::min(m_pText->PreferredWidth(), m_fLimitWidth);
    const engine::Vec2 v2Size{fWidth, m_pText->PreferredHeight()};
    GetNode().GetRect().SetSize(v2Size);
    rTextRect.SetSize(v2Size);
}

void CTimelineTranslateText::TypeIn(const std::string& szString) {
    // A typing still under way would go on writing the old caption. The boxes already have the
    // size of the full text, so they do not grow with the letters.
    engine::tween::Kill(*m_pText);
    m_pText->SetText("");
    // Runs on unscaled time, so captions also type out while the game is paused.
    if (!szString.empty()) engine::tween::Type(*m_pText, szString, m_fTypeSpeed).BySpeed().Linear().Unscaled();
}
