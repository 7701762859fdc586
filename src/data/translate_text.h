#pragma once

#include "data/language_mgr.h"
#include "engine/canvas/text.h"

/// A label that shows a text of the language table, and follows the language while it is enabled.
class CTranslateText final : public engine::Text, public ILanguageChangeHandler {
public:
    static void Describe(engine::Schema<CTranslateText>& schema);

    /// Fetches the text again, and lays the label out at once.
    void Refresh();
    void OnLanguageChange(LanguageEnum /*eLanguage*/) override { Refresh(); }

    int m_nTranslateID = 0;  ///< With 0 the label keeps the text that it was given.
    bool m_bActiveTranslate = true;
    bool blackPanelBG = false;  ///< Takes the colours that are made for dark backgrounds.

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// A word or two over something in the world, such as a board's name, in the language that is chosen.
class CTranslateWorldText final : public engine::WorldText, public ILanguageChangeHandler {
public:
    static void Describe(engine::Schema<CTranslateWorldText>& schema);

    void OnLanguageChange(LanguageEnum /*eLanguage*/) override { Refresh(); }

    int m_nTranslateID = 0;  ///< With 0 the label keeps the text that it was given.

private:
    void Refresh();
    void OnEnabled() override;
    void OnDisabled() override;
};
