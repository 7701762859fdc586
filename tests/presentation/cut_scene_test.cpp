/*
 * Plays whole cut scenes through the timeline manager in a small scene built from inline YAML,
 * then drives single timeline tracks by hand. The CutScene fixture provides windows, captions and
 * prefabs before it loads that scene, since the scene refers to them by name. Its tests start a
 * timeline with Play, let time pass and compare SetAside, a list of what the game withholds just
 * then, next to counts of the start and end callbacks. CutSceneTracks does without the manager:
 * Stage spawns a director with its targets, and ShowTime puts it at one moment, so Stage has to be
 * called first.
 */
#include "combat/entity.h"
#include "core/client_global.h"
#include "engine/audio/audio_source.h"
#include "engine/base/strings.h"
#include "engine/canvas/text.h"
#include "engine/render/camera_follow.h"
#include "engine/render/sprite_renderer.h"
#include "engine/timeline/director.h"
#include "presentation/audio_mgr.h"
#include "presentation/timeline_mgr.h"
#include "presentation/timeline_tracks.h"
#include "support/game/game_test.h"
#include "ui/common_dialog.h"
#include "ui/layouts.h"
#include "ui/masks.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Color;
using engine::Vec3;

// Replaces the language table with two known lines under the IDs 1 and 2. Reload comes after the
// asset is provided, so that lookups find these lines and not the ones loaded before.
void ProvideCaptions() {
    const auto pTexts = std::make_shared<engine::TextAsset>();
    pTexts->key = "cn.xml";
    pTexts->text =
        R"(<content><text id="1">那年秋天，我们沿着河走进了山谷。</text><text id="2">天黑了。</text></content>)";
    engine::ProvideAsset(pTexts);
    CLanguageMgr::Instance().Reload();
}

/// Stays open until the test closes it.
struct CWaitingDialog : CUIBase {
    static constexpr eUIWnd kID = eUIWnd::UI_Common_Dialog;
    CWaitingDialog() : CUIBase(kID) { m_szWndPrefabName = "waiting_dialog.prefab"; }
    // Copies the request, so that a test can read the reply ID and the callback is still there
    // when the window is hidden.
    void OnShowPre(const engine::Any& pData) override { data = *pData.Get<sUI_Common_Dialog>(); }
    // Hiding the window counts as the answer: the timeline that waits for the line goes on from
    // this callback.
    void OnHideEnd() override { data.onHideCallback({}, 0); }

    sUI_Common_Dialog data;
};

class CutScene : public GameTest {
protected:
    CutScene() {
        ProvideYaml("waiting_dialog.prefab", "Canvas: {}");
        RegisterWindows<CWaitingDialog>();
        CClientGlobal::Instance().EnterGameWorld();
        ProvideCaptions();
        // The director has no duration of its own, so it lasts until its one clip ends at 2
        // seconds. When it stops, the event moves the hero to Gate at [7, 8].
        ProvideYaml("arrival.prefab", R"(
            CTimelinePlayer: {}
            children:
              Stage:
                CTimelineSetPlayerTransform: {m_pTransform_Pos: Gate}
                CTimelineEvent: {onStop: [CTimelineSetPlayerTransform.SyncTransform]}
                Director: {tracks: [{class: TranslateTextTrack, target: Caption, clips: [{end: 2, nTranslateID: 2}]}]}
                children: {Gate: {at: [7, 8]}, Narration: {from: scene/caption}})");
        // One entry for each kind of run: arrival sets all the flags and has both fades, chat uses
        // a player that already stands in the scene and opens a dialogue at 1 of its 2 seconds,
        // empty has a player without a director, and lost names a prefab that is not provided
        // here.
        ProvideYaml("valley.scene", R"(
            children:
              Hero: {at: [1, 2], CEntity: {}}
              Chat:
                CTimelinePlayer: {}
                children:
                  Stage:
                    Director: {duration: 2, tracks: [{class: SignalTrack, signals: {1: [{call: CTimelinePlayer.ExTalk, with: 42}]}}]}
              Empty: {CTimelinePlayer: {}}
              Presentation:
                from: scene/presentation
                children:
                  TimelineMgr:
                    CTimelineMgr:
                      m_listTimelineData:
                        - {szName: arrival, szPrefabName: arrival.prefab, fFadeInTime: 1, fFadeOutTime: 0.5, bMuteBGM: true,
                           bGamePause: true, bHidePlayer: true, bHideCamera: true, bHideGameLayout: true, bDisableCameraFollow: true}
                        - {szName: chat, pPlayer: Chat, bGamePause: true}
                        - {szName: empty, pPlayer: Empty, bGamePause: true}
                        - {szName: lost, szPrefabName: lost.prefab, bGamePause: true, bMuteBGM: true})");
        engine::Scenes::Load("valley");
        pHero = engine::Scenes::FindNode("Hero");
        CGameSceneMgr::SetCharacterEntity(pHero->Get<CEntity>());
        engine::CameraFollow::Current()->AddTarget(*pHero);
        game.Step();
    }

    void Play(std::string_view szName) {
        CTimelineMgr::Instance()->PlayTimeline(szName, [this] { ++nStarts; }, [this] { ++nEnds; });
    }
    // The count is remembered at the call, so an end that was counted earlier does not stop the
    // wait at once.
    float SecondsUntilItEnds() {
        return game.StepUntil([this, nBefore = nEnds] { return nEnds > nBefore; });
    }
    /// What the player has to do without just now.
    static std::string SetAside() {
        // The words are added in a fixed order, which lets a test compare the whole string; an
        // empty string means that the player has everything back.
        const auto* pCamera = engine::CameraFollow::Current();
        std::string szList;
        if (engine::Time::Scale() == 0) szList += "time ";
        if (CAudioMgr::Instance()->m_asMusic()->volume == 0) szList += "music ";
        // Listed when the camera's node is switched off and its follow component is disabled too,
        // which are two separate flags of a timeline. In a scene without a camera there is nothing
        // to list.
        if (pCamera && !pCamera->GetNode().IsActiveSelf() && !pCamera->IsEnabled()) szList += "camera ";
        if (!CLayoutMgr::Instance()->GetLayout(eUILayout::GameLayout)->IsVisable()) szList += "windows ";
        if (!Events::Vote(eMSG::Vote_NotBlockInput)) szList += "input ";
        return szList;
    }

    engine::Ref<engine::Node> pHero;
    int nStarts = 0;
    int nEnds = 0;
};

// An unknown name starts nothing, and a second request for a timeline that is already on its way
// is dropped: one start and one end are counted for the three calls.
TEST_F(CutScene, FadesSetsTheGameAsideAndGivesEverythingBack) {
    Play("nonsense");
    Play("arrival");
    Play("arrival");
    game.Pass(0.9f);
    // At 0.9 of the 1 second of fade-in the game is already paused, but the rest is still in place
    // and the start callback has not come.
    EXPECT_EQ(SetAside(), "time ");
    EXPECT_EQ(nStarts, 0);

    game.Pass(0.6f);
    EXPECT_EQ(SetAside(), "time music camera windows input ");
    // A hidden hero is moved to z = -100; the position set at the end brings her back to 0.
    EXPECT_EQ(pHero->Position().z, -100);
    EXPECT_EQ(game.Shown("Lb_Caption").Get<engine::Text>()->GetText(), "天黑了。");

    // 1 second of fade-in and 2 of the clip make 3, and 1.5 of them have gone by.
    EXPECT_NEAR(SecondsUntilItEnds(), 1.5f, 0.1f);
    // The end callback comes while the fader still covers the screen, with hero and camera already
    // at the gate, so the jump is not seen.
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Common_ScreenFader));
    EXPECT_EQ(pHero->Position(), Vec3(7, 8, 0));
    EXPECT_EQ(engine::CameraFollow::Current()->GetNode().Position(), Vec3(7, 8, -10));
    // Longer than the 0.5 seconds of fade-out, after which nothing may be left set aside.
    game.Pass(0.7f);
    EXPECT_EQ(SetAside(), "");
    EXPECT_EQ(engine::Scenes::FindNode("arrival"), nullptr);
    EXPECT_EQ(nStarts, 1);
    EXPECT_EQ(nEnds, 1);
}

// With the fader already taken by another window there is no fade to wait for, so the start
// callback runs inside Play and not a second later.
TEST_F(CutScene, StartsAtOnceWhenTheFaderIsBusy) {
    ShowWnd(eUIWnd::UI_Common_ScreenFader, sUI_Common_ScreenFader{.fTime_FadeIn = 0.5f});
    Play("arrival");
    EXPECT_EQ(nStarts, 1);
    SecondsUntilItEnds();
    game.Pass(1);
    EXPECT_EQ(SetAside(), "");
}

TEST_F(CutScene, IsUndoneWithoutItsEndCallbackWhenItsSceneGoes) {
    ProvideYaml("elsewhere.scene", "children: {Presentation: {from: scene/presentation}}");
    Play("arrival");
    game.Pass(1.5f);
    engine::Scenes::Load("elsewhere");
    // The timeline had 1.5 seconds to go, so an end callback that outlived the scene would have
    // come within these 3.
    game.Pass(3);
    EXPECT_EQ(SetAside(), "");
    EXPECT_EQ(nEnds, 0);
}

// The dialogue opens at 1 second and holds the timeline there: 5 seconds go by without an end, and
// once the window is hidden the remaining 1 second is played. The second round shows that a player
// standing in the scene is fit for use again.
TEST_F(CutScene, WaitsForADialogueLineAndCanBePlayedAgain) {
    for (int nRun = 0; nRun < 2; ++nRun) {
        Play("chat");
        game.Pass(5);
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
        EXPECT_EQ(FindWnd<CWaitingDialog>()->data.nReplyID, 42);
        HideWnd(eUIWnd::UI_Common_Dialog);
        EXPECT_NEAR(SecondsUntilItEnds(), 1, 0.05f);
    }
}

TEST_F(CutScene, EndsEvenWithoutATemplateOrADirectorOrWhenItsDirectorIsStuck) {
    // Asking for "empty" twice shows that a run with nothing to play does not block the next one.
    // All three still report their end.
    for (const char* szName : {"lost", "empty", "empty"}) {
        Play(szName);
        game.Step(2);
        EXPECT_EQ(SetAside(), "") << szName;
    }
    EXPECT_EQ(nEnds, 3);

    Play("chat");
    game.Step(2);
    // Paused from outside, the director would never finish. The manager ends the run by itself
    // about half a second after the 2 seconds it should have lasted.
    engine::Scenes::Find<engine::Director>()->Pause();
    EXPECT_NEAR(SecondsUntilItEnds(), 2.5f, 0.05f);
}

class CutSceneTracks : public GameTest {
protected:
    void Stage(std::string_view szYaml) {
        pStage = &Spawn(szYaml);
        pDirector = pStage->Get<engine::Director>();
    }
    // Evaluate applies the tracks at once, without a frame going by.
    void ShowTime(float fTime) {
        pDirector->SetPlayTime(fTime);
        pDirector->Evaluate();
    }

    engine::Node* pStage = nullptr;
    engine::Director* pDirector = nullptr;
};

// At 1.5 the clip is 0.5 into its fade-in of 2 and weighs 0.25. The target's own colour, made
// transparent, is mixed with opaque white: (1, 0, 0, 0) and (1, 1, 1, 1) give (1, 0.25, 0.25,
// 0.25). After the stop the own colour is back with full alpha, even for Moon, which began at 0.5.
// The group starts from white, so Bird loses its blue, and is tinted although it is inactive.
TEST_F(CutSceneTracks, FadeFromInvisibleAndLeaveThingsOpaque) {
    Stage(R"(
        Director:
          tracks:
            - {class: SpriteFaderTrack, target: Moon, clips: &clips [{start: 1, end: 4, fadeIn: 2}]}
            - {class: TextFaderTrack, target: Title, clips: *clips}
            - {class: SpriteFaderGroupTrack, target: Birds, clips: *clips}
        children:
          Moon: {SpriteRenderer: {color: [1, 0, 0, 0.5]}}
          Title: {Text: {color: [1, 0, 0, 1]}}
          Birds: {SpriteFaderGroup: {}, children: {Bird: {active: false, SpriteRenderer: {color: [0, 0, 1, 1]}}}})");
    const auto expectColors = [&](Color red, Color group) {
        EXPECT_EQ(pStage->Find<engine::Tintable>("Moon")->GetColor(), red);
        EXPECT_EQ(pStage->Find<engine::Tintable>("Title")->GetColor(), red);
        EXPECT_EQ(pStage->Find<engine::Tintable>("Bird")->GetColor(), group);
    };

    ShowTime(0);
    expectColors({1, 0, 0, 0}, {1, 1, 1, 0});
    ShowTime(1.5f);
    expectColors({1, 0.25f, 0.25f, 0.25f}, {1, 1, 1, 0.25f});
    pDirector->Stop();
    expectColors({1, 0, 0, 1}, {1, 1, 1, 1});
}

TEST_F(CutSceneTracks, TypeTheCaptionOfTheHeaviestClipEvenInAPause) {
    ProvideCaptions();
    Stage(R"(
        from: scene/caption
        Director:
          tracks:
            - class: TranslateTextTrack
              target: Caption
              clips: [{start: 1, end: 5, fadeOut: 2, nTranslateID: 1}, {start: 4, end: 8, fadeIn: 2, nTranslateID: 2}])");
    const auto& rCaption = *pStage->Find<CTimelineTranslateText>("Caption");
    const auto& rText = *pStage->Find<engine::Text>("Lb_Caption");
    // The clips overlap from 4 to 5. At 3.9 the first weighs (5 - 3.9) / 2 = 0.55 and at 5.1 the
    // second weighs (5.1 - 4) / 2 = 0.55, so each is shown; at 4.5 both weigh 0.25 and no caption
    // is.
    const std::pair<float, int> listCase[] = {{0.5f, 0}, {3.9f, 1}, {4.5f, 0}, {5.1f, 2}, {8, 0}};
    for (const auto& [fTime, nID] : listCase) {
        ShowTime(fTime);
        EXPECT_EQ(rCaption.m_nTranslateID, nID) << fTime;
        EXPECT_EQ(rText.GetNode().IsActiveSelf(), nID != 0) << fTime;
    }

    // Game time stands still from here on, so both the director and the typing have to run on real
    // time.
    engine::Time::SetScale(0);
    pDirector->unscaled = true;
    pDirector->SetPlayTime(1);
    pDirector->Play();
    game.Pass(0.5f);
    EXPECT_NEAR(engine::DecodeUtf8(rText.GetText()).size(), 10, 1);
    game.Pass(1.5f);
    EXPECT_EQ(rText.GetText(), Tr(1));
    EXPECT_EQ(rText.LineCount(), 1);
    EXPECT_NEAR(rCaption.GetNode().FindRect()->Size().x, rText.PreferredWidth(), 0.01f);
    game.Screenshot("caption");
}

TEST_F(CutSceneTracks, SwingACameraAndBringItBackToRest) {
    Stage(R"(
        Director: {tracks: [{class: CameraShakeTrack, target: Lens, clips: [{end: 1, strength: [0.3, 0.4]}]}], duration: 2}
        children: {Lens: {at: [0, 0, -10], Camera: {}}})");
    const auto reach = [&] { return glm::distance(pStage->Find("Lens")->LocalPosition(), Vec3(0, 0, -10)); };
    pDirector->Play();
    game.Pass(0.1f);
    EXPECT_EQ(reach(), 0);
    game.Pass(0.1f);
    // The strength [0.3, 0.4] is a vector of length 0.5, which is the farthest the lens gets from
    // its rest.
    EXPECT_NEAR(reach(), 0.5f, 0.02f);

    // A pause puts the lens back to rest at once rather than leaving it off centre; resuming takes
    // up the swing again.
    pDirector->Pause();
    EXPECT_EQ(reach(), 0);
    pDirector->Resume();
    game.Pass(0.2f);
    EXPECT_GT(reach(), 0.1f);
    // The swing dies down towards the end of the clip, and a few frames later the lens has to be
    // exactly at rest, not just near it.
    game.Step(35);
    EXPECT_LT(reach(), 0.05f);
    game.Step(3);
    EXPECT_EQ(reach(), 0);
}

// The jump from 0 to 2.5 passes the marks at 1 and 2 within one frame, and both fire. Showing A
// again proves that a mark already passed does not fire on the next frame.
TEST_F(CutSceneTracks, FireEveryMarkThatAJumpPassesOnlyOnce) {
    Stage(R"(
        Director: {duration: 5}
        CTimelineMark:
          m_listTrigger: [{fTriggerTime: 1, pTriggerEvent: [{hide: A}]}, {fTriggerTime: 2, pTriggerEvent: [{hide: B}]}]
        children: {A: {}, B: {}})");
    game.Step();
    EXPECT_TRUE(game.IsShown("A"));
    pDirector->SetPlayTime(2.5f);
    game.Step();
    EXPECT_FALSE(game.IsShown("A") || game.IsShown("B"));

    pStage->Find("A")->SetActive(true);
    game.Step();
    EXPECT_TRUE(game.IsShown("A"));
}

}  // namespace
