#include <gmock/gmock.h>

#include <string>

#include "data/language_mgr.h"
#include "support/game/game_test.h"
#include "support/game/window_checks.h"
#include "ui/common_dialog.h"
#include "ui/ui_mgr.h"

namespace {

/// The story's longest lines: Ahe's first thoughts at home, what she says of eating, Aunt Gui's welcome and her word
/// of the quarry, the Sergeant's thanks and the last words in town.
constexpr int kLongLines[] = {30200, 30600, 30914, 31200, 31510, 31711};

struct Case {
    LanguageEnum eLanguage;
    int nReplyID;
};

std::vector<Case> AllCases() {
    std::vector<Case> listCase;
    for (const LanguageEnum eLanguage :
         {LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional, LanguageEnum::English})
        for (const int nReplyID : kLongLines) listCase.push_back({eLanguage, nReplyID});
    return listCase;
}

std::string NameOf(const Case& tried) {
    const char* szLanguage = tried.eLanguage == LanguageEnum::English              ? "en"
                             : tried.eLanguage == LanguageEnum::ChineseTraditional ? "hk"
                                                                                   : "cn";
    return std::to_string(tried.nReplyID) + "_" + szLanguage;
}

class StoryLines : public GameTest, public testing::WithParamInterface<Case> {};

TEST_P(StoryLines, FitTheDialogueInEachLanguage) {
    CLanguageMgr::Instance().ChangeLanguage(GetParam().eLanguage);
    game.ArriveHome();
    ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = GetParam().nReplyID});
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); });
    game.Pass(0.5f);
    // A tap shows the whole line at once.
    game.Click("BG_Back");
    game.Pass(0.5f);
    ExpectSoundInterface();
    game.Screenshot("story/line_" + NameOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(, StoryLines, testing::ValuesIn(AllCases()),
                         [](const auto& each) { return NameOf(each.param); });

// A newcomer was told to press Use where the bag's button for food reads Eat: what Ahe says of eating names the button
// by its own label, in every language.
class StoryLine : public GameTest {};

TEST_F(StoryLine, WhatSheSaysOfEatingNamesTheFoodButtonByItsLabel) {
    constexpr int kTextSheEats = 30600;
    constexpr int kTextEatButton = 20201;
    for (const LanguageEnum eLanguage :
         {LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional, LanguageEnum::English}) {
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        const std::string szButton = Tr(kTextEatButton);
        ASSERT_FALSE(szButton.empty());
        EXPECT_NE(Tr(kTextSheEats).find(szButton), std::string::npos) << Tr(kTextSheEats);
    }
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

}  // namespace
