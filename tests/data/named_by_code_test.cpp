#include <fstream>
#include <regex>

#include "data/language_mgr.h"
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
        for (auto it = std::sregex_iterator(szText.begin(), szText.end(), pattern); it != std::sregex_iterator(); ++it)
            listFound.emplace_back((*it)[1].str(), path.filename().string());
    }
    return listFound;
}

using NamedByCode = GameTest;

TEST_F(NamedByCode, EveryTextThatTheCodeNamesIsThereInEachLanguage) {
    const auto listText = NamedInTheSources(std::regex(R"(constexpr int kText\w* = (\d+);)"));
    EXPECT_GT(listText.size(), 100u);
    for (const LanguageEnum eLanguage :
         {LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional, LanguageEnum::English}) {
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        ASSERT_EQ(CLanguageMgr::Instance().GetCurrentLanguage(), eLanguage);
        for (const auto& [szID, szFile] : listText)
            EXPECT_FALSE(Tr(std::stoi(szID)).empty())
                << szFile << " names the text " << szID << " in language " << static_cast<int>(eLanguage);
    }
}

TEST_F(NamedByCode, EverySoundThatTheCodeNamesIsPacked) {
    const auto listSound = NamedInTheSources(std::regex(R"re("(\w+\.(?:mp3|wav))")re"));
    EXPECT_GT(listSound.size(), 10u);
    for (const auto& [szSound, szFile] : listSound)
        EXPECT_TRUE(engine::HasAsset(szSound)) << szFile << " names the sound " << szSound;
}

}  // namespace
