#include <gmock/gmock.h>

#include <algorithm>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/projectiles/ammo.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/fsm_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

using engine::Key;

constexpr int kBridgeStory = 17001;
constexpr int kStateAtTheGun = 20;
constexpr int kStateSteppedAway = 30;

/// Ahe at the broken bridge, come up the road from the south, with the gun nest ahead of her and the greylings across
/// the river.
class MountedGunJourney : public GameTest {
protected:
    MountedGunJourney() { ArriveAtTheBridge(); }

    void ArriveAtTheBridge() {
        game.ArriveHome();
        Systems().sceneSystem->LoadScene(kBridge, 0, true, true, eLoadingColor::White);
        game.StepUntil([] {
            return Systems().sceneSystem->GetCurSceneID() == kBridge && !IsWndVisible(eUIWnd::UI_Common_Loading) &&
                   IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
        });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CFSMPart& Story() { return *Named("Story").Get<CFSMPart>(); }
    /// The barrel's heading in degrees, counter-clockwise from east.
    static float Heading() { return Named("Barrel").Angles().z; }
    static int Rounds() {
        int nCount = 0;
        for (engine::Node* pNode : engine::Scenes::Roots()) nCount += pNode->Get<CAmmo>() != nullptr;
        return nCount;
    }
    /// The greylings' hit points, summed.
    static int GreylingHealth() {
        int nTotal = 0;
        for (const CFightObj* pFightObj : engine::Scenes::FindAll<CFightObj>()) {
            if (pFightObj->CampID() == kBlightCamp) nTotal += pFightObj->GetCurHP();
        }
        return nTotal;
    }
    void WalkUpToTheGun() {
        game.Hold(Key::W);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_Turret); }, 5);
        game.Release(Key::W);
        // The sticks take a moment to wake after the window is shown.
        game.Pass(0.3f);
    }
    /// Presses a stick of the gun and drags it that many pixels, up being north.
    void HoldStick(std::string_view szStick, engine::Vec2 v2Drag) {
        const engine::Vec2 v2Stick = game.PositionOf(std::string(szStick));
        game.PressPointer(std::string(szStick));
        game.Step(2);
        game.MovePointer(v2Stick + v2Drag);
        game.Step(2);
    }

    CEntity* hero = nullptr;
};

TEST_F(MountedGunJourney, MansTheGunSwingsItAcrossTheRiverRakesTheGreylingsAndStepsAway) {
    game.Screenshot("journeys/gun_1_the_bridge");
    EXPECT_EQ(Story().GetCurrentStateID(), 10);

    // Walking into the nest puts her behind the gun: its window takes the place of her own, and she stands at its back.
    WalkUpToTheGun();
    EXPECT_EQ(Story().GetCurrentStateID(), kStateAtTheGun);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter));
    EXPECT_NEAR(hero->GetNode().Position().x, 16, 0.05f);
    EXPECT_NEAR(hero->GetNode().Position().y, 6.6f, 0.05f);
    EXPECT_TRUE(Named("Lines").IsActiveInHierarchy());
    EXPECT_NEAR(Heading(), 90, 0.5f);
    game.Screenshot("journeys/gun_2_at_the_gun");

    // The left stick swings the barrel; pointed behind the gun, it stops at the edge of its arc.
    HoldStick("Joystick_Move", {-100, 100});
    EXPECT_NEAR(Heading(), 135, 1);
    game.MovePointer(game.PositionOf("Joystick_Move") + engine::Vec2(-30, -140));
    game.Step(2);
    EXPECT_NEAR(Heading(), 180, 1);
    // Towards the middle greyling across the river.
    const engine::Vec2 v2Target = engine::Vec2(Named("Greylings").Position()) - engine::Vec2(16, 7.6f);
    game.MovePointer(game.PositionOf("Joystick_Move") + glm::normalize(v2Target) * 140.0f);
    game.Step(2);
    game.ReleasePointer();
    game.Step();

    // Holding the right stick fires for as long as it is held, one round each cooldown, with the rattle on.
    const int nHealthBefore = GreylingHealth();
    HoldStick("Joystick_Attack", {0, 140});
    game.Pass(1.5f);
    EXPECT_TRUE(Named("Rattle").IsActiveSelf());
    game.Screenshot("journeys/gun_3_firing");
    game.Pass(1);
    EXPECT_LT(GreylingHealth(), nHealthBefore);
    game.ReleasePointer();
    game.Step(2);
    EXPECT_FALSE(Named("Rattle").IsActiveSelf());

    // Escape lets go of the gun: it swings back to rest, and her own controls come back.
    game.Press(Key::Escape);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_Turret));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter));
    EXPECT_EQ(Story().GetCurrentStateID(), kStateSteppedAway);
    EXPECT_NEAR(Heading(), 90, 0.5f);
    EXPECT_FALSE(Named("Lines").IsActiveInHierarchy());
    game.Screenshot("journeys/gun_4_stepped_away");

    // The bridge remembers that the gun has been manned; after a restart she walks out of the nest and back in, and
    // has the gun again.
    bool bSaved = false;
    CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
    game.StepUntil([&] { return bSaved; });
    game.Restart();
    ArriveAtTheBridge();
    EXPECT_EQ(Systems().FSMSystem->GetData(kBridgeStory)->nStateID(), kStateSteppedAway);
    EXPECT_EQ(Story().GetCurrentStateID(), kStateSteppedAway);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_Turret));
    WalkUpToTheGun();
    EXPECT_EQ(Story().GetCurrentStateID(), kStateAtTheGun);
}

}  // namespace
