/*
 * Keeps the texts of the current language in a map by id and serves them to the game through `Tr`.
 * The stored preference selects a language file, which ParseLanguageFile turns into map entries,
 * and GetString and Format then read only that map. A change of language or a reload fills the map
 * again first and tells the handlers afterwards, so that they fetch the new texts.
 */
#include "data/language_mgr.h"

#include <algorithm>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>

#include "core/string_format.h"
#include "data/text_source.h"
#include "engine/base/globals.h"
#include "engine/base/preferences.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"

namespace {

std::string FileOf(LanguageEnum eLanguage) {
    switch (eLanguage) {
        case LanguageEnum::ChineseSimplified: return "cn.xml";
        case LanguageEnum::ChineseTraditional: return "hk.xml";
        default: return "en.xml";
    }
}

/// All the text inside an element, that of nested elements included, in document order. It walks the tree without
/// recursion, since a changed bundle may nest elements as deep as it likes.
std::string InnerText(pugi::xml_node entry) {
    // Goes down to a first child where there is one, else on to the next sibling, climbing until
    // an ancestor has one. For <t>x<b>y</b>z</t> it collects x, y and z, giving "xyz".
    std::string szText;
    pugi::xml_node node = entry.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) szText += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != entry && !node.next_sibling()) node = node.parent();
        // The climb stops at the entry itself, so its siblings, which are other texts, are never
        // entered.
        if (node == entry) break;
        node = node.next_sibling();
    }
    return szText;
}

// Copies the text byte by byte and swaps each "{n}" for argument n: "{1} of {0}" with a and b
// gives "b of a". Doubled braces stand for one brace and are tested first, so "{{0}}" gives "{0}".
// Inserted arguments are not scanned again, and surplus ones are ignored.
std::optional<std::string> FillPlaceholders(std::string_view szText, const std::vector<std::string>& listArg) {
    std::string szResult;
    while (!szText.empty()) {
        std::size_t nUsed = 1;
        if (szText.starts_with("{{") || szText.starts_with("}}")) {
            szResult += szText.front();
            nUsed = 2;
        } else if (szText.front() == '{') {
            const std::size_t nClose = szText.find_first_not_of("0123456789", 1);
            // Only digits may stand between the braces: "{0:d}" stops at the colon and rejects the
            // whole text.
            if (nClose == std::string_view::npos || szText[nClose] != '}') return std::nullopt;
            const auto nIndex = engine::ParseInt(szText.substr(1, nClose - 1));
            if (!nIndex || *nIndex >= std::ssize(listArg)) return std::nullopt;
            szResult += listArg[*nIndex];
            nUsed = nClose + 1;
        } else if (szText.front() == '}') {
            return std::nullopt;
        } else {
            szResult += szText.front();
        }
        szText.remove_prefix(nUsed);
    }
    return szResult;
}

}  // namespace

CLanguageMgr& CLanguageMgr::Instance() {
    auto& manager = engine::Global<CLanguageMgr>();
    // Cheap after the first use, when the flag in Create returns at once.
    manager.Create();
    return manager;
}

bool CLanguageMgr::Create() {
    if (m_bCreate) return true;
    // Set before the load, so a load that fails or throws is not repeated at every `Tr`; Reload
    // clears the flag to try again.
    m_bCreate = true;
    // A stored number that matches no enumerator, such as 7, selects en.xml through the default of
    // FileOf.
    m_eCurrentLanguage = static_cast<LanguageEnum>(engine::Preferences::Shared().GetInt(m_szSaveKey));
    LoadLanguageDic();
    return true;
}

bool CLanguageMgr::Reload() {
    m_bCreate = false;
    Create();
    NotifyHandlers();
    return true;
}

bool CLanguageMgr::ChangeLanguage(LanguageEnum eLanguage, const std::function<void()>& callback) {
    if (eLanguage == m_eCurrentLanguage) return false;
    // Must precede LoadLanguageDic, which picks its file by this member.
    m_eCurrentLanguage = eLanguage;
    auto& preferences = engine::Preferences::Shared();
    preferences.SetInt(m_szSaveKey, static_cast<int>(eLanguage));
    preferences.Flush();
    LoadLanguageDic();
    NotifyHandlers();
    if (callback) callback();
    return true;
}

std::string CLanguageMgr::GetString(int nID) const {
    const auto it = m_dicString.find(nID);
    // Id 0 stands for "no text", so it stays empty even if a file has an entry 0.
    return nID == 0 || it == m_dicString.end() ? std::string() : it->second;
}

std::string CLanguageMgr::Format(int nID, const std::vector<std::string>& listArg) const {
    const auto it = m_dicString.find(nID);
    return it == m_dicString.end() ? std::string() : FillPlaceholders(it->second, listArg).value_or("");
}

void CLanguageMgr::SubHandler(ILanguageChangeHandler* pHandler) {
    // References whose handler has been destroyed compare equal to null and are dropped here,
    // which keeps the list from growing.
    std::erase(m_listChangeCallback, nullptr);
    if (std::count(m_listChangeCallback.begin(), m_listChangeCallback.end(), pHandler) == 0) {
        m_listChangeCallback.emplace_back(pHandler);
    }
}

void CLanguageMgr::UnsubHandler(ILanguageChangeHandler* pHandler) {
    std::erase(m_listChangeCallback, pHandler);
}

const std::vector<std::string>& CLanguageMgr::GetStringInEveryLanguage(int nID) {
    // The reference leads into the cache and holds until LoadLanguageDic clears it. An id found in
    // no language is cached too, as an empty list, so the files are not parsed again for it.
    if (const auto it = m_dicEveryLanguage.find(nID); it != m_dicEveryLanguage.end()) return it->second;
    std::vector<std::string> listText;
    for (const LanguageEnum eLanguage :
         {LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional, LanguageEnum::English}) {
        const std::string szFile = FileOf(eLanguage);
        const auto szBytes = LoadLanguageText(szFile);
        if (!szBytes) continue;
        std::map<int, std::string> dicString;
        ParseLanguageFile(*szBytes, szFile, dicString);
        // A position does not identify a language: when only the traditional Chinese text is
        // missing, the English one is at index 1.
        if (const auto it = dicString.find(nID); it != dicString.end()) listText.push_back(it->second);
    }
    return m_dicEveryLanguage[nID] = std::move(listText);
}

bool CLanguageMgr::LoadLanguageDic() {
    // Cleared before the file is read, so after a failure no text of the previous language
    // remains.
    m_dicString.clear();
    m_dicEveryLanguage.clear();
    const std::string szFile = FileOf(m_eCurrentLanguage);
    const auto szBytes = LoadLanguageText(szFile);
    if (!szBytes) {
        // Every window, tip and line of dialogue would be blank.
        engine::Engine::Fail(fmt::format("The texts {} are missing from the game content or damaged", szFile));
        return false;
    }
    ParseLanguageFile(*szBytes, szFile, m_dicString);
    return true;
}

void CLanguageMgr::NotifyHandlers() const {
    // Works on a copy, since a handler may subscribe or unsubscribe others during its call, which
    // would invalidate the iteration. The null test then passes over a handler destroyed earlier
    // in the same round.
    const auto listHandler = m_listChangeCallback;
    for (const auto& pHandler : listHandler) {
        if (pHandler) pHandler->OnLanguageChange(m_eCurrentLanguage);
    }
}

// Comments and processing instructions are no texts: pugixml leaves them out by default.
void ParseLanguageFile(std::string_view szBytes, std::string_view szFile, std::map<int, std::string>& dicString) {
    pugi::xml_document document;
    // The default flags also drop text nodes made of white space alone, so a blank between two
    // nested elements is lost.
    const auto result = document.load_buffer(szBytes.data(), szBytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw std::runtime_error(fmt::format("{}: {}", szFile, result.description()));
    const auto root = document.child("content");
    if (!root) throw std::runtime_error(fmt::format("{}: the root is not 'content'", szFile));

    for (const auto entry : root.children()) {
        // A missing attribute reads as an empty string in pugixml, so it needs no test of its own.
        // Loose text directly under the root is no element and is rejected as well.
        const auto nID = engine::ParseInt(entry.attribute("id").value());
        if (entry.type() != pugi::node_element || !nID) {
            throw std::runtime_error(fmt::format("{}: no text id at byte {}", szFile, entry.offset_debug()));
        }
        // A later entry with the same id replaces the earlier one. Markup is expanded here, once
        // per load, so arguments that Format inserts later do not pass through it.
        dicString[*nID] = CStringFormat::GetStringAfterReplace(InnerText(entry));
    }
}

// Chosen over the template for a call without arguments, so the text comes back with its
// placeholders and doubled braces untouched.
std::string Tr(int nTextID) {
    return CLanguageMgr::Instance().GetString(nTextID);
}

std::string TableText(int nTextID, const std::string& szRowText) {
    // An entry that exists but is empty also falls back to the row's text.
    std::string szText = nTextID != 0 ? Tr(nTextID) : std::string();
    return szText.empty() ? szRowText : szText;
}
