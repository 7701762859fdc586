#include <gmock/gmock.h>

#include "combat/entity.h"
#include "combat/talents/talent_system.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/preferences.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/platform/desktop.h"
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

/// A player who keeps the game's saves and settings deep in her documents, as she told the game at its start, playing
/// at 1280 x 720.
class SettingsOfADeepDataFolder : public testing::Test {
protected:
    SettingsOfADeepDataFolder() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }

    // Far longer than the row, whatever name the test's own folder has drawn.
    Game game{1, "Documents/Games that I play/Shelter on the old laptop/its saves and settings since the first winter"};
};

// The settings said "Save folder" beside the path of the save file, which ran out of its row. The row names what it
// shows, and a path too long for it keeps its end, the save's own folder and file, on one line at the row's size; the
// button beside it still opens the folder.
TEST_F(SettingsOfADeepDataFolder, TheSaveRowShowsTheEndOfTheSavesPathWithinItsRowInEachLanguage) {
    const std::string szSave = CDBServer::GetDBFilePath();
    const std::string szSaveFolder = fmt::format("/db_{}/", CAccountMgr::Instance().GetUserID());
    ASSERT_THAT(szSave, testing::EndsWith("since the first winter" + szSaveFolder + "GameWorld.db"));
    const std::tuple<LanguageEnum, const char*, const char*> languages[] = {
        {LanguageEnum::English, "Save file", "en"}, {LanguageEnum::ChineseSimplified, "存档位置", "cn"}};
    for (const auto& [eLanguage, szLabel, szShot] : languages) {
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        game.Step(2);
        game.Click("Bt_SteamSetting");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
        game.Pass(0.5f);
        game.Screenshot(fmt::format("journeys/settings_12_a_deep_save_folder_{}", szShot));
        EXPECT_TRUE(game.Sees(szLabel)) << szLabel;

        const engine::Text& path = *game.Shown("Lb_DBPath").Get<engine::Text>();
        const std::string& szShown = path.GetText();
        ASSERT_TRUE(szShown.starts_with("\u2026/")) << szShown;
        EXPECT_TRUE(szSave.ends_with(szShown.substr(std::string_view("\u2026").size()))) << szShown;
        EXPECT_THAT(szShown, testing::EndsWith(szSaveFolder + "GameWorld.db"));
        EXPECT_EQ(path.LineCount(), 1) << szShown;
        EXPECT_FALSE(path.Overflows()) << szShown;
        EXPECT_EQ(path.DrawnFontSize(), path.FontSize()) << "read at the row's own size";

        game.Click("Bt_DBPath");
        ASSERT_FALSE(engine::Desktop::Opened().empty());
        EXPECT_THAT(engine::Desktop::Opened().back(), testing::EndsWith(szSaveFolder)) << "the folder, as ever";
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
    }
}

}  // namespace
