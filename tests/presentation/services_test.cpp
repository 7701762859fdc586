/*
 * Tests the services that game code shares: the time scale, audio, the game camera and the relay
 * of animation events. For time and camera size, callers hand in requests and the managers work
 * out one value from those in force, which shows after a frame or over some seconds; the tests
 * therefore step the game before they read a result. The audio and camera fixtures spawn or load
 * the presentation scene first, because the managers work on objects in it. The last group sends
 * events from an animator, or by direct call, through small trigger components.
 */
#include "engine/animation/animator.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/preferences.h"
#include "engine/render/camera.h"
#include "presentation/animation_triggers.h"
#include "presentation/audio_mgr.h"
#include "presentation/camera_mgr.h"
#include "presentation/time_scale_mgr.h"
#include "support/game/game_test.h"
#include "support/tone.h"

namespace {

using engine::Time;
using testing::ElementsAre;
using enum eTimeScaleReasonEnum;

// Writes what it hears as words in one string, so that a test checks both the order and the number
// of calls.
struct CPauseWatcher : engine::Object, ITimeScaleChangeCallback {
    void OnTimeScalePause() override { szHeard += "pause "; }
    void OnTimeScaleResume() override { szHeard += "resume "; }
    std::string szHeard;
};

class TimeScale : public GameTest {
protected:
    TimeScale() { manager.SubCallback(&watcher); }
    float ScaleAfterAFrame() {
        game.Step();
        return Time::Scale();
    }

    CTimeScaleMgr& manager = CTimeScaleMgr::Instance();
    CPauseWatcher watcher;
};

// A second add under the same ID returns false yet still counts as a hold: after one removal time
// stands still. Of the three removals that follow, the first lets go and the other two change
// nothing. The watcher hears one pause and one resume, however many holds there were.
TEST_F(TimeScale, StandsStillFromTheEndOfTheFrameUntilTheLastHolderLetsGo) {
    EXPECT_TRUE(manager.AddTimeScaleNode(CTimeScaleMgr::CONST_ID_OPEN_UI, OpenUI));
    EXPECT_FALSE(manager.AddTimeScaleNode(CTimeScaleMgr::CONST_ID_OPEN_UI, OpenUI));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(ScaleAfterAFrame(), 0);

    manager.RemoveTimeScaleNode(CTimeScaleMgr::CONST_ID_OPEN_UI);
    EXPECT_EQ(ScaleAfterAFrame(), 0);
    for (int i = 0; i < 3; ++i) manager.RemoveTimeScaleNode(CTimeScaleMgr::CONST_ID_OPEN_UI);
    EXPECT_EQ(ScaleAfterAFrame(), 1);
    EXPECT_EQ(watcher.szHeard, "pause resume ");
}

// The result is either 0 or 1. A scale of 0.3 set by hand and a request for 0.5 both end up as 1
// after the next frame. Requests without an ID of their own are numbered from 1001 on.
TEST_F(TimeScale, KnowsNoSlowMotionAndLetsRequestsExpire) {
    Time::SetScale(0.3f);
    EXPECT_EQ(manager.AddTimeScaleNode(KillEnemy, 0.5f), 1001u);
    EXPECT_EQ(ScaleAfterAFrame(), 1);

    // A request for 0 that lasts 0.5 seconds: still in force after 0.4, gone after 0.6. Its time
    // has to run while the game stands still, or it would never expire.
    EXPECT_EQ(manager.AddTimeScaleNode(PlayerDie, 0, 0.5f), 1002u);
    game.Pass(0.4f);
    EXPECT_EQ(Time::Scale(), 0);
    game.Pass(0.2f);
    EXPECT_EQ(Time::Scale(), 1);

    EXPECT_NEAR(CTimeScaleMgr::realDeltaTime(), engine::kFrameSeconds, 0.0001f);
}

TEST_F(TimeScale, IsHeldByTheLockAndByARequestForAsLongAsItsHolderLives) {
    // A Resume with nothing paused is not saved up: the Pause after it still stops the game.
    manager.Resume();
    manager.Pause();
    EXPECT_EQ(ScaleAfterAFrame(), 0);
    manager.Resume();
    {
        // Taking twice makes one hold, and the end of the block releases it, so the scale is back
        // to 1 without a call to let go.
        CPauseRequest request;
        request.Take(OpenUI);
        request.Take(OpenUI);
        EXPECT_EQ(ScaleAfterAFrame(), 0);
    }
    EXPECT_EQ(ScaleAfterAFrame(), 1);
}

class Audio : public GameTest {
protected:
    Audio() {
        for (const char* szKey : {"home.mp3", "forest.mp3", "boss.mp3", "click.mp3"}) ProvideTone(szKey, 10);
        Enter("home");
    }
    // Each scene gives its AudioMgr a clip named after the scene, so the music that plays tells
    // whose it is.
    void Enter(const std::string& szName) {
        ProvideYaml(szName + ".scene",
                    "children: {Presentation: {from: scene/presentation, children: "
                    "{AudioMgr/music: {AudioSource: {clip: " +
                        szName + ".mp3}}}}}");
        engine::Scenes::Load(szName);
        game.Step();
    }
    static CAudioMgr& Manager() { return *CAudioMgr::Instance(); }
    static engine::AudioSource& Music() { return *Manager().m_asMusic(); }
    static float MusicDecibels() { return engine::AudioMixer::Shared().Decibels("Music"); }
};

// Volume maps in a straight line from -80 to 0 decibels: 0.6 gives -80 + 0.6 * 80 = -32. While the
// channel is off the mixer stays at -80, but the new volume is kept and stored, and it is what
// comes back after the switch and after the restart.
TEST_F(Audio, KeepsAVolumeThatIsSetWhileSwitchedOffAcrossARestart) {
    EXPECT_EQ(MusicDecibels(), 0);
    CAudioMgr::SetToggle(AudioMixerChannel::Music, false);
    CAudioMgr::SetVolume(AudioMixerChannel::Music, 0.6f, true);
    EXPECT_EQ(MusicDecibels(), -80);
    CAudioMgr::SetToggle(AudioMixerChannel::Music, true);
    EXPECT_FLOAT_EQ(MusicDecibels(), -32);
    EXPECT_EQ(engine::Preferences::Shared().GetFloat("PlayerPrefs_MusicVolume"), 0.6f);

    game.Restart();
    Spawn("from: scene/audio_mgr");
    game.Step();
    EXPECT_FLOAT_EQ(MusicDecibels(), -32);
}

// The manager of the first scene lives on and takes over the music of the next. Loop 2 is still
// heard there; loop 1 was stopped, and neither the old music nor the single sound, both home.mp3,
// is left.
TEST_F(Audio, TakesOverTheMusicOfEachSceneWhileLoopsPlayOn) {
    const CAudioMgr* pFirst = &Manager();
    EXPECT_THAT(Music().PlayingKeys(), ElementsAre("home.mp3"));
    // A clip that cannot be found gives 0 and uses up no number: the next loop is 1.
    EXPECT_EQ(Manager().PlaySoundLoop("missing.mp3"), 0u);
    EXPECT_EQ(Manager().PlaySoundLoop("click.mp3"), 1u);
    EXPECT_EQ(Manager().PlaySoundLoop("boss.mp3"), 2u);
    Manager().PlaySoundNoraml("home.mp3");
    Manager().StopSoundLoop(1);

    Enter("forest");
    PlaySound2D("click.mp3");
    EXPECT_THAT(engine::Scenes::FindAll<CAudioMgr>(), ElementsAre(pFirst));
    std::vector<std::string> listHeard;
    for (const auto* pSource : engine::Scenes::FindAll<engine::AudioSource>()) {
        for (const std::string& szKey : pSource->PlayingKeys()) listHeard.push_back(szKey);
    }
    EXPECT_THAT(listHeard, ElementsAre("forest.mp3", "click.mp3", "boss.mp3"));
}

// While time stands still the old music fades to silence, yet it stays the clip that plays. The
// exchange waits for game time, and 1.5 seconds after time runs again the new clip is half way up.
TEST_F(Audio, FadesInRealTimeButChangesTheMusicOnlyWhileTheGameRuns) {
    Time::SetScale(0);
    game.Step();
    Manager().ChangeMusic("boss.mp3");
    game.Pass(3);
    EXPECT_EQ(Music().volume, 0);
    EXPECT_THAT(Music().PlayingKeys(), ElementsAre("home.mp3"));

    Time::SetScale(1);
    game.Pass(1.5f);
    EXPECT_THAT(Music().PlayingKeys(), ElementsAre("boss.mp3"));
    EXPECT_NEAR(Music().volume, 0.5f, 0.05f);

    Manager().PlayDefaultMusic();
    game.Pass(1.1f);
    EXPECT_THAT(Music().PlayingKeys(), ElementsAre("home.mp3"));
}

// The length of a fade is that of a full sweep from 0 to 1, wherever it starts. Muting for 0.4 of
// 0.5 seconds leaves about 0.2; the new fade of 2 seconds goes on from there and adds 0.5 in 1
// second, with no pull from the old one.
TEST_F(Audio, RunsOneFadeOnASourceAndRedirectsIt) {
    Manager().MuteMusic(0.5f);
    game.Pass(0.4f);
    const float fLowest = Music().volume;
    Manager().UnmuteMusic(2);
    game.Pass(1);
    EXPECT_NEAR(Music().volume, fLowest + 0.5f, 0.001f);
}

class GameCamera : public GameTest {
protected:
    float SizeAfter(float fSeconds) {
        game.Pass(fSeconds);
        return stage.Find<engine::Camera>("Camera")->size;
    }

    engine::Node& stage = Spawn("from: scene/presentation");
    CCameraMgr& manager = CCameraMgr::Instance();
};

// Within a reason the largest request counts, and the reasons are added up: 1.5 for Equipment and
// -0.5 for Dialog make +1, from 4 to 5. The size moves by 1 a second, hence 4.5 after half a
// second. An ID in use is refused for a new request.
TEST_F(GameCamera, ZoomsByTheLargestRequestOfEachReasonWithinItsBounds) {
    using enum eCameraSizeChangeReason;
    manager.AddCameraSizeNode(Equipment, 0.5f);
    manager.AddCameraSizeNode(Equipment, 1.5f);
    const auto nDialog = manager.AddCameraSizeNode(Dialog, -0.5f);
    EXPECT_FALSE(manager.AddCameraSizeNode(nDialog, Area, 3));
    EXPECT_NEAR(SizeAfter(0.5f), 4.5f, 0.001f);
    EXPECT_EQ(SizeAfter(2), 5);

    // The sum is cut to the bounds, at most 7 here and at least 1, so requests as large as 999 or
    // -50 just reach the limit.
    manager.SetSizeMax(7);
    const auto nTurret = manager.AddCameraSizeNode(Area, 999);
    EXPECT_EQ(SizeAfter(5), 7);
    manager.RemoveCameraSizeNode(nTurret);
    manager.AddCameraSizeNode(NPCOption, -50);
    EXPECT_EQ(SizeAfter(10), 1);

    // Without a camera in the scene no request is taken, and 0 is returned in place of an ID.
    stage.DestroyNow();
    EXPECT_EQ(manager.AddCameraSizeNode(Area, 1), 0u);
}

// Heavy replaces Slight, and the weaker Normal that follows is ignored. The length shows which one
// runs: the shake is still going after 0.7 seconds and over by 0.85.
TEST_F(GameCamera, LetsAShakeBeCutOffOnlyByOneAsStrong) {
    const auto& rShaker = *stage.Find<CCameraShaker>("Camera");
    manager.Shake(eCameraShakeType::Slight);
    manager.Shake(eCameraShakeType::Heavy);
    manager.Shake(eCameraShakeType::Normal);
    game.Pass(0.7f);
    EXPECT_TRUE(rShaker.IsPlaying());
    game.Pass(0.15f);
    EXPECT_FALSE(rShaker.IsPlaying());
}

class AnimationEvents : public GameTest {
protected:
    engine::Callback<> Counter() {
        return [this] { ++nCalls; };
    }

    CAnimationEventTrigger& relay = *Spawn("CAnimationEventTrigger: {}").Get<CAnimationEventTrigger>();
    int nCalls = 0;
};

// Both triggers and both ends fire in the same frame and are passed on in the next. The trigger
// callback is kept and runs twice for 2; the end callback is used up by its first call and adds 10
// once, which makes 12.
TEST_F(AnimationEvents, ArePassedOnAFrameLaterOnceUnlessKept) {
    ProvideYaml("swing.controller",
                "states: {swing: {events: {0: [Event_Trigger, Event_Trigger, Event_End, Event_End]}}}");
    auto& rRelay =
        *Spawn("{Animator: {controller: swing.controller}, CAnimationEventTrigger: {}}").Get<CAnimationEventTrigger>();
    rRelay.SetOnTriggerCallback(Counter(), true);
    rRelay.SetOnEndCallback([this] { nCalls += 10; });
    game.Step();
    EXPECT_EQ(nCalls, 0);
    game.Step();
    EXPECT_EQ(nCalls, 12);
}

// An event waits for a frame, and in that time a new trigger callback or a disabling of the relay
// drops it. Changing the other callback does not: the last trigger still arrives after the end
// callback is cleared, and finds the counter set earlier.
TEST_F(AnimationEvents, AreForgottenWhenTheCallbackChangesOrTheRelayIsDisabled) {
    relay.Event_Trigger();
    relay.SetOnTriggerCallback(Counter());
    game.Step(2);
    relay.Event_Trigger();
    relay.SetEnabled(false);
    relay.SetEnabled(true);
    game.Step(2);
    EXPECT_EQ(nCalls, 0);

    relay.Event_Trigger();
    relay.SetOnEndCallback(nullptr);
    game.Step(2);
    EXPECT_EQ(nCalls, 1);
}

// The prefab appears with the position and angle of the node that made it, but at world scale 1,
// whatever the scale of that node (2) or its own (5). A prefab that does not exist is passed over,
// and the other events still take effect.
TEST_F(AnimationEvents, PlaySoundsShakeTheCameraAndLeaveEffects) {
    ProvideTone("thud.mp3", 1);
    ProvideYaml("dust.prefab", "{scale: 5, CAnimationEventTrigger: {}}");
    ProvideYaml("stomp.controller", R"(states: {stomp: {events: {0: [
        PlayAudioOneShot thud.mp3, ShakeCamera 2, AnimationCreatePrefab dust.prefab, AnimationCreatePrefab no.prefab]}}})");
    const auto& rShaker = *Spawn("from: scene/presentation").Find<CCameraShaker>("Camera");
    const engine::Node& rGiant = Spawn(R"({at: [3, 4], angle: 90, scale: 2, Animator: {controller: stomp.controller},
        AudioSource: {}, CAnimationAudioTrigger: {m_pAudioSource: .}, CAnimationCameraShakeTrigger: {},
        CAnimationCreatePrefabTrigger: {}})");
    game.Step();

    EXPECT_THAT(rGiant.Get<engine::AudioSource>()->PlayingKeys(), ElementsAre("thud.mp3"));
    EXPECT_TRUE(rShaker.IsPlaying());
    const engine::Node* pDust = engine::Scenes::FindNode("dust");
    ASSERT_TRUE(pDust);
    EXPECT_EQ(pDust->Position(), engine::Vec3(3, 4, 0));
    EXPECT_EQ(pDust->Angles().z, 90);
    EXPECT_EQ(pDust->WorldScale(), engine::Vec3(1, 1, 1));
}

}  // namespace
