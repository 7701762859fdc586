/*
 * Opens the phone's and the desktop's settings windows, works them by click, drag and dropdown,
 * and then looks for the effect outside the window: in the preferences, the audio mixer, the
 * screen mode, the clipboard or the save. One fixture plays the whole game from home, so that it
 * can restart and see what was kept. The other builds on the dialog fixture, whose lists of tips
 * told and scenes left for are compared in full. Windows are given half a second after being shown
 * before anything in them is touched.
 */
#include "core/game_config.h"
#include "data/language_mgr.h"
#include "dialog_test.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/preferences.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/dropdown.h"
#include "engine/platform/desktop.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "presentation/audio_mgr.h"
#include "save/db_server.h"
#include "ui/masks.h"
#include "ui/settings/settings_window.h"

namespace {

using testing::ElementsAre;
using testing::FloatNear;

constexpr eUIWnd kPhone = eUIWnd::UI_Game_Setting;
constexpr eUIWnd kDesktop = eUIWnd::UI_Game_Setting_Steam;

class Settings : public DialogTest {
protected:
    // Looks the node up afresh at each call, so a test need not hold on to nodes while windows
    // change.
    engine::Node& Part(std::string_view szPath) { return game.Shown(szPath); }
    bool IsClickable(std::string_view szPath) { return Part(szPath).Get<engine::Control>()->IsInteractable(); }
};

/// The whole game, with its own tips and travels.
class SettingsAtHome : public GameTest {
protected:
    SettingsAtHome() { game.ArriveHome(); }
    void Open() {
        ShowWnd(kPhone);
        game.Pass(0.5f);
    }
    bool IsClickable(std::string_view szPath) { return game.Shown(szPath).Get<engine::Control>()->IsInteractable(); }
};

TEST_F(SettingsAtHome, VolumeAndDifficultyChosenByHandAreThereAfterARestart) {
    Open();
    EXPECT_EQ(engine::Time::Scale(), 0);
    // The button of the choice in force takes no click. The same sign is read again after the
    // restart, when Bt_Easy is the one that is locked.
    EXPECT_FALSE(IsClickable("Bt_Normal")) << "a fresh game plays at normal";

    // The knob travels a rail of 252 units, which the screen shows at one pixel each.
    engine::Vec2 vThreeTenths = game.PositionOf(game.Shown("Panel_Audio_Music/Slider_Audio/Rail"));
    // The position of the rail is its middle, which stands for a volume of 0.5. Going 0.2 * 252 =
    // 50.4 pixels to the left of it leads to 0.3.
    vThreeTenths.x -= 0.2f * 252;
    game.Drag(game.Shown("Panel_Audio_Music/Slider_Audio/Knob"), vThreeTenths);
    game.Click("Bt_Easy");
    game.Pass(0.5f);
    // A new difficulty is not taken at once: a question comes up first, and only its Bt_Yes
    // settles the choice.
    EXPECT_TRUE(game.Sees(Tr(4928)));
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Pass(0.5f);
    game.Click("UI_Game_Setting/Bt_Close");
    game.Step(2);
    EXPECT_EQ(engine::Time::Scale(), 1);

    // The drag is only roughly exact, hence the wide tolerance of 0.05. What was really stored is
    // kept in fChosen, and after the restart the slider is held to that value within 1e-6, so the
    // check of what was kept is much stricter than the check of the drag.
    const float fChosen = CAudioMgr::GetVolumeFromPlayerPref(AudioMixerChannel::Music);
    EXPECT_THAT(fChosen, FloatNear(0.3f, 0.05f));
    game.Restart();
    game.ArriveHome();
    Open();
    EXPECT_THAT(game.Shown("Panel_Audio_Music/Slider_Audio").Get<engine::Slider>()->GetValue(),
                FloatNear(fChosen, 1e-6f));
    // The slider alone could be right while the sound is not. The mixer works in decibels, so the
    // stored volume goes through the same conversion before the two are compared.
    EXPECT_THAT(engine::AudioMixer::Shared().Decibels("Music"),
                FloatNear(CAudioMgr::VolumeToMixerVolume(fChosen), 1e-4f));
    EXPECT_EQ(engine::Preferences::Shared().GetInt(DPlayerPrefs::GAME_DIFFICULTY),
              CSettingsWindowBase::kDifficultyEasy);
    EXPECT_FALSE(IsClickable("Bt_Easy"));
    EXPECT_TRUE(IsClickable("Bt_Normal"));
    EXPECT_TRUE(IsClickable("Bt_Difficul"));
    // Of the row's toggles, the stored choice is the one that is on.
    for (const auto& [szChoice, bOn] : {std::pair{"Bt_Easy", true}, {"Bt_Normal", false}, {"Bt_Difficul", false}})
        EXPECT_EQ(game.Shown(szChoice).Get<engine::Toggle>()->IsOn(), bOn) << szChoice;
}

TEST_F(Settings, AChannelThatIsOffHidesItsVolumeAndOffersToComeOnAgain) {
    ShowWnd(kPhone);
    game.Pass(0.5f);
    const auto isOn = [this](std::string_view szPath) { return Part(szPath).Get<engine::Toggle>()->IsOn(); };
    EXPECT_TRUE(isOn("Panel_Audio_Music/Bt_OpenToggle"));
    game.Click("Panel_Audio_Music/Bt_CloseToggle");
    // The state is read from the audio manager as well as from the window, so a toggle that only
    // changed its looks would fail here.
    EXPECT_FALSE(CAudioMgr::GetToggle(AudioMixerChannel::Music));
    EXPECT_FALSE(game.IsShown("Panel_Audio_Music/Slider_Audio"));
    // The toggle that is on cannot be clicked, so the way back leads only through Bt_OpenToggle,
    // which the end of the test uses.
    EXPECT_FALSE(IsClickable("Panel_Audio_Music/Bt_CloseToggle"));
    EXPECT_FALSE(isOn("Panel_Audio_Music/Bt_OpenToggle")) << "the row's group lets one be on";
    EXPECT_TRUE(isOn("Panel_Audio_Sound/Bt_OpenToggle")) << "and each row is a group of its own";
    EXPECT_TRUE(game.IsShown("Panel_Audio_Sound/Slider_Audio")) << "the channels are apart";

    game.Click("Panel_Audio_Music/Bt_OpenToggle");
    EXPECT_TRUE(CAudioMgr::GetToggle(AudioMixerChannel::Music));
    EXPECT_TRUE(game.IsShown("Panel_Audio_Music/Slider_Audio"));
}

TEST_F(Settings, TheChatGroupIsCopiedAndThePoliciesOpenInTheBrowser) {
    ShowWnd(kPhone);
    game.Pass(0.5f);
    EXPECT_FALSE(game.IsShown("Panel_JoinGroup")) << "the desktop host offers no support pages";
    game.Click("Bt_CopyQQ");
    EXPECT_EQ(engine::Desktop::Clipboard(), "638104275");
    // ElementsAre compares the whole list: exactly one tip of normal urgency, and no second one
    // from elsewhere.
    EXPECT_THAT(Tips().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Normal, Tr(4922)}));

    game.Click("Bt_Yinsi");
    game.Click("Bt_ErtongXieyi");
    // The addresses stand in the order in which they were opened, so this list follows the order
    // of the two clicks above.
    EXPECT_THAT(engine::Desktop::Opened(), ElementsAre("https://www.kelpridge.com/shelter/privacy.html",
                                                       "https://www.kelpridge.com/shelter/children.html"));
}

TEST_F(Settings, DeletingForgetsEveryPreferenceAndTheSaveAndLeavesForTheLaunchScene) {
    // Each round needs a save and preferences of its own, because the round before has deleted
    // them. The phone's window comes last, since it leaves the network mask locked, which is
    // checked after the loop.
    for (const eUIWnd eWnd : {kDesktop, kPhone}) {
        SCOPED_TRACE(static_cast<int>(eWnd));
        // The list grows with each departure. Left uncleared, the second round would find "launch"
        // twice and fail.
        Scenes().listWay.clear();
        bool bSaved = false;
        CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
        // The save ends some frames after it was asked for. The callback holds bSaved by
        // reference, so the wait has to end inside this round, and it ends only if the save
        // succeeded.
        game.StepUntil([&] { return bSaved; });
        // Puts a preference there that has nothing to do with the window, so that its absence
        // later shows that the deletion reaches beyond the settings themselves.
        engine::Preferences::Shared().SetInt("SAVE_AUTO_HOME", 0);
        ShowWnd(eWnd);
        game.Pass(0.5f);

        game.Click("Bt_Delete");
        EXPECT_TRUE(CDBServer::IsDBExist()) << "nothing goes before the yes";
        SayYes();

        EXPECT_FALSE(CDBServer::IsDBExist());
        EXPECT_FALSE(engine::Preferences::Shared().Has("SAVE_AUTO_HOME"));
        EXPECT_FALSE(engine::Preferences::Shared().Has(DPlayerPrefs::GAME_DIFFICULTY));
        EXPECT_THAT(Scenes().listWay, ElementsAre("launch"));
        // The test hides the window itself, then gives the pause two frames to end before the next
        // round shows another window.
        HideWnd(eWnd);
        game.Step(2);
        EXPECT_FALSE(IsPaused());
    }
    // Only the phone's window holds the network mask until the world is left.
    EXPECT_TRUE(FindWnd<CUI_Common_NetLoading>()->IsLocked());
}

TEST_F(Settings, LoggingOutLetsTheGameRunAndLeavesForTheLaunchScene) {
    ShowWnd(kPhone);
    game.Pass(0.5f);
    game.Click("Bt_Logout");
    game.Step(2);
    EXPECT_FALSE(IsPaused());
    EXPECT_THAT(Scenes().listWay, ElementsAre("launch"));
}

TEST_F(Settings, TheDesktopOffersTheLargestModesFirstAndSwitchesToFullScreen) {
    ShowWnd(kDesktop);
    game.Pass(0.5f);
    auto& resolutions = *Part("Dp_SetResolution").Get<engine::Dropdown>();
    EXPECT_THAT(resolutions.Options(), ElementsAre("1920 * 1080", "1600 * 900", "1280 * 720", "1024 * 768"));
    // Index 0 is the first option and so the largest mode, 1920 * 1080.
    EXPECT_EQ(resolutions.GetValue(), 0);
    EXPECT_FALSE(resolutions.IsInteractable()) << "in a window";
    EXPECT_FALSE(IsClickable("Bt_WindowMode"));
    EXPECT_TRUE(game.IsShown("TranslateText_Window"));

    game.Click("Bt_FullScreenMode");
    EXPECT_TRUE(engine::Screen::IsFullScreen());
    EXPECT_TRUE(resolutions.IsInteractable());
    EXPECT_TRUE(game.IsShown("TranslateText_FullScreen"));
    // Counting from 0, index 2 is "1280 * 720", hence the width of 1280 on the next line.
    resolutions.SetValue(2);
    EXPECT_EQ(engine::Screen::CurrentMode().width, 1280);
    game.Step(2);

    game.Click("Bt_WindowMode");
    EXPECT_FALSE(engine::Screen::IsFullScreen());
    // The 1280 chosen for the full screen does not carry over: back in a window the width is 1920
    // again.
    EXPECT_EQ(engine::Screen::CurrentMode().width, 1920);
}

TEST_F(Settings, TheLanguageChoiceShowsTheLanguageThatTheGameSpeaks) {
    // The language changes before the window is shown, so the dropdown has to read the current
    // language when it opens and cannot rest on a default.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    ShowWnd(kDesktop);
    game.Pass(0.5f);
    // The dropdown's index is compared with the enum's number directly, so the options have to
    // stand in the order of LanguageEnum. A language put in the middle of one has to go to the
    // same place in the other.
    EXPECT_EQ(Part("Dp_SetLanguage").Get<engine::Dropdown>()->GetValue(), static_cast<int>(LanguageEnum::English));
    EXPECT_TRUE(game.Sees("English"));
}

TEST_F(Settings, TheDesktopShowsWhereTheSaveIsAndAsksBeforeQuitting) {
    CGameSystem::Instance().SaveToDB(nullptr, false);
    // No callback was given to this save, so the test waits for the save to exist before it opens
    // the window that shows its path.
    game.StepUntil(&CDBServer::IsDBExist);
    ShowWnd(kDesktop);
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees(CDBServer::GetDBFilePath()));
    game.Click("Bt_DBPath");
    // An ASSERT, because the next line reads element 0, which an empty list does not have.
    ASSERT_EQ(engine::Desktop::Opened().size(), 1);
    EXPECT_TRUE(engine::Desktop::Opened()[0].starts_with("file://"));
    const auto* pLanguages = Part("Dp_SetLanguage").Get<engine::Dropdown>();
    EXPECT_THAT(pLanguages->Options(), ElementsAre("简体中文", "繁體中文", "English"));
    EXPECT_EQ(pLanguages->GetValue(), static_cast<int>(CLanguageMgr::Instance().GetCurrentLanguage()));

    game.Click("Bt_Exit");
    // The click alone must not quit. The request to the engine comes only after the question has
    // been answered with yes.
    EXPECT_FALSE(engine::Engine::IsQuitRequested());
    SayYes();
    EXPECT_TRUE(engine::Engine::IsQuitRequested());
}

}  // namespace
