/*
 * Plays the video window over a game with known volumes and compares two things: the level the
 * mixer holds now and the volume kept in the preferences. While the clip runs the music is silent
 * in the mixer only, and both agree again once the window has closed itself.
 */
#include "dialog_test.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/enum_names.h"
#include "engine/base/preferences.h"
#include "presentation/audio_mgr.h"

namespace {

using testing::FloatEq;

constexpr eUIWnd kVideo = eUIWnd::UI_Game_Video;

class VideoWindow : public DialogTest {
protected:
    VideoWindow() {
        // The two volumes differ, so that a channel restored with the other one's value would be
        // noticed.
        CAudioMgr::SetVolume(AudioMixerChannel::Music, 0.6f, true);
        CAudioMgr::SetVolume(AudioMixerChannel::Sound, 0.3f, true);
    }
    static float Stored(AudioMixerChannel eChannel) { return CAudioMgr::GetVolumeFromPlayerPref(eChannel); }
    static float Heard(AudioMixerChannel eChannel) {
        // The mixer knows its channels by name, and those names are the enum's own.
        return engine::AudioMixer::Shared().Decibels(engine::EnumName(eChannel));
    }
};

TEST_F(VideoWindow, TheClipPlaysInSilenceAndTheVolumesComeBackWhenItEnds) {
    ShowWnd(kVideo);
    game.Pass(1);
    EXPECT_TRUE(IsPaused());
    EXPECT_THAT(Heard(AudioMixerChannel::Music), FloatEq(CAudioMgr::VolumeToMixerVolume(0)));
    EXPECT_THAT(Heard(AudioMixerChannel::Sound), FloatEq(CAudioMgr::VolumeToMixerVolume(0.3f))) << "sounds go on";
    EXPECT_THAT(Stored(AudioMixerChannel::Music), FloatEq(0.6f)) << "the silence is never stored";

    game.Press(engine::Key::Escape);
    EXPECT_TRUE(IsWndVisible(kVideo)) << "the clip cannot be skipped";
    game.StepUntil([] { return !IsWndVisible(kVideo); }, 12);
    EXPECT_THAT(Heard(AudioMixerChannel::Music), FloatEq(CAudioMgr::VolumeToMixerVolume(0.6f)));
    EXPECT_THAT(Stored(AudioMixerChannel::Music), FloatEq(0.6f));
    EXPECT_THAT(Stored(AudioMixerChannel::Sound), FloatEq(0.3f));
    game.Step(2);
    EXPECT_FALSE(IsPaused());
}

TEST_F(VideoWindow, QuittingDuringTheClipKeepsThePlayersMusicVolume) {
    ShowWnd(kVideo);
    game.Pass(1);
    // The game ends in mid-clip, before the window could put the volume back. That the stored
    // value is still 0.6 shows that it never depended on the window closing.
    game.Restart();
    EXPECT_THAT(Stored(AudioMixerChannel::Music), FloatEq(0.6f));
}

}  // namespace
