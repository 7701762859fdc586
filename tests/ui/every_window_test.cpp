/*
 * Runs one test for each pair of a window and a language. AllCases gathers the pairs while
 * GoogleTest registers the tests, NameOf turns each pair into a name, and the test body then takes
 * its pair through GetParam. The body opens the window by way of its WindowSample, checks it,
 * closes it and looks at the state the game is left in. A window belongs to the run as soon as its
 * layout lists it and it can be constructed, so nothing here names the windows to try.
 */
#include "data/language_mgr.h"
#include "engine/base/enum_names.h"
#include "support/game/window_checks.h"
#include "ui/masks.h"
#include "ui/ui_mgr.h"

namespace {

using enum eUIWnd;

/// Escape closes every window but these. On the gun windows it asks the set piece to let go.
constexpr eUIWnd kDeafToEscape[] = {UI_Common_BG,
                                    UI_Game_Input_MainCharacter,
                                    UI_Game_Input_Turret,
                                    UI_Game_Input_DaBa,
                                    UI_Game_TrackPosition,
                                    UI_Game_Territory,
                                    UI_Game_BoxingStart,
                                    UI_Game_ToolInformation,
                                    UI_Game_TimeCount,
                                    UI_Game_FlyMaterialToBag,
                                    UI_Game_NewGuide_FirstOwnShortcut,
                                    UI_Game_NewGuide_FirstUIInputHome,
                                    UI_Game_GoOutTeamate,
                                    UI_Game_Boxing,
                                    UI_Game_BuildingSaleEarn,
                                    UI_Game_Sleep,
                                    UI_Game_RobResult,
                                    UI_Game_TipsImportant,
                                    UI_Game_FlowInformation,
                                    UI_Game_ScreenEffect,
                                    UI_Game_Dead,
                                    UI_Game_Defeat,
                                    UI_Game_GM,
                                    UI_Game_GM_Material,
                                    UI_Game_GM_ChangeBagMaterial,
                                    UI_Game_TipsSaveClose,
                                    UI_Game_Tipscomment,
                                    UI_Game_Video,
                                    UI_Common_ScreenFader,
                                    UI_Common_SaveTips,
                                    UI_Common_End_NoSave,
                                    UI_Common_End_NoSaveExit,
                                    UI_Game_Block,
                                    UI_Common_NetLoading,
                                    UI_Game_Tips,
                                    UI_Common_GetChallege,
                                    UI_Common_GetChallegeText,
                                    UI_Common_Dialog,
                                    UI_Common_Loading,
                                    UI_Lan_Main,
                                    UI_Lan_Room,
                                    UI_Lan_RoomList,
                                    UI_Lan_RoomListSteam,
                                    UI_Lan_Loading,
                                    UI_Lan_Input,
                                    UI_Lan_Chat,
                                    UI_Lan_Dead};

struct Case {
    eUIWnd eWnd;
    LanguageEnum eLanguage;
};

// GoogleTest calls this before any fixture exists, so the Game here is a local one, which lives
// through the loops and is gone when the list is returned. Each window that can be constructed
// adds three cases: eight such windows make 24 tests.
std::vector<Case> AllCases() {
    Game game;
    std::vector<Case> listCase;
    for (const eUILayout eLayout :
         {eUILayout::GameLayout, eUILayout::LanLayout, eUILayout::CommonLayout, eUILayout::LoadingLayout}) {
        for (const auto& descriptor : CUIDefine::WindowsOf(eLayout)) {
            // A window that can't be constructed is left out without a failure and has no test
            // under its name.
            if (!ConstructWindow(descriptor.eWnd)) continue;
            for (const LanguageEnum eLanguage :
                 {LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional, LanguageEnum::English})
                listCase.push_back({descriptor.eWnd, eLanguage});
        }
    }
    return listCase;
}

// The result is both the end of the test's name and the name of its screenshot. GoogleTest refuses
// two equal names in a suite, so a window may turn up only once across the four layouts.
std::string NameOf(const Case& tried) {
    // Simplified Chinese is the fallback: a fourth language added to AllCases would also get "_cn"
    // and clash with it until it has a suffix here.
    const char* szLanguage = tried.eLanguage == LanguageEnum::English              ? "_en"
                             : tried.eLanguage == LanguageEnum::ChineseTraditional ? "_hk"
                                                                                   : "_cn";
    return std::string(engine::EnumName(tried.eWnd)) + szLanguage;
}

class EveryWindow : public GameTest, public testing::WithParamInterface<Case> {};

TEST_P(EveryWindow, OpensWholeAnswersEscapeAndLeavesNothingBehind) {
    const eUIWnd eWnd = GetParam().eWnd;
    // The language comes first, so that the arrival home and the opening of the window both run
    // with it already chosen.
    CLanguageMgr::Instance().ChangeLanguage(GetParam().eLanguage);
    game.ArriveHome();

    WindowSample::Open(game, eWnd);
    game.Pass(0.5f);
    // A failed ASSERT ends the body, so a window that didn't open is neither photographed nor sent
    // Escape.
    ASSERT_TRUE(IsWndVisible(eWnd)) << "a window that needs a record needs a WindowSample";
    game.Screenshot("windows/" + NameOf(GetParam()));
    ExpectSoundInterface();

    if (std::ranges::count(kDeafToEscape, eWnd) == 0) {
        game.Press(engine::Key::Escape);
        game.StepUntil([&] { return !IsWndVisible(eWnd); }, 2);
    }
    // Runs for windows that Escape has closed as well as for the deaf ones, so both kinds reach
    // the last checks by the same call.
    HideWnd(eWnd);
    game.Step(2);
    // A window may stop the game while it is open, as UI_Game_Information does by bringing the
    // scale to 0, but once it is hidden the scale must be 1 again.
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_TRUE(Events::Vote(eMSG::Vote_NotBlockInput));
}

INSTANTIATE_TEST_SUITE_P(, EveryWindow, testing::ValuesIn(AllCases()),
                         [](const auto& each) { return NameOf(each.param); });

}  // namespace
