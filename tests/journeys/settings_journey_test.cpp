#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>

#include "buildings/building_system.h"
#include "combat/entity.h"
#include "combat/talents/talent_system.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/preferences.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/platform/desktop.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "journeys/setting_out.h"
#include "online/account_mgr.h"
#include "presentation/audio_mgr.h"
#include "save/db_server.h"
#include "support/game/bag.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/settings/settings_window.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"
#include "world/clock/clock_system.h"

namespace {

constexpr int kStaminaTalent = 1300;

/// Ahe at home on her first day, with the settings a gear away in the corner.
class SettingsJourney : public SettingOutJourney {
protected:
    SettingsJourney() { game.ResizeScreen(1280, 720); }

    bool IsOn(std::string_view szChoice) { return game.Shown(szChoice).Get<engine::Toggle>()->IsOn(); }
};

// Each row of the settings is one choice among several: pressing easy switches normal off, and the music's off its
// on, while the sound's row keeps its own choice.
TEST_F(SettingsJourney, EachRowOfTheSettingsKeepsOneChoice) {
    game.Click("Bt_SteamSetting");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
    game.Pass(0.5f);
    EXPECT_TRUE(IsOn("Bt_Normal")) << "a fresh game plays at normal";
    EXPECT_FALSE(IsOn("Bt_Easy"));
    game.Screenshot("journeys/settings_1_normal");

    game.Click("Bt_Easy");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    EXPECT_TRUE(IsOn("Bt_Easy"));
    EXPECT_FALSE(IsOn("Bt_Normal")) << "the row's group lets one be on";
    EXPECT_EQ(engine::Preferences::Shared().GetInt(DPlayerPrefs::GAME_DIFFICULTY),
              CSettingsWindowBase::kDifficultyEasy);

    // The chosen one stays chosen when pressed again.
    game.Click("Bt_Easy");
    game.Pass(0.5f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    EXPECT_TRUE(IsOn("Bt_Easy"));

    game.Click("Panel_Audio_Music/Bt_CloseToggle");
    game.Pass(0.5f);
    EXPECT_FALSE(CAudioMgr::GetToggle(AudioMixerChannel::Music));
    EXPECT_FALSE(IsOn("Panel_Audio_Music/Bt_OpenToggle"));
    EXPECT_TRUE(IsOn("Panel_Audio_Sound/Bt_OpenToggle"));
    game.Screenshot("journeys/settings_2_easy_and_no_music");

    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
}

/// The words on the screen that hold a Chinese character.
std::vector<std::string> ChineseOnTheScreen(const Game& game) {
    // The common ideographs are three bytes in UTF-8, from E4 B8 80 to E9 BF BF.
    const auto inChinese = [](std::string_view szWords) {
        return std::ranges::any_of(szWords, [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0xE4 && byte <= 0xE9;
        });
    };
    std::vector<std::string> listChinese;
    for (const std::string& szText : game.Texts())
        if (inChinese(szText)) listChinese.push_back(szText);
    return listChinese;
}

// A newcomer who picked English in the settings still read the day, the task and the tips in Chinese until the game
// started again: every word on the play screen changes with the language at once, and the next tip comes in it too.
TEST_F(SettingsJourney, EveryWordOnThePlayScreenChangesWithTheLanguageAtOnce) {
    game.Pass(1);
    ASSERT_TRUE(game.Sees("第1天"));
    PickTheLanguageInTheSettings(game, "English");
    game.Step(2);
    game.Screenshot("journeys/settings_3_in_english");
    EXPECT_THAT(ChineseOnTheScreen(game), testing::IsEmpty());
    EXPECT_TRUE(game.Sees("Day 1"));
}

// A player who turned the game to English in the settings with the morning's rent on its card in the corner read it
// in Chinese when she opened it: the card says it in the language chosen since it came.
TEST_F(SettingsJourney, TheRentsCardSaysItInTheLanguageChosenSinceItCame) {
    IBuildingSystem& buildings = *Systems().buildingSystem;
    IClockSystem& clock = *Systems().clockSystem;
    buildings.BindBuilding(buildings.CreateBuilding(kGuestRoom), kHome, 1);
    clock.AddGameTime(clock.GetNextDayGameTimeSeconds() - 20 * kGameSecondsPerTick);
    for (int i = 0; i < 21; ++i) clock.AddGameTime(kGameSecondsPerTick);
    game.Pass(2.5f);
    ASSERT_TRUE(game.Sees("房租")) << "the rent's card";

    PickTheLanguageInTheSettings(game, "English");
    game.Pass(0.5f);
    game.Click(game.Labelled("Rent"));
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    game.Pass(0.5f);
    game.Screenshot("journeys/settings_the_rents_card_in_english");
    EXPECT_THAT(ChineseOnTheScreen(game), testing::IsEmpty());
    game.Click("UI_Game_TipsWnd/Bt_No");
}

// A newcomer playing in English read the names of the buildings, what they are for and where their wood and stone are
// found in Chinese: the build window at the bench's plot says them all in English.
TEST_F(SettingsJourney, InEnglishTheBuildWindowNamesWhatItBuildsAndWhatThatTakesInEnglish) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    WalkTo({17.8f, 11.9f});
    // The signpost's button that she passed by the gate may still be going as the plot's comes up.
    game.StepUntil([&] { return OnTheUseButton(game) == "Building_1/Plot"; }, 2);
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Build); }, 3);
    game.Pass(0.5f);
    game.Screenshot("journeys/settings_4_build_window_in_english");
    EXPECT_THAT(ChineseOnTheScreen(game), testing::IsEmpty());
    EXPECT_TRUE(game.Sees("Workbench"));
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Build); }, 3);

    // And her own window names her as her plate does, and the talents that her books have raised in English too.
    for (const int nTalentID : {kFleetTalent, kTalentHealth, kStaminaTalent})
        Systems().talentSystem->UpgradeToLevel(hero->nCustomID, nTalentID, 1);
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); }, 3);
    game.Pass(0.5f);
    game.Screenshot("journeys/settings_5_her_window_in_english");
    EXPECT_EQ(game.Shown("UI_Game_Character/Lb_Name").Get<engine::Text>()->GetText(), "Ahe");
    EXPECT_THAT(ChineseOnTheScreen(game), testing::IsEmpty());
    for (const char* szTalent : {"Stride", "Toughness", "Stamina"}) EXPECT_TRUE(game.Sees(szTalent)) << szTalent;
    // "Max health" was squeezed smaller than the names of the rows above it.
    const auto sizeOfName = [&](const char* szRow) {
        return game.Shown(fmt::format("UI_Game_Character/{}/Lb_Name", szRow)).Get<engine::Text>()->DrawnFontSize();
    };
    for (const char* szRow : {"Mind", "Attack", "HP"}) EXPECT_EQ(sizeOfName(szRow), sizeOfName("Hungry")) << szRow;
}

/// Ahe at home with the workbench and the campfire up, playing in English.
class InEnglishAtHome : public SettingOutJourney {
protected:
    InEnglishAtHome() : SettingOutJourney(sKept{"after_the_roast"}) {
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.Step(2);
    }

    /// Saves what is seen once the window has settled, and expects no Chinese in it.
    void ReadsInEnglish(const std::string& szShot) {
        game.Pass(0.5f);
        game.Screenshot(szShot);
        EXPECT_THAT(ChineseOnTheScreen(game), testing::IsEmpty()) << szShot;
    }
    void OpenTheCardOf(int nSceneID) {
        for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points())
            if (pPin->nSceneID == nSceneID && pPin->GetNode().IsActiveInHierarchy()) game.Click(pPin->GetNode());
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation); }, 3);
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation)) << nSceneID;
    }
};

// A newcomer playing in English read what each thing is in Chinese: on the card of a map that she was given, on the
// card of a thing in her bag, at the workbench, and in what a place holds on its card on the world map.
TEST_F(InEnglishAtHome, WhatEachThingIsAndWhereItIsFoundReadInEnglish) {
    Give(kQuarryMap);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsImportant); }, 3);
    game.Pass(1);
    ReadsInEnglish("journeys/settings_6_the_quarry_map_in_english");
    EXPECT_TRUE(game.Sees("Shows the way to the old quarry."));
    game.Click("Panel_Map/Card/Bt_Close");
    game.StepUntil([&] { return !game.IsShown("Panel_Map/Card/Bt_Close"); }, 3);
    ASSERT_FALSE(game.IsShown("Panel_Map/Card/Bt_Close"));

    Give(kStoneAxe);
    OpenInTheBag(game, hero->nCustomID, "Tab_Gear", kStoneAxe);
    ReadsInEnglish("journeys/settings_7_an_axe_in_the_bag_in_english");
    EXPECT_TRUE(game.Sees("In the bag it lets you fell trees."));
    EXPECT_TRUE(game.Sees("Make it at the workbench"));
    CloseTheBag(game);

    // North of the bench, turned to it.
    for (const engine::Vec2& v2Leg : {engine::Vec2{20, 12.0f}, {20, 14.4f}, {18.8f, 14.4f}, {18.8f, 14.15f}})
        WalkRoundWithKeys(game, hero->GetNode(), v2Leg, {.fReach = 0.2f});
    game.Pass(0.5f);
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Make); }, 3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Make));
    ReadsInEnglish("journeys/settings_8_the_workbench_in_english");
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Make); }, 3);

    // Back round the bench's east end to the signpost inside the gate.
    for (const engine::Vec2& v2Leg : {engine::Vec2{20, 14.4f}, {20, 12.0f}, {17.2f, 10.6f}})
        WalkRoundWithKeys(game, hero->GetNode(), v2Leg, {.fReach = 0.2f});
    WalkTo({17.2f, 9.9f}, 0.15f);
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMap); }, 3);
    OpenTheCardOf(kQuarry);
    ReadsInEnglish("journeys/settings_9_the_quarry_in_english");
    EXPECT_TRUE(game.Sees("Iron vein"));
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation); }, 3);
    OpenTheCardOf(kForest);
    ReadsInEnglish("journeys/settings_10_the_forest_in_english");
    EXPECT_TRUE(game.Sees("Found here"));
    EXPECT_TRUE(game.Sees("Bring an axe to fell it."));
    // And the great deed that the place holds.
    game.Click("UI_Game_GoOutMapInformation/Bt_Event");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_SceneEvent); }, 3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_SceneEvent));
    ReadsInEnglish("journeys/settings_11_the_forests_deed_in_english");
    EXPECT_TRUE(game.Sees("Defeat Old Tusk deep in Pinewind Forest."));
}

/// Where a player keeps the game's saves and settings, below the folder that she told the game at its start, and what
/// the settings' save row is to show of the save's path there.
struct sDataFolder {
    const char* szName;
    std::string szBelow;
    /// Whether the whole path fits the row; else it keeps its end, the save's own folder and file.
    bool bWhole;
};

void PrintTo(const sDataFolder& folder, std::ostream* pOut) {
    *pOut << folder.szName;
}

/// That player at home, playing at 1280 x 720, whose save lies in that folder.
class TheSaveRow : public testing::TestWithParam<sDataFolder> {
protected:
    TheSaveRow() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }

    Game game{1, GetParam().szBelow};
};

/// Screen pixels of the smallest words of the play screen at 1280 x 720, in any language.
constexpr float kSmallestWords = 14;

bool LieOnEachOther(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) &&
           std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

// The settings showed the end of a long path behind an ellipsis, on one line, where the player was to read where her
// save is. The path is shown whole, on two lines where it needs them and smaller where it must, but never smaller than
// the play screen's smallest words; only a path too long for all that keeps its end, and the row still lies clear of
// the buttons below it. The button beside the path still opens the save's folder.
TEST_P(TheSaveRow, ShowsTheSavesWholePathWithinTheRowInEachLanguage) {
    const std::string szSave = CDBServer::GetDBFilePath();
    const std::string szSaveFolder = fmt::format("/db_{}/", CAccountMgr::Instance().GetUserID());
    // A folder given with a separator at its end is the same folder: the path never doubles a separator, neither as
    // it is shown nor where the game writes.
    std::string szFolder = GetParam().szBelow;
    if (szFolder.ends_with('/')) szFolder.pop_back();
    ASSERT_THAT(szSave, testing::EndsWith(szFolder + szSaveFolder + "GameWorld.db"));
    EXPECT_EQ(szSave.find("//"), std::string::npos) << szSave;
    CGameSystem::Instance().SaveToDB(nullptr, false);
    game.StepUntil(&CDBServer::IsDBExist);
    EXPECT_TRUE(std::filesystem::is_regular_file(szSave)) << szSave;
    const std::tuple<LanguageEnum, const char*, const char*> languages[] = {
        {LanguageEnum::English, "Save file", "en"}, {LanguageEnum::ChineseSimplified, "存档位置", "cn"}};
    for (const auto& [eLanguage, szLabel, szShot] : languages) {
        SCOPED_TRACE(szShot);
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        game.Step(2);
        game.Click("Bt_SteamSetting");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
        game.Pass(0.5f);
        game.Screenshot(fmt::format("journeys/settings_12_the_save_row_{}_{}", GetParam().szName, szShot));
        EXPECT_TRUE(game.Sees(szLabel)) << szLabel;

        const engine::Text& path = *game.Shown("Lb_DBPath").Get<engine::Text>();
        const std::string& szShown = path.GetText();
        if (GetParam().bWhole) {
            EXPECT_EQ(szShown, szSave);
            EXPECT_TRUE(game.Sees(szSave));
        } else {
            ASSERT_TRUE(szShown.starts_with("\u2026/")) << szShown;
            EXPECT_TRUE(szSave.ends_with(szShown.substr(std::string_view("\u2026").size()))) << szShown;
            EXPECT_THAT(szShown, testing::EndsWith(szSaveFolder + "GameWorld.db"));
        }
        EXPECT_FALSE(path.Overflows()) << szShown;
        EXPECT_GE(path.DrawnFontSize() * engine::Screen::Size().y / 1080, kSmallestWords - 0.01f) << szShown;
        const engine::Rect row = game.Shown("Bt_DBPath").GetRect().WorldRect();
        for (const char* szBelow : {"Bt_Delete", "Bt_Exit"})
            EXPECT_FALSE(LieOnEachOther(row, game.Shown(szBelow).GetRect().WorldRect())) << szBelow;

        game.Click("Bt_DBPath");
        ASSERT_FALSE(engine::Desktop::Opened().empty());
        EXPECT_THAT(engine::Desktop::Opened().back(), testing::EndsWith(szSaveFolder)) << "the folder, as ever";
        EXPECT_EQ(engine::Desktop::Opened().back().find("//", std::string_view("file://").size()), std::string::npos);
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
    }
}

/// A folder name of 82 letters, as long as a long one can well be.
const std::string kLongName = "a folder named for the long winter that we spent by the river and the spring after";

INSTANTIATE_TEST_SUITE_P(
    DataFolders, TheSaveRow,
    testing::Values(sDataFolder{"short", "Shelter", true},
                    sDataFolder{"given_with_a_separator_at_its_end", "Shelter/", true},
                    sDataFolder{"deep",
                                "Documents/Games that I play/Shelter on the old laptop/its saves and settings since "
                                "the first winter",
                                true},
                    sDataFolder{"too_long_for_the_row", fmt::format("{0}/{0}/{0}/{0}/{0}", kLongName), false}),
    [](const testing::TestParamInfo<sDataFolder>& info) { return std::string(info.param.szName); });

}  // namespace
