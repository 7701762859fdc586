/*
 * Drives the pedlar through standing and greeting, first on a small spawned body in the shelter
 * and then in scene 151. In the shelter a fired UI event asks for the greeting; in the hall it
 * follows from a character's body being put near the cart. Results are read back as state id,
 * animator state name and text on screen. Time is game time, so the lengths of the Step and Pass
 * calls carry the meaning of each expectation.
 */
#include "player/merchant/business_character.h"

#include "combat/entity.h"
#include "engine/animation/animator.h"
#include "engine/render/camera_follow.h"
#include "support/game/game_test.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

using eState = CBusinessCharacter::eCharacterState_BusinessCharacter;

/// The pedlar on a body that can wave, in the shelter.
class Merchant : public GameTest {
protected:
    Merchant() {
        game.ArriveHome();
        // Ahe stays out of the picture, so that the pedlar is the character and the camera's one target.
        CGameSceneMgr::GetCurrentCharacterEntity()->GetNode().SetActive(false);
        // The controller has to be provided before the spawn below, whose Animator names it. Its
        // state names are what Pose() returns.
        ProvideYaml("merchant_test.controller",
                    "states: {zhanli: {}, kongshouzhanli: {loop: true}, huishou: {loop: true}}");
        engine::Node& node = Spawn(R"(
            at: [26, 14]
            CEntity: {nCustomID: 404, nConfigID: 404}
            CBusinessCharacter: {animationPart: Body}
            children:
              Body: {Animator: {controller: merchant_test.controller}, CCharacterAnimationPart: {}})");
        merchant = node.Get<CBusinessCharacter>();
        game.Step(2);
    }

    std::string_view Pose() const { return merchant->GetNode().Find("Body")->Get<engine::Animator>()->StateName(); }
    int State() const { return merchant->GetStateID(); }
    static void AskForAGreeting() { Events::Fire(eMSG::UI_Business_ClickGreet); }

    CBusinessCharacter* merchant = nullptr;
};

TEST_F(Merchant, StandsThenWavesAndCallsOutForSixSecondsOnce) {
    EXPECT_EQ(State(), static_cast<int>(eState::Idle));
    EXPECT_EQ(Pose(), "kongshouzhanli");
    EXPECT_EQ(CGameSceneMgr::GetCurrentCharacterEntity(), merchant->entity());

    AskForAGreeting();
    game.Step();
    EXPECT_EQ(State(), static_cast<int>(eState::Greet));
    EXPECT_EQ(Pose(), "huishou");
    game.Pass(2);
    EXPECT_TRUE(game.Sees("来看一看瞧一瞧a")) << "the call as the pedlar has always said it";
    // About 2 seconds have gone by here. The greeting is still on at 5.8 and over at 6.2, whereas
    // a restart at this point would have kept it going to about 8.
    AskForAGreeting();  // ignored: it does not make the greeting longer
    game.Pass(3.8f);
    EXPECT_EQ(State(), static_cast<int>(eState::Greet));
    game.Pass(0.4f);
    EXPECT_EQ(State(), static_cast<int>(eState::Idle));
    EXPECT_EQ(Pose(), "kongshouzhanli");
}

TEST_F(Merchant, IsFollowedByTheCameraWhileShownAndGreetsAgainWhenShownInTheMiddleOfAGreeting) {
    // The camera looks at the middle of its targets: the pedlar, and the player at the door when he is there.
    const engine::Vec3 v3Camera = engine::CameraFollow::Current()->GetNode().Position();
    // The pedlar stands at (26, 14), so the bounds let the camera stop up to 3.1 short of him
    // across and 1.8 short in height.
    EXPECT_GE(v3Camera.x, 22.9f);
    EXPECT_GE(v3Camera.y, 12.2f);

    AskForAGreeting();
    game.Pass(4);
    merchant->GetNode().SetActive(false);
    game.Pass(4);
    merchant->GetNode().SetActive(true);
    EXPECT_EQ(State(), static_cast<int>(eState::Greet));
    // Four seconds of the first greeting were used up before the hiding. Had the remaining 2
    // simply run on, the pedlar would be idle by now; 5 seconds is still inside a fresh six, and
    // 6.5 is past it.
    game.Pass(5);
    EXPECT_EQ(State(), static_cast<int>(eState::Greet));  // a new six seconds from the showing
    game.Pass(1.5f);
    EXPECT_EQ(State(), static_cast<int>(eState::Idle));
}

}  // namespace

namespace {

TEST(MerchantInTheHall, GreetsWhoeverComesUpToTheCart) {
    Game game;
    game.ArriveHome();
    Systems().sceneSystem->LoadScene(151, 0, true, false, eLoadingColor::Black);
    // The scene id alone is not enough to wait for: the loading window must be gone too, and
    // Instance() is tested first because it may be null during the change.
    game.StepUntil([] {
        return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == 151 &&
               !IsWndVisible(eUIWnd::UI_Common_Loading);
    });
    engine::Node& walker =
        Spawn("at: [5, 4]\nlayer: Player\nBody: {kinematic: true}\nCircleCollider: {radius: 0.3}\nCEntity: {}");
    game.Step(2);
    // The walker starts at (5, 4) and is made the current character before being moved up to the
    // cart, so the approach is made by the character the scene knows as its own.
    CGameSceneMgr::SetCharacterEntity(walker.Get<CEntity>());
    walker.SetPosition({11.5f, 3.6f, 0});
    game.Pass(1.5f);
    game.Screenshot("merchant_greets_in_the_hall");
    EXPECT_TRUE(game.Sees("来看一看瞧一瞧"));
}

}  // namespace
