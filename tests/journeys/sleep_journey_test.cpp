#include <gmock/gmock.h>

#include <fmt/format.h>

#include "combat/entity.h"
#include "combat/properties/life_part.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "journeys/setting_out.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/sleep_window.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

// Ahe's table row: mood added for each half hour asleep, and what the clock takes from mood and hunger meanwhile.
constexpr int kMindBySleep = 8000;
constexpr int kMindDecay = 1200;
constexpr int kHungerDecayAsleep = 400;

IClockSystem& Clock() {
    return *Systems().clockSystem;
}

int DisplaySeconds() {
    return Clock().GetGameTimeDisplay().seconds();
}

/// Ahe at home at ten at night, downcast and a little hungry.
/// Ahe at home once Grandmother's letter is read, by night.
class SleepJourney : public SettingOutJourney {
protected:
    SleepJourney() : SettingOutJourney(sKept{"after_the_workbench"}) {
        Clock().AddGameTime(Clock().GetNextDayGameTimeSeconds() + 16 * kSecondsPerHour);
        life().ReduceCurMind(life().GetCurMind() - kStartMind);
        life().ReduceCurHungry(life().GetCurHungry() - kStartHunger);
    }

    CLifePart& life() const { return *hero->lifePart; }
    /// Up to Grandmother's bed behind the house door, and in.
    void GoToBed() {
        WalkWithKeys(game, hero->GetNode(), kBed, {.fReach = 0.3f});
        game.Pass(0.3f);
        game.Click("Joystick_Operate");
        game.Step(3);
    }

    /// At the house door, which the house stops her in.
    static constexpr engine::Vec2 kBed{20, 17.2f};

    static constexpr int kStartMind = 10000;
    static constexpr int kStartHunger = 100000;
};

TEST_F(SleepJourney, SleepsUntilMorningAndWakesInBetterSpirits) {
    ASSERT_EQ(DisplaySeconds() % kSecondsPerDay, 22 * kSecondsPerHour);
    const int nDay = DisplaySeconds() / kSecondsPerDay;
    GoToBed();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Sleep));
    game.Pass(0.5f);
    game.Screenshot("journeys/sleep_window");
    EXPECT_TRUE(game.Sees("心情 10/200"));
    constexpr int kHalfHoursAsleep = 15;
    // What the window promises is what the night gives, the clock's toll on mood taken off.
    EXPECT_TRUE(
        game.Sees(fmt::format("一觉睡到天亮，醒来心情+{}", kHalfHoursAsleep * (kMindBySleep - kMindDecay) / 1000)));

    game.Click("UI_Game_Sleep/Bt_Confirm");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 1);
    const float fBlack = game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Sleep); }, 4);
    EXPECT_NEAR(fBlack, 2, 0.2f);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 6);

    // He wakes half a minute before six, and the next tick of the clock brings the morning.
    EXPECT_EQ(DisplaySeconds(), (nDay + 1) * kSecondsPerDay + 6 * kSecondsPerHour - 30);
    EXPECT_EQ(life().GetCurMind(), kStartMind + kHalfHoursAsleep * (kMindBySleep - kMindDecay));
    EXPECT_EQ(life().GetCurHungry(), kStartHunger - kHalfHoursAsleep * kHungerDecayAsleep);
    game.Pass(1.5f);
    EXPECT_EQ(Clock().IsCurDayOrNight(), eClockDayAndNight::Day);
    // A newcomer woke with no word: the morning says what the night gave.
    EXPECT_TRUE(
        game.Sees(fmt::format("天亮了。睡了一夜，心情+{}", kHalfHoursAsleep * (kMindBySleep - kMindDecay) / 1000)));
    game.Screenshot("journeys/sleep_morning");
}

// Put to bed with F and the window's button clicked, she gets up at dawn with a word over her head, as she does after
// a nap in the hay, and not before the dark has gone.
TEST_F(SleepJourney, WakingAtDawnSheSaysSo) {
    constexpr std::string_view kWokeUp = "一觉到天亮，浑身都是劲儿！";
    WalkWithKeys(game, hero->GetNode(), kBed, {.fReach = 0.3f});
    game.Pass(0.3f);
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Sleep); }, 2);
    game.Click("UI_Game_Sleep/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Sleep); }, 4);
    EXPECT_FALSE(game.Sees(kWokeUp)) << "said in the dark";
    game.StepUntil([&] { return game.Sees(kWokeUp); }, 8);
    EXPECT_TRUE(game.Sees(kWokeUp));
    EXPECT_EQ(Clock().IsCurDayOrNight(), eClockDayAndNight::Day);
    game.Screenshot("journeys/sleep_woke_at_dawn");
}

TEST_F(SleepJourney, TheMorningAfterASleepIsKeptByASaveOfItsOwn) {
    const int nDay = DisplaySeconds() / kSecondsPerDay;
    GoToBed();
    const CEventLog saves({eMSG::GameWorldSave_Finish});
    game.Click("UI_Game_Sleep/Bt_Confirm");
    game.StepUntil([&] { return !saves.listEvent.empty(); }, 10);
    EXPECT_EQ(Clock().IsCurDayOrNight(), eClockDayAndNight::Day) << "saved once the morning has come";
    const int nMind = life().GetCurMind();

    // Quit without a word, and come back: the morning is there, and so is the mood that the night gave.
    game.Restart();
    game.ArriveHome();
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    EXPECT_EQ(Clock().IsCurDayOrNight(), eClockDayAndNight::Day);
    EXPECT_EQ(DisplaySeconds() / kSecondsPerDay, nDay + 1);
    EXPECT_GE(life().GetCurMind(), nMind - kMindDecay);
}

TEST_F(SleepJourney, TheMoodOfferedIsNoMoreThanTheRoomLeft) {
    life().AddCurMind(114000 - life().GetCurMind());
    GoToBed();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Sleep));
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("+86")) << "114 of 200 leaves room for 86";
    EXPECT_FALSE(game.Sees("+120")) << "fifteen half hours would give 120 with room for it";
}

TEST_F(SleepJourney, StayingUpChangesNothing) {
    const int nBefore = DisplaySeconds();
    ShowWnd(eUIWnd::UI_Game_Sleep);
    game.Pass(0.5f);
    game.Click("UI_Game_Sleep/Bt_Cancel");
    game.Step(3);

    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Sleep));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Common_ScreenFader));
    EXPECT_LT(DisplaySeconds() - nBefore, 60);
    EXPECT_EQ(life().GetCurMind(), kStartMind);
}

// In English the bed's button names the sleep in the words of the line above it.
TEST_F(SleepJourney, InEnglishTheButtonSaysWhatTheLineOffers) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    GoToBed();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Sleep));
    game.Pass(0.5f);
    game.Screenshot("journeys/sleep_window_en");
    EXPECT_TRUE(game.Sees("Sleep until morning and wake with mood +"));
    const auto* pButton = game.Shown("UI_Game_Sleep/Bt_Confirm").Find<engine::Text>("Label");
    EXPECT_EQ(ShownWords(*pButton), "Sleep until morning");
    EXPECT_FALSE(pButton->Overflows());
}

TEST_F(SleepJourney, TheBedWaitsForTheNight) {
    Clock().AddGameTime(Clock().GetNextDayGameTimeSeconds() + 4 * kSecondsPerHour);  // ten in the morning
    ASSERT_EQ(Clock().IsCurDayOrNight(), eClockDayAndNight::Day);
    GoToBed();
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Sleep));
    EXPECT_TRUE(game.Sees("天还亮着，晚上再来睡吧"));
}

// Gone to bed at a quarter past ten, or a few seconds before half past, in every mood from low to nearly full: the
// morning's word is the figure that the window gave.
TEST_F(SleepJourney, TheMoodPromisedIsTheMoodTheMorningGives) {
    struct sCase {
        int nMood;
        int nSecondsPastTen;
    };
    for (const auto [nMood, nSecondsPastTen] : {sCase{10000, 900}, sCase{150000, 1785}, sCase{196500, 900}}) {
        SCOPED_TRACE(fmt::format("mood {} at {} s past ten", nMood, nSecondsPastTen));
        const int nToTen = (kSecondsPerDay + 22 * kSecondsPerHour - DisplaySeconds() % kSecondsPerDay) % kSecondsPerDay;
        Clock().AddGameTime(nToTen + nSecondsPastTen);
        life().AddCurMind(nMood - life().GetCurMind());
        life().ReduceCurMind(life().GetCurMind() - nMood);
        ShowWnd(eUIWnd::UI_Game_Sleep);
        game.Pass(0.5f);
        const std::string szPromise =
            game.Shown("UI_Game_Sleep/Widget_OpenEffect/Lb_Content").Get<engine::Text>()->GetText();
        const std::string szGain = szPromise.substr(szPromise.rfind('+') + 1);
        const CEventLog saves({eMSG::GameWorldSave_Finish});
        game.Click("UI_Game_Sleep/Bt_Confirm");
        game.StepUntil([&] { return !saves.listEvent.empty(); }, 12);
        EXPECT_TRUE(game.Sees("天亮了。睡了一夜，心情+" + szGain)) << szPromise;
        game.Pass(4);
    }
}

TEST(SleepLength, EndsHalfAMinuteBeforeMorningAndNeverRunsTheClockBack) {
    EXPECT_EQ(CUI_Game_Sleep::SleepSeconds(8 * kSecondsPerHour), 8 * kSecondsPerHour - 30);
    EXPECT_EQ(CUI_Game_Sleep::SleepSeconds(30), 0);
    EXPECT_EQ(CUI_Game_Sleep::SleepSeconds(10), 0);
}

TEST(SleepLength, CountsTheGapsOfTheClockThatItPassesThrough) {
    constexpr int kTen = 22 * kSecondsPerHour;
    EXPECT_EQ(CUI_Game_Sleep::HalfHoursAsleep(kTen, 8 * kSecondsPerHour - 30), 15);
    EXPECT_EQ(CUI_Game_Sleep::HalfHoursAsleep(kTen + 1785, 8 * kSecondsPerHour - 1815), 15)
        << "from a quarter of a minute before half past ten to half a minute before six";
    EXPECT_EQ(CUI_Game_Sleep::HalfHoursAsleep(kTen + 10, 0), 0);
}

}  // namespace
