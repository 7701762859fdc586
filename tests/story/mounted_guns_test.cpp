/*
 * Mans the two guns of the bridge scene and checks firing, aiming and how the controls are handed
 * over and given back. A test starts a gun by triggering its story machine, which opens that gun's
 * input window; Send then calls the window's callback with the records a stick would produce.
 * Results are read from the scene: the ammo in flight, the barrel's angle, the machine's state and
 * the windows shown. Send works on a hidden window too, which one test uses to show that a gun
 * left behind no longer listens.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "combat/entity.h"
#include "combat/projectiles/ammo.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/aim/aim_indicators.h"
#include "hud/input/gun_input_windows.h"
#include "presentation/camera_mgr.h"
#include "story/fsm/fsm_part.h"
#include "story/setpieces/mounted_guns.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

using eInputType = sUIInputData::eInputType;
using enum eMainCharacterJoystickID;

// These two are state ids of the guns' machines, while kWalkedAway below is an input for Trigger.
constexpr int kManned = 20;
constexpr int kSteppedAway = 30;
/// What the rest hears once she has walked away from it.
constexpr int kWalkedAway = 3;
/// East, along the river, where no greyling stands.
constexpr engine::Vec2 kDownstream{140, 0};

/// The two guns of the broken bridge, handed the records that their windows' sticks would send.
class MountedGuns : public GameTest {
protected:
    MountedGuns() {
        game.ArriveHome();
        Travel(kBridge);
    }

    void Travel(int nSceneID) {
        Systems().sceneSystem->LoadScene(nSceneID, 0, true, true, eLoadingColor::White);
        // The scene's id alone is not enough: the loading window must be gone too, since the tests
        // check which windows are shown.
        game.StepUntil([&] {
            return Systems().sceneSystem->GetCurSceneID() == nSceneID && !IsWndVisible(eUIWnd::UI_Common_Loading);
        });
        game.Step(2);
    }
    static engine::Node& Named(std::string_view szPath) {
        engine::Node* pNode = engine::Scenes::FindNode(szPath.substr(0, szPath.find('/')));
        // The first part of a path is searched for in the scenes and the rest below that node:
        // "Gun/Rattle" finds Gun, then Rattle under it.
        if (const auto nSlash = szPath.find('/'); nSlash != szPath.npos) pNode = pNode->Find(szPath.substr(nSlash + 1));
        return *pNode;
    }
    static CFSMPart& Story(std::string_view szName) { return *Named(szName).Get<CFSMPart>(); }
    static CUIGunInputWnd& Window(eUIWnd eWnd) { return dynamic_cast<CUIGunInputWnd&>(*FindWnd(eWnd)); }
    static void Send(eUIWnd eWnd, eMainCharacterJoystickID eStick, eInputType eInput, engine::Vec2 v2Dir = {0, 0}) {
        Window(eWnd).onInputCallback(
            {.nJoystickID = static_cast<std::int32_t>(eStick), .eInput = eInput, .v2Dir = v2Dir});
    }
    // Counts the rounds that exist now, not those ever fired, so a test must compare before the
    // first one has finished its flight.
    static int Rounds() { return static_cast<int>(engine::Scenes::FindAll<CAmmo>().size()); }
    static float Heading(std::string_view szGun) { return Named(szGun).Find("Barrel")->Angles().z; }

    /// Holds the machine gun's trigger for so many seconds, sending a record every frame as its stick does.
    void HoldTrigger(float fSeconds) {
        // One record per frame of a 60th of a second; HoldTrigger(1.0f / 60) is exactly one frame.
        for (float fHeld = 0; fHeld < fSeconds; fHeld += 1.0f / 60) {
            Send(eUIWnd::UI_Game_Input_Turret, Attack, eInputType::PointerUpdate, {0, 120});
            game.Step();
        }
    }
    void ManTheMachineGun() {
        Story("Story").Trigger(1);
        game.Step(2);
        // The machine gun is turned with the Move stick and fired with Attack. The rifle has
        // Attack for both.
        Send(eUIWnd::UI_Game_Input_Turret, Move, eInputType::PointerUpdate, kDownstream);
    }
    void TakeTheRifle() {
        Story("RifleStory").Trigger(1);
        game.Step(2);
        Send(eUIWnd::UI_Game_Input_DaBa, Attack, eInputType::PointerUpdate, kDownstream);
    }
};

TEST_F(MountedGuns, TheMachineGunFiresOneRoundEachCooldownWhileTheTriggerIsHeldFromTheVeryFirstFrame) {
    ManTheMachineGun();
    EXPECT_NEAR(Heading("Gun"), 0, 0.5f);
    HoldTrigger(1.0f / 60);
    EXPECT_EQ(Rounds(), 1) << "the first round never waits for a cooldown";
    // The cooldown is 0.15 seconds, and a round flies its 11 units in half a second.
    HoldTrigger(0.4f);
    // Rounds leave at 0, 0.15 and 0.3 seconds; the next would be due at 0.45. The first is still
    // flying, so all three are counted.
    EXPECT_EQ(Rounds(), 3);
    EXPECT_TRUE(Named("Gun/Rattle").IsActiveSelf());

    // Letting go stills the gun; stepping away while the trigger is held leaves nothing running either.
    Send(eUIWnd::UI_Game_Input_Turret, Attack, eInputType::PointerUp);
    EXPECT_FALSE(Named("Gun/Rattle").IsActiveSelf());
    HoldTrigger(0.2f);
    // Left without a PointerUp, so the exit itself has to stop the rattle and turn the barrel back
    // to 90.
    Window(eUIWnd::UI_Game_Input_Turret).OnClickExit();
    game.Step(2);
    EXPECT_FALSE(Named("Gun/Rattle").IsActiveSelf());
    EXPECT_NEAR(Heading("Gun"), 90, 0.5f);
    EXPECT_EQ(Story("Story").GetCurrentStateID(), kSteppedAway);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_Turret));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter));
    // A record from a window that the gun has let go of does nothing.
    const int nRounds = Rounds();
    Send(eUIWnd::UI_Game_Input_Turret, Attack, eInputType::PointerUpdate, {0, 120});
    EXPECT_EQ(Rounds(), nRounds);
}

TEST_F(MountedGuns, AGunWhoseStateEndsOtherwiseLetsGoWithoutMovingItsMachineAndGivesBackTheCamera) {
    const auto* pZoom = engine::Scenes::Find<CCameraSizeChanger>();
    ManTheMachineGun();
    EXPECT_GT(pZoom->GetChangeSizeAddedValue(), 0) << "the camera draws back while the gun is manned";

    Story("Story").GotoTargetState(10);
    game.Step(2);
    // Still 10 after two frames: letting go must not send the machine on to kSteppedAway, as the
    // exit button does.
    EXPECT_EQ(Story("Story").GetCurrentStateID(), 10);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_Turret));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter));
    EXPECT_FALSE(Named("Gun/Lines").IsActiveSelf());
    EXPECT_EQ(pZoom->GetChangeSizeAddedValue(), 0);
}

TEST_F(MountedGuns, TheRifleFiresOnlyOnLettingGoAndAimsTruerTheLongerItIsHeld) {
    TakeTheRifle();
    EXPECT_EQ(Story("RifleStory").GetCurrentStateID(), kManned);
    auto* pFan = Named("Rifle/Fan").Get<CUIOperationAttack>();

    Send(eUIWnd::UI_Game_Input_DaBa, Attack, eInputType::PointerDown);
    game.Step();
    EXPECT_EQ(Rounds(), 0);
    EXPECT_TRUE(Named("Rifle/Fan").IsActiveInHierarchy());
    EXPECT_GT(pFan->GetCurAngle(), 25) << "a fresh press opens wide";
    Send(eUIWnd::UI_Game_Input_DaBa, Attack, eInputType::PointerUp);
    // Checked without a step, as the round is made inside the callback for letting go.
    EXPECT_EQ(Rounds(), 1);

    // Within its cooldown of 1.2 seconds a second round waits, also across stepping away and back.
    Window(eUIWnd::UI_Game_Input_DaBa).OnClickExit();
    game.Step(2);
    EXPECT_EQ(Story("RifleStory").GetCurrentStateID(), kSteppedAway);
    // The machine has to leave kSteppedAway before input 1 can man the rifle again.
    Story("RifleStory").Trigger(kWalkedAway);
    TakeTheRifle();
    Send(eUIWnd::UI_Game_Input_DaBa, Attack, eInputType::PointerDown);
    Send(eUIWnd::UI_Game_Input_DaBa, Attack, eInputType::PointerUp);
    EXPECT_EQ(Rounds(), 1);

    game.Pass(1.5f);
    Send(eUIWnd::UI_Game_Input_DaBa, Attack, eInputType::PointerDown);
    game.Pass(2);
    EXPECT_NEAR(pFan->GetCurAngle(), 2, 0.1f) << "held past its wind-up, the fan has closed to its end angle";
    game.Screenshot("story/rifle_held_on_aim");
    // Remembered so that the new round can be told from any that are still in flight.
    const auto listEarlier = engine::Scenes::FindAll<CAmmo>();
    Send(eUIWnd::UI_Game_Input_DaBa, Attack, eInputType::PointerUpLongPress);
    auto listRound = engine::Scenes::FindAll<CAmmo>();
    std::erase_if(listRound, [&](CAmmo* pRound) { return std::ranges::count(listEarlier, pRound) > 0; });
    ASSERT_EQ(listRound.size(), 1u);
    // The remainder brings the difference into -180 to 180, so 359.5 counts as -0.5. A fan of 2
    // degrees reaches 1 to either side, and the 0.01 is for rounding.
    EXPECT_NEAR(std::remainder(listRound.front()->GetNode().Angles().z - Heading("Rifle"), 360.0f), 0, 1.01f);
}

TEST_F(MountedGuns, LeavingTheSceneAtTheRifleGivesTheControlsBack) {
    TakeTheRifle();
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Input_DaBa));
    // Travels without pressing exit, so the gun has to let go because its scene ends.
    Travel(kHome);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_DaBa));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter));
}

}  // namespace
