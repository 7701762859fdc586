/*
 * Renders the mix into memory and measures it, so volume, pitch, distance and one-shots are judged
 * by the peaks and the frequency that come out. The fixture opens the loopback, Playing spawns a
 * source with a tone, and Listen steps the engine and reads a stretch of sound. Volume checks
 * compare two readings, which leaves the loudness of the tone itself out. The last two tests start
 * the engine anew and look at playing state and position instead.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "support/engine_test.h"
#include "support/tone.h"

namespace {

using namespace engine;
using namespace testing;

struct Heard {
    float left = 0, right = 0;  ///< The peaks.
    float hertz = 0;
};

class Audio : public EngineTest {
protected:
    Audio() { OpenAudioLoopback(); }

    static AudioSource& Playing(std::string_view yaml, float seconds = 1) {
        AudioSource& source = *Spawn(yaml).Get<AudioSource>();
        source.SetClip(Tone(seconds));
        source.Play();
        return source;
    }

    /// Lets changes settle, then listens for a tenth of a second.
    Heard Listen() {
        Step();
        RenderAudioLoopback(0.05f);
        const std::vector<float> mix = RenderAudioLoopback(0.1f);
        Heard heard;
        // Left and right samples alternate. Starting at 2 leaves a previous left sample to compare
        // with.
        for (std::size_t i = 2; i < mix.size(); i += 2) {
            heard.left = std::max(heard.left, mix[i]);
            heard.right = std::max(heard.right, mix[i + 1]);
            // Counts the upward zero crossings on the left, one for each cycle. In a tenth of a
            // second each stands for 10 Hz, so 88 of them read as 880.
            if (mix[i - 2] < 0 && mix[i] >= 0) heard.hertz += 10;
        }
        return heard;
    }
};

TEST_F(Audio, GoesThroughVolumeChannelAndMasterWhilePaused) {
    Time::SetScale(0);
    // Each Listen renders 0.15 seconds, more than this clip lasts, so it has to loop.
    AudioSource& music = Playing("AudioSource: {channel: Music, loop: true}", 0.1f);
    const float full = Listen().left;
    ASSERT_GT(full, 0.2f);

    music.volume = 0.5f;
    AudioMixer::Shared().SetDecibels("Sound", -80);
    EXPECT_NEAR(Listen().left / full, 0.5f, 0.01f);
    AudioMixer::Shared().SetDecibels("Music", -14);
    AudioMixer::Shared().SetDecibels("Master", -6);
    // The decibels add up to -20, a factor of 0.1, and the source's volume of 0.5 makes that 0.05.
    // Muting Sound above must not touch a source on Music.
    EXPECT_NEAR(Listen().left / full, 0.05f, 0.002f);
    AudioMixer::Shared().SetDecibels("Music", -80);
    EXPECT_EQ(Listen().left, 0);
}

TEST_F(Audio, ChangesItsPitchAndStandsStillAtZero) {
    AudioSource& source = Playing("AudioSource: {pitch: 2}");
    EXPECT_NEAR(Listen().hertz, 880, 15);

    source.pitch = 0;
    const float position = source.PlayPosition();
    EXPECT_EQ(Listen().left, 0);
    EXPECT_NEAR(source.PlayPosition(), position, 0.001f);
}

TEST_F(Audio, FadesWithDistanceInThePlaneAndComesFromItsSide) {
    // The listener is 10 away in z alone, so the source would be out of reach if z counted. In the
    // plane it is 1 away, then 6 at half the loudness, then 6 to the right, then 11, which is past
    // maxDistance.
    Spawn("{at: [10, 0, -10], AudioListener: {}}");
    Node& node = Playing("{at: [10, 1], AudioSource: {positional: true, maxDistance: 10}}").GetNode();
    const Heard near = Listen();

    node.SetPosition({10, 6, 0});
    EXPECT_NEAR(Listen().left / near.left, 0.5f, 0.01f);
    node.SetPosition({16, 0, 0});
    const Heard aside = Listen();
    EXPECT_GT(aside.right, 2 * aside.left);
    node.SetPosition({10, 11, 0});
    EXPECT_EQ(Listen().left, 0);
}

TEST_F(Audio, OverlapsOneShotsUntilTheyEndOrTheSourceIsHidden) {
    AudioSource& source = *Spawn("AudioSource: {volume: 0.5}").Get<AudioSource>();
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(Tone(0.15f));
    source.PlayOneShot(Tone(1));
    // This covers the first 0.15 seconds, with both tones sounding. The next Listen starts when
    // the short one has ended, which halves the peak.
    const float both = Listen().left;
    EXPECT_NEAR(Listen().left / both, 0.5f, 0.01f);
    source.GetNode().SetActive(false);
    EXPECT_EQ(Listen().left, 0);
}

TEST_F(Audio, PlaysWhetherOrNotThereIsASoundCard) {
    running.emplace(EngineOptions{.repeatable = false});
    const AudioSource& source = Playing("AudioSource: {volume: 0, loop: true}");
    Step();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Audio, KeepsTimeWithoutADevice) {
    Restart();
    AudioSource& once = Playing("AudioSource: {}");
    AudioSource& looping = Playing("AudioSource: {loop: true, pitch: 2}");
    once.SetPlayPosition(0.5f);
    EXPECT_NEAR(once.Clip()->Length(), 1, 0.001f);

    // From 0.5 the first source gets to 0.9 and then past its end at 1. The looping one covers 1.2
    // seconds of clip in 0.6 and wraps to 0.2.
    Pass(0.4f);
    EXPECT_TRUE(once.IsPlaying());
    Pass(0.2f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_NEAR(looping.PlayPosition(), 0.2f, 0.001f);
    EXPECT_THROW(AudioClip("not a sound"), std::runtime_error);
}

}  // namespace
