/*
 * Checks how texts are loaded, filled in and passed on when the language changes. The Language
 * fixture points the authoring folder at a temporary project, so that each test can write small
 * language files and then read them through Tr, through a subscribed handler or through a label. A
 * file written after its language was loaded needs a Reload or a change of language to be seen.
 * PackedLanguage leaves the folder alone and reads the game's own texts.
 */
#include "data/language_mgr.h"
#include "data/text_source.h"
#include "data/translate_text.h"
#include "engine/base/preferences.h"
#include "support/game/game_test.h"

namespace {

struct Listener : engine::Object, ILanguageChangeHandler {
    // Reads text 1 during the call itself, so what is heard also proves that the new texts are in
    // place before the handlers are told.
    void OnLanguageChange(LanguageEnum) override { heard.push_back(Tr(1)); }

    std::vector<std::string> heard;
};

class Language : public GameTest {
protected:
    Language() {
        engine::Settings::Shared().Override(kAuthoringFolderSetting, project_.Path().string());
        // The id with a leading space still reads as 1, and the later entry replaces the earlier
        // one, so text 1 is 木头.
        Write("cn.xml", R"(<string id="1">旧</string><string id=" 1">木头</string>)");
        Write("en.xml", R"(<string id="1">Wood</string>)");
    }

    void Write(const std::string& szFile, const std::string& szEntries) {
        project_.Write(std::filesystem::path(kAuthoringLanguageFolder) / szFile,
                       "<content>\n" + szEntries + "\n</content>");
    }

private:
    TempFolder project_;
};

TEST_F(Language, FillsPlaceholdersOrGivesNothing) {
    Write("cn.xml", R"(<string id="0">zero</string><string id="1">&lt;P> x&lt;P></string>
                       <string id="2">{{{1}{0}}}</string><string id="3">{x}</string><string id="4">a}</string>)");

    // Each <P> turns into the next numbered placeholder, giving {0} x{1}. The argument {1} is put
    // in as plain text and not filled in again.
    EXPECT_EQ(Tr(1, "{1}", 3), "{1} x3");
    EXPECT_EQ(Tr(1), "{0} x{1}");
    // Doubled braces stand for one literal brace, and the placeholders may come in any order: {1}
    // gives 1.5 and {0} gives a.
    EXPECT_EQ(Tr(2, 'a', 1.5f), "{1.5a}");
    EXPECT_EQ(Tr(0), "");
    EXPECT_EQ(Tr(0, 1), "zero");
    // In turn: an argument too few, a placeholder that is no number, a lone closing brace and an
    // id without an entry.
    for (const int nID : {1, 3, 4, 99}) EXPECT_EQ(Tr(nID, "one"), "") << nID;
}

TEST_F(Language, TellsEachLivingHandlerOnceAfterAChange) {
    auto& language = CLanguageMgr::Instance();
    Listener listener, unsubscribed;
    auto pGone = engine::MakeOwned<Listener>();
    for (Listener* pHandler : {&listener, &listener, &unsubscribed, pGone.Get()}) language.SubHandler(pHandler);
    language.UnsubHandler(&unsubscribed);
    // Destroyed while still subscribed, so the change below has to pass it over.
    pGone.Reset();
    int nCalls = 0;

    EXPECT_FALSE(language.ChangeLanguage(LanguageEnum::ChineseSimplified, [&] { ++nCalls; }));
    EXPECT_EQ(Tr(1), "木头");
    // A number outside the enumeration ends up as English, as the Wood heard below shows.
    EXPECT_TRUE(language.ChangeLanguage(static_cast<LanguageEnum>(7), [&] { ++nCalls; }));
    Write("en.xml", R"(<string id="1">Timber</string>)");
    language.Reload();

    EXPECT_THAT(listener.heard, testing::ElementsAre("Wood", "Timber"));
    EXPECT_TRUE(unsubscribed.heard.empty());
    // Neither the refused change to the current language nor Reload runs the callback.
    EXPECT_EQ(nCalls, 1);
}

TEST_F(Language, StopsLoadingAtADamagedEntryAndKeepsTheEarlierOnes) {
    Write("hk.xml", R"(<string id="1">木頭</string>stray words<string id="2">石頭</string>)");

    EXPECT_THROW(CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseTraditional), std::runtime_error);

    EXPECT_EQ(Tr(1), "木頭");
    EXPECT_EQ(Tr(2), "");
}

TEST_F(Language, PassesOverCommentsAndProcessingInstructions) {
    Write("hk.xml", R"(<!-- the yard --><string id="1">木<!-- soft -->頭</string><?check wood?>
                       <string id="2"><?mark?>石頭</string>)");

    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseTraditional);

    EXPECT_EQ(Tr(1), "木頭");
    EXPECT_EQ(Tr(2), "石頭");
}

TEST_F(Language, ReadsATextNestedFarDeeperThanTheStackCouldFollow) {
    // A reader that called itself once per level would run out of stack at this depth. The c after
    // the closing tags shows that the text goes on at the outer level.
    constexpr int nDepth = 50'000;
    std::string szEntry = R"(<string id="1">a)";
    for (int nLevel = 0; nLevel < nDepth; ++nLevel) szEntry += "<b>";
    szEntry += "b";
    for (int nLevel = 0; nLevel < nDepth; ++nLevel) szEntry += "</b>";
    Write("en.xml", szEntry + R"(c</string><string id="2">d</string>)");

    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);

    EXPECT_EQ(Tr(1), "abc");
    EXPECT_EQ(Tr(2), "d");
}

TEST_F(Language, IsFollowedByLabelsWhileTheyAreEnabled) {
    Write("en.xml", R"(<string id="1">&lt;CR>Wood</string>)");
    const auto Label = [](const char* szFields) {
        return Spawn(fmt::format("{{size: [200, 40], CTranslateText: {{{}}}}}", szFields)).Get<CTranslateText>();
    };
    auto* pDark = Label("m_nTranslateID: 1, blackPanelBG: true");
    auto* pHidden = Label("m_nTranslateID: 1");
    auto* pFixed = Label("m_nTranslateID: 1, m_bActiveTranslate: false, text: own");
    // An inactive label misses the change and keeps its old text until it is enabled again, when
    // it catches up.
    pHidden->GetNode().SetActive(false);

    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);

    EXPECT_EQ(pDark->GetText(), "<color=#FF7FA0>Wood");
    EXPECT_EQ(pFixed->GetText(), "own");
    EXPECT_EQ(pHidden->GetText(), "木头");
    pHidden->GetNode().SetActive(true);
    EXPECT_EQ(pHidden->GetText(), "<color=#A50000>Wood");
}

using PackedLanguage = GameTest;

TEST_F(PackedLanguage, IsRestoredAtTheNextStart) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);

    game.Restart();

    EXPECT_EQ(Tr(1021), "Melee weapons");
}

}  // namespace
