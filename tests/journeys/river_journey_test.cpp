#include <gmock/gmock.h>

#include <set>
#include <string>

#include "ai/creatures/hire_system.h"
#include "ai/creatures/hired_dog.h"
#include "ai/states/creature_reach.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "journeys/setting_out.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/password_window.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kChest = 12001;
constexpr int kChestEmptied = 30;
// What the ferryman's chest gives: two of them, a seed and coins.
constexpr int kChestFirst = 5102;
/// Wading the ford, and the size of the camera of every place.
constexpr int kWading = 207;
constexpr float kCameraSize = 5.5f;

/// Ahe at home with a fishing rod in her bag.
class RiverJourney : public SettingOutJourney {
protected:
    RiverJourney() {
        game.ResizeScreen(1280, 720);
        Give(kFishingRod);
    }

    void WalkAlong(engine::Vec2 v2To, bool bAcrossFirst = true) {
        WalkWithKeys(game, hero->GetNode(), v2To, {.bAcrossFirst = bAcrossFirst, .fReach = 0.2f});
        game.Pass(0.3f);
    }
    void Operate() {
        game.Click("Joystick_Operate");
        game.Step(2);
    }
    void TypeCode(std::string_view szCode) {
        for (const char cDigit : szCode) {
            for (auto* pKey : game.Shown("ScrollList_Key").GetAllInChildren<CUIPasswordKeyItem>()) {
                if (pKey->m_pLb_Key && pKey->m_pLb_Key->GetText() == std::string(1, cDigit))
                    game.Click(*pKey->GetNode().Find("Bt_Key"));
            }
        }
    }
};

TEST_F(RiverJourney, FishesFromTheJettyOpensTheFerrymansChestAcrossTheFordAndComesHome) {
    SetOutFor(kRiver, "芦苇河");
    game.Pass(1);
    game.Screenshot("journeys/river_1_lane_end");
    EXPECT_FALSE(engine::Scenes::FindNode("Skiff")->IsActiveSelf()) << "the fisherman has rowed off by the afternoon";

    // Sheep, rattlesnakes, crabs, the mantis and the grey deer are all there and alive.
    EXPECT_THAT(LivingKinds(), testing::IsSupersetOf({104, 104, 104, 109, 109, 110, 110, 112, 115, 115}));
    LookAt(*engine::Scenes::FindNode("Mantis"), "journeys/river_6_mantis_reeds");
    engine::Node* pSheep = engine::Scenes::FindNode("Pasture")->FindChild("Sheep");
    ASSERT_NE(pSheep, nullptr);
    LookAt(*pSheep, "journeys/river_7_pasture");
    // The flock does not stand in step: each takes its idle at its own pace, and every so often one crops the grass.
    std::vector<engine::Animator*> listFlock;
    for (engine::Node* pGrazer : Living("Pasture")) listFlock.push_back(pGrazer->Find<engine::Animator>("Body"));
    ASSERT_EQ(listFlock.size(), 3U);
    EXPECT_FALSE(listFlock[0]->speed == listFlock[1]->speed && listFlock[1]->speed == listFlock[2]->speed);
    std::set<std::string> setDone;
    for (int nFrame = 0; nFrame < 20 * 60 && setDone.size() < 2; ++nFrame) {
        game.Step();
        for (const engine::Animator* pBody : listFlock) {
            if (pBody->StateName() == "graze" || pBody->StateName() == "flick") setDone.emplace(pBody->StateName());
        }
    }
    EXPECT_THAT(setDone, testing::Contains("graze"));

    // Down the lane, along the bank and out onto the jetty, to cast from its end.
    WalkAlong({24, 14.5f}, false);
    WalkAlong({33.7f, 14.5f});
    WalkAlong({33.7f, 18}, false);
    Operate();
    game.Pass(1);
    // Out on the boards the view opens up and down the river.
    EXPECT_GT(engine::Camera::Main()->size, kCameraSize + 1);
    game.Screenshot("journeys/river_2_fishing");
    game.StepUntil([this] { return InBag(kFish) > 0; }, 8);
    EXPECT_GT(InBag(kFish), 0);

    // The post at the head of the jetty bears the number of the ferryman's lock.
    WalkAlong({33.7f, 15.4f}, false);
    WalkAlong({32.5f, 14.6f});
    Operate();
    game.StepUntil([this] { return game.Sees("0612"); }, 4);
    EXPECT_TRUE(game.Sees("0612"));

    // Over the ford to his hut; the lock takes the number, and the chest is emptied into the bag. The water is over
    // her knees, and the far bank is under a squall.
    WalkAlong({24, 14.6f});
    EXPECT_NEAR(engine::Camera::Main()->size, kCameraSize, 0.1f) << "off the jetty, the view is as before";
    WalkAlong({24, 19}, false);
    EXPECT_NE(hero->buffPart->GetBuff(kWading), nullptr);
    game.Screenshot("journeys/river_8_wading");
    WalkAlong({24, 24.2f}, false);
    EXPECT_NE(engine::Camera::Main()->GetNode().Find("Streaks"), nullptr) << "it rains about her";
    WalkAlong({27.2f, 24.2f});
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Password));
    TypeCode("0612");
    game.Screenshot("journeys/river_3_lock");
    game.Click("UI_Game_Password/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Password); }, 3);
    game.Pass(0.5f);
    Operate();
    game.StepUntil([] { return StoryState(kChest) == kChestEmptied; }, 3);
    EXPECT_EQ(StoryState(kChest), kChestEmptied);
    EXPECT_EQ(InBag(kChestFirst), 2);
    game.Pass(1);
    game.Screenshot("journeys/river_4_ferry_hut");

    ComeHome();
    EXPECT_TRUE(IsIn(kHome));
    EXPECT_GT(InBag(kFish), 0) << "the catch comes home in the bag";

    // She naps in the hay until dark, and goes back to the ford at night.
    NapInTheHayUntil([] { return Systems().clockSystem->IsCurDayOrNight() == eClockDayAndNight::Night; });
    SetOutFor(kRiver, "芦苇河");
    WalkAlong({24, 14.6f}, false);
    WalkAlong({24, 23.2f}, false);
    game.Pass(2);
    EXPECT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Night);
    game.Screenshot("journeys/river_5_ford_at_night");
}

/// Ahuang comes along to the river, and points out the post where the ferryman cut his number.
TEST_F(RiverJourney, TheDogPointsOutTheFerrymansPost) {
    WinAhuangOver();
    SetOutFor(kRiver, "芦苇河");
    WalkAlong({24, 14.5f}, false);
    WalkAlong({30.5f, 14.5f});
    engine::Node* pDog = nullptr;
    game.StepUntil(
        [&] {
            for (auto* pOut : engine::Scenes::FindAll<CAIFSM_GuYong_Dog_Out>()) pDog = &pOut->GetNode();
            return pDog && PlanarDistance(pDog->Position(), engine::Scenes::FindNode("Carving")->Position()) < 0.9f;
        },
        20);
    game.Pass(1);
    game.Screenshot("journeys/river_8_the_dog_points");
}

// Early in the morning the fisherman's skiff lies moored off the end of the jetty.
TEST_F(RiverJourney, FindsTheFishermansSkiffOffTheJettyInTheMorning) {
    // She naps in the hay through the night, and sets out once it is light.
    NapInTheHayTillTheNextMorning();
    SetOutFor(kRiver, "芦苇河");
    ASSERT_TRUE(engine::Scenes::FindNode("Skiff")->IsActiveSelf());
    WalkAlong({24, 14.5f}, false);
    WalkAlong({33.7f, 14.5f});
    WalkAlong({33.7f, 17.6f}, false);
    game.Pass(1);
    game.Screenshot("journeys/river_9_the_skiff");
}

}  // namespace
