#include <gmock/gmock.h>

#include "core/game_config.h"
#include "engine/base/preferences.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "journeys/setting_out.h"
#include "presentation/audio_mgr.h"
#include "ui/settings/settings_window.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace {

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

}  // namespace
