#include <gmock/gmock.h>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "core/navmesh_util.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "manning_guns.h"
#include "story/fsm/fsm_part.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

using engine::Key;

constexpr engine::Vec2 kGun{16, 7.6f};
constexpr int kStateChestOpen = 60;
constexpr int kStateGunWaits = 40;

/// Ahe at the broken bridge, with the gun nest ahead of her and the blight across the river.
class BridgeDefenceJourney : public GameTest {
protected:
    BridgeDefenceJourney() {
        game.ArriveHome();
        TravelTo(game, kBridge);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CFSMPart& Defence() { return *Named("Defence").Get<CFSMPart>(); }
    /// Rakes the wave, nearest first, until none of it stands.
    void Repel(std::string_view szWave, float fLimitSeconds) {
        ASSERT_TRUE(RepelWithTheGun(game, kGun, szWave, fLimitSeconds)) << szWave << " still stands";
    }

    CEntity* hero = nullptr;
};

TEST_F(BridgeDefenceJourney, HoldsTheBridgeWithTheGunWaveByWaveAndTakesTheMapFromTheSergeantsChest) {
    // The banner of the deed greets her as she comes.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsImportant); }, 3);
    EXPECT_TRUE(game.Sees("守住断桥"));
    game.Screenshot("journeys/defence_00_the_deed_begins");
    game.Hold(Key::W);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_Turret); }, 5);
    game.Release(Key::W);
    game.Pass(0.3f);

    Repel("FirstWave", 40);
    // A lull, counted down at the top of the screen, before the next wave.
    game.StepUntil([] { return Defence().GetCurrentStateID() == 15; }, 3);
    game.Pass(1.5f);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_TimeCount));
    game.Screenshot("journeys/defence_0_lull");
    game.StepUntil([] { return Defence().GetCurrentStateID() == 20; }, 6);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TimeCount));
    // The screamer and the locust king come down to the water.
    game.Pass(1);
    game.Screenshot("journeys/defence_1_second_wave");
    Repel("SecondWave", 60);
    game.StepUntil([] { return Defence().GetCurrentStateID() == 30; }, 9);
    game.Pass(1);
    game.Screenshot("journeys/defence_2_shellback");
    Repel("ThirdWave", 60);
    game.StepUntil([] { return Defence().GetCurrentStateID() == kStateChestOpen; }, 5);
    ASSERT_EQ(Defence().GetCurrentStateID(), kStateChestOpen);
    EXPECT_TRUE(Systems().sceneSystem->GetScene(kBridge)->bOwn());
    EXPECT_FALSE(hero->fightObj->IsDead());

    game.Pass(1);
    game.Screenshot("journeys/defence_3_held");
    // Away from the gun and over to the Sergeant's chest by the west sandbags. The banner of the bridge's holding may
    // take the first Escape.
    for (int i = 0; i < 3 && IsWndVisible(eUIWnd::UI_Game_Input_Turret); ++i) {
        game.Press(Key::Escape);
        game.Pass(0.5f);
    }
    ASSERT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_Turret));

    WalkWithKeys(game, hero->GetNode(), {16, 2.8f}, {.fReach = 0.3f});
    WalkWithKeys(game, hero->GetNode(), {12.4f, 5}, {.fReach = 0.3f});
    EXPECT_EQ(Named("Story").Get<CFSMPart>()->GetCurrentStateID(), kStateGunWaits) << "out of the nest, on foot";
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return Defence().GetCurrentStateID() == 70; }, 5);
    EXPECT_EQ(Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag, kLairMap),
              1);
    game.Screenshot("journeys/defence_4_the_chest");
}

TEST_F(BridgeDefenceJourney, NothingWalksOrLeapsOverTheRiver) {
    // Were the water on the ground that creatures walk, the locust king would leap it and fall on Ahe at the gun.
    EXPECT_FALSE(CNavmeshUtil::PointIsOnNavmesh({16, 12.3f}));
    EXPECT_FALSE(CNavmeshUtil::PointIsValid({19.6f, 17.6f}, {16, 6.6f}));
    EXPECT_TRUE(CNavmeshUtil::PointIsValid({13, 17.6f}, {21, 17}));
}

TEST_F(BridgeDefenceJourney, WalksAwayFromTheRifleAfterLettingItGoAndTakesItUpAgainOnComingBack) {
    CFSMPart& rifle = *Named("RifleStory").Get<CFSMPart>();
    WalkWithKeys(game, hero->GetNode(), {22.4f, 6.2f}, {.fReach = 0.2f});
    game.Hold(Key::W);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_DaBa); }, 5);
    game.Release(Key::W);
    game.Pass(0.5f);
    game.Press(Key::Escape);
    game.Pass(0.5f);
    ASSERT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_DaBa));

    WalkWithKeys(game, hero->GetNode(), {22.4f, 4.6f}, {.fReach = 0.3f});
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_DaBa)) << "her steps away do not take the rifle again";
    EXPECT_EQ(rifle.GetCurrentStateID(), kStateGunWaits);
    game.Hold(Key::W);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_DaBa); }, 5);
    game.Release(Key::W);
    EXPECT_EQ(rifle.GetCurrentStateID(), 20);
}

}  // namespace
