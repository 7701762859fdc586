/*
 * Plays timelines described in data and checks what their tracks do to the nodes of one small
 * stage. The fixture spawns a model, clones it and works on the clone, whose director adds to a
 * string of notices when it starts and stops. A made-up Dial component with its own mixer shows
 * how overlapping clips blend and how the old value comes back. Tests then move time on and read
 * positions, readings and visibility.
 */
#include "engine/timeline/director.h"

#include "engine/audio/audio_source.h"
#include "engine/timeline/tracks.h"
#include "support/engine_test.h"
#include "support/tone.h"

namespace engine {
namespace {

// The default differs from zero and from both clips' values, so a restored reading cannot be
// mistaken for a mixed one.
struct Dial : Component {
    float reading = 7;
};

struct DialSetting {
    static void Describe(Schema<DialSetting>& schema) { schema.Field("reading", &DialSetting::reading); }
    float reading = 0;
};

// Takes the reading at construction, so it must be built before the first Mix overwrites it. Mix
// starts from zero rather than from the old reading: at 1.5 s both clips weigh a half, which gives
// 10 * 0.5 + 20 * 0.5 = 15.
struct DialMixer {
    explicit DialMixer(const Dial& dial) : before(dial.reading) {}
    void Mix(Dial& dial, std::span<const Weighted<DialSetting>> inputs) const {
        dial.reading = 0;
        for (const auto& [setting, weight] : inputs) dial.reading += setting.reading * weight;
    }
    void Restore(Dial& dial) const { dial.reading = before; }
    float before;
};

struct DialTrack : MixedTrack<Dial, DialSetting, DialMixer> {};

class Timelines : public EngineTest {
protected:
    Timelines() {
        // Must come before Spawn, whose data names both classes.
        Registry::Shared().Add<Dial, DialTrack>();
        // A clone, so that the tracks must find the clone's own nodes.
        Node& model = Spawn(R"(
            Director:
              tracks:
                - {class: AnimationTrack, keys: {Hero: {x: {0: 0, 4: 8}, ease: linear}}}
                - {class: ActivationTrack, target: Fire, clips: [{start: 1, end: 2}]}
                - {class: SignalTrack, signals: {3: [Director.Pause], 3.001: [{show: Bell}]}}
                - class: DialTrack
                  target: Hero
                  clips: [{end: 2, fadeOut: 1, reading: 10}, {start: 1, end: 3, fadeIn: 1, reading: 20}]
            children:
              Hero: {at: [1, 0], Dial: {}}
              Fire: {}
              Bell: {active: false})");
        stage = &model.Clone();
        model.DestroyNow();
        director = stage->Get<Director>();
        director->onPlayed.Add([this] { notices += "played "; });
        director->onStopped.Add([this] { notices += "stopped "; });
    }

    float HeroX() const { return stage->Find("Hero")->LocalPosition().x; }
    float Reading() const { return stage->Find<Dial>("Hero")->reading; }
    bool IsShown(std::string_view name) const { return stage->Find(name)->IsActiveSelf(); }

    Node* stage;
    Director* director;
    std::string notices;
};

TEST_F(Timelines, PlayTheirTracksWaitAtAPausingSignalAndRestoreEverythingAtTheEnd) {
    EXPECT_EQ(director->Duration(), 4);
    director->Play();
    Pass(0.5f);
    EXPECT_FALSE(IsShown("Fire"));

    Pass(1);
    // The keys are added to the place where Hero stood: 1 + 1.5 s * 2 per second = 4.
    EXPECT_NEAR(HeroX(), 4, 1e-3);
    EXPECT_NEAR(Reading(), 15, 1e-3);
    EXPECT_TRUE(IsShown("Fire"));

    // The pause at 3 s holds, and keeps back the Bell signal due only a thousandth of a second
    // later.
    Pass(5);
    EXPECT_NEAR(director->PlayTime(), 3, 0.02);
    EXPECT_FALSE(IsShown("Bell"));

    director->Resume();
    Pass(1.1f);
    EXPECT_EQ(notices, "played stopped ");
    // What a signal did outlasts the end, while the tracks put back what they changed.
    EXPECT_TRUE(IsShown("Bell"));
    EXPECT_TRUE(IsShown("Fire"));
    EXPECT_EQ(HeroX(), 1);
    EXPECT_EQ(Reading(), 7);
}

TEST_F(Timelines, ShowAGivenTimeWithoutPlayingOrSignalling) {
    // The time lies past both signals, yet neither is raised. Hero stands at 1 + 3.5 * 2 = 8.
    director->SetPlayTime(3.5f);
    director->Evaluate();
    Pass(1);
    EXPECT_EQ(HeroX(), 8);
    EXPECT_FALSE(IsShown("Bell"));
    EXPECT_EQ(notices, "");
}

TEST_F(Timelines, KeepASoundInStepAcrossAPause) {
    ProvideTone("hum.mp3", 4);
    const Node& radio = Spawn(R"(
        AudioSource: {}
        Director: {playOnStart: true, tracks: [{class: AudioTrack, target: ., clips: [{start: 1, end: 3, sound: hum.mp3}]}]})");
    const AudioSource& source = *radio.Get<AudioSource>();
    Pass(0.9f);
    EXPECT_FALSE(source.IsPlaying());

    Pass(0.6f);
    radio.Get<Director>()->Pause();
    Pass(1);
    EXPECT_FALSE(source.IsPlaying());
    radio.Get<Director>()->Resume();
    Pass(0.5f);
    // The director is at 2 s and the clip began at 1 s, so the sound is 1 s in; the second spent
    // paused does not count.
    EXPECT_NEAR(source.PlayPosition(), 1, 0.05f);
    Pass(1.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Timelines, RunInAPausedGameOnlyWhenUnscaled) {
    Time::SetScale(0);
    director->Play();
    Pass(1);
    EXPECT_EQ(director->PlayTime(), 0);

    director->unscaled = true;
    Pass(1);
    EXPECT_NEAR(director->PlayTime(), 1, 1e-3);
}

TEST_F(Timelines, ReportAStopWhenHiddenButNotWhenDestroyed) {
    director->Play();
    Pass(1);
    stage->SetActive(false);
    EXPECT_EQ(HeroX(), 1);

    stage->SetActive(true);
    director->Play();
    Pass(1);
    // Leaves stage and director dangling, so only the notices can be read after this.
    stage->DestroyNow();
    EXPECT_EQ(notices, "played stopped played ");
}

}  // namespace
}  // namespace engine
