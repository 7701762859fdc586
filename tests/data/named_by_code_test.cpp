/*
 * Looks for texts and sounds that are named somewhere but do not exist. Two tests search the
 * game's source files with a regular expression and look up each name found, as a text in three
 * languages or as a packed asset. The third gathers the texts that table rows carry along with an
 * id and compares them with the language files. Each test first demands a minimum number of finds,
 * because a search that finds nothing would otherwise pass.
 */
#include <algorithm>
#include <fstream>
#include <regex>

#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/equipment_config.h"
#include "data/tables/material_config.h"
#include "data/tables/scene_config.h"
#include "engine/assets/asset.h"
#include "support/game/game_test.h"

namespace {

using namespace testing;

/// Every match of the pattern's first group in the game's sources, with the file that has it.
std::vector<std::pair<std::string, std::string>> NamedInTheSources(const std::regex& pattern) {
    std::vector<std::pair<std::string, std::string>> listFound;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SHELTER_SOURCE_FOLDER)) {
        const auto& path = entry.path();
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        std::ifstream file(path);
        const std::string szText{std::istreambuf_iterator<char>(file), {}};
        // The iterator points into szText and the pattern, so both must outlive the loop, and the
        // matched group is copied out as a string.
        for (auto it = std::sregex_iterator(szText.begin(), szText.end(), pattern); it != std::sregex_iterator(); ++it)
            listFound.emplace_back((*it)[1].str(), path.filename().string());
    }
    return listFound;
}

using NamedByCode = GameTest;

TEST_F(NamedByCode, EveryTextThatTheCodeNamesIsThereInEachLanguage) {
    // A line such as constexpr int kTextYes = 12; yields 12. A constant written in another form,
    // for instance as a sum, is not found.
    const auto listText = NamedInTheSources(std::regex(R"(constexpr int kText\w* = (\d+);)"));
    EXPECT_GT(listText.size(), 100u);
    for (const LanguageEnum eLanguage :
         {LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional, LanguageEnum::English}) {
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        // Stops the test here, as the lookups below would otherwise judge the wrong language.
        ASSERT_EQ(CLanguageMgr::Instance().GetCurrentLanguage(), eLanguage);
        for (const auto& [szID, szFile] : listText)
            EXPECT_FALSE(Tr(std::stoi(szID)).empty())
                << szFile << " names the text " << szID << " in language " << static_cast<int>(eLanguage);
    }
}

TEST_F(NamedByCode, EverySoundThatTheCodeNamesIsPacked) {
    // The pattern itself contains a bracket followed by a quote, which would end a plain raw
    // string, hence the re delimiter. Names with a folder in front do not match.
    const auto listSound = NamedInTheSources(std::regex(R"re("(\w+\.(?:mp3|wav))")re"));
    EXPECT_GT(listSound.size(), 10u);
    for (const auto& [szSound, szFile] : listSound)
        EXPECT_TRUE(engine::HasAsset(szSound)) << szFile << " names the sound " << szSound;
}

/// The texts of table rows that give their text an id: the go buttons of the places, the buttons that mend a thing and
/// the lines that tell what a piece of gear does.
std::vector<std::pair<int, std::string>> RowTexts() {
    std::vector<std::pair<int, std::string>> list;
    for (const auto& pScene : Table<sSceneConfig::Loader>().GetAllConfig())
        list.emplace_back(pScene->nStringBtnText, pScene->szStringBtnText);
    for (const auto& pItem : Table<sMaterialConfig::Loader>().GetAllConfig()) {
        list.emplace_back(pItem->nStringRepairBt, pItem->szStringRepairBt);
        // Gear comes out of the material table as pointers to the base type, and the cast picks it
        // out.
        if (const auto* pGear = dynamic_cast<const sEquipmentConfig*>(pItem.get()))
            list.emplace_back(pGear->nStringPropDesc, pGear->szStringPropDesc);
    }
    std::erase_if(list, [](const auto& text) { return text.second.empty(); });
    return list;
}

TEST_F(NamedByCode, EveryRowTextWithAnIdIsThereInEachLanguageAndReadsSoInIt) {
    const auto listText = RowTexts();
    EXPECT_GT(listText.size(), 60u);
    for (const auto& [nID, szRowText] : listText) {
        EXPECT_NE(nID, 0) << szRowText << " has no text id of its own";
        // Has to run before the language is changed below, while the game is still in simplified
        // Chinese.
        EXPECT_EQ(TableText(nID, szRowText), szRowText) << "the row keeps the simplified Chinese text";
    }
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    for (const auto& [nID, szRowText] : listText) {
        const std::string szText = TableText(nID, szRowText);
        // The common Chinese characters begin with these bytes in UTF-8.
        EXPECT_FALSE(std::ranges::any_of(szText, [](unsigned char c) { return c >= 0xE4 && c <= 0xE9; }))
            << nID << " reads " << szText;
    }
    EXPECT_EQ(TableText(FindConfig<sSceneConfig>(150)->nStringBtnText, "进镇"), "Into town");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseTraditional);
    // Chinese bytes prove nothing in this language, so Tr is asked directly: it gives an empty
    // string for an id without a text.
    for (const auto& [nID, szRowText] : listText) EXPECT_FALSE(Tr(nID).empty()) << nID;
    EXPECT_EQ(TableText(0, "own"), "own") << "a row without an id keeps its own text";
}

}  // namespace
