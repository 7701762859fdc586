#pragma once

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"

enum class LanguageEnum { ChineseSimplified, ChineseTraditional, English };

/// Hears that the player's language changed, so that it can fetch its texts again. The manager holds it weakly.
class ILanguageChangeHandler {
public:
    virtual ~ILanguageChangeHandler() = default;

    /// After the new language's texts are loaded; `eLanguage` is the language now current.
    virtual void OnLanguageChange(LanguageEnum eLanguage) = 0;
};

/// Every text that the player reads, by id, in the chosen language. Game code fetches one with `Tr`.
class CLanguageMgr {
public:
    /// The first use loads the stored language. Every operation that loads a damaged file throws.
    static CLanguageMgr& Instance();

    /// Loads the stored language's texts, once; a second call does nothing.
    bool Create();
    /// Loads the stored language afresh and tells the handlers.
    bool Reload();
    /// Stores the choice, loads its texts and tells the handlers. False when it is the current language already.
    bool ChangeLanguage(LanguageEnum eLanguage, const std::function<void()>& callback = {});
    LanguageEnum GetCurrentLanguage() const { return m_eCurrentLanguage; }

    /// Empty for id 0 and for an unknown id.
    std::string GetString(int nID) const;
    /// Fills "{0}", "{1}"... Empty for an unknown id and for a text that the arguments do not fit.
    template <class... TArgs>
    std::string GetStringWithFormat(int nID, const TArgs&... args) const {
        return Format(nID, {fmt::to_string(args)...});
    }
    /// The same with the arguments already written out.
    std::string Format(int nID, const std::vector<std::string>& listArg) const;
    /// The text of that id in each language, unfilled, for words that another machine wrote in its own: none for a
    /// language that lacks it. The files are read the first time that an id is asked for.
    const std::vector<std::string>& GetStringInEveryLanguage(int nID);

    /// Adds the handler once, at the end of the list; a handler that is gone is dropped from it.
    void SubHandler(ILanguageChangeHandler* pHandler);
    /// Nothing for a handler that is not on the list.
    void UnsubHandler(ILanguageChangeHandler* pHandler);

private:
    static constexpr const char* m_szSaveKey = "LanguageType";

    bool LoadLanguageDic();
    void NotifyHandlers() const;

    std::map<int, std::string> m_dicString;
    /// The texts of `GetStringInEveryLanguage` by id, until the texts are loaded again.
    std::map<int, std::vector<std::string>> m_dicEveryLanguage;
    LanguageEnum m_eCurrentLanguage = LanguageEnum::ChineseSimplified;
    std::vector<engine::Ref<ILanguageChangeHandler>> m_listChangeCallback;
    bool m_bCreate = false;
};

/// Adds the texts of a language file by id, with their markup expanded. At a damaged entry it throws a
/// std::runtime_error that names the file, and the texts before it stay added.
void ParseLanguageFile(std::string_view szBytes, std::string_view szFile, std::map<int, std::string>& dicString);

/// A text in the current language: `Tr(kTextBagFull)`.
std::string Tr(int nTextID);

/// A text of a table row in the current language: the language files' text for the row's text id where they have one,
/// else the row's own text.
std::string TableText(int nTextID, const std::string& szRowText);

/// A text with its parameters filled in: `Tr(kTextGained, szName, nCount)`.
template <class... TArgs>
std::string Tr(int nTextID, const TArgs&... args) {
    return CLanguageMgr::Instance().GetStringWithFormat(nTextID, args...);
}
