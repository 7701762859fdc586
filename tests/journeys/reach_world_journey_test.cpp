#include <gmock/gmock.h>

#include <vector>

#include "combat/entity.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "journeys/setting_out.h"
#include "support/game/walking.h"

namespace {

constexpr int kRiver = 120;

using PastureJourney = SettingOutJourney;

// By the river's pasture the sheep do not stand as one: now one lowers its head to crop the grass, now another
// flicks its tail, each in its own time.
TEST_F(PastureJourney, TheSheepCropTheGrassAndFlickTheirTailsEachInItsOwnTime) {
    game.ResizeScreen(1280, 720);
    SetOutFor(kRiver, "芦苇河");
    WalkRoundWithKeys(game, hero->GetNode(), {24, 6.5f}, {.fReach = 0.4f});
    WalkRoundWithKeys(game, hero->GetNode(), {15.6f, 7.4f}, {.fReach = 0.4f});
    // She keeps to the edge of the pasture, where the flock does not mind her; its name has come and gone.
    game.Pass(4);

    std::vector<engine::Animator*> listFlock;
    for (engine::Node* pSheep : Living("Pasture"))
        for (auto* pAnimator : pSheep->GetAllInChildren<engine::Animator>())
            if (pAnimator->HasState("graze")) listFlock.push_back(pAnimator);
    ASSERT_EQ(listFlock.size(), 3U);

    bool bGrazing = false, bFlicking = false, bApart = false;
    for (int nFrame = 0; nFrame < 30 * 60 && !(bGrazing && bFlicking && bApart); ++nFrame) {
        game.Step();
        int nIdle = 0;
        for (const engine::Animator* pAnimator : listFlock) {
            if (pAnimator->StateName() == "graze" && !bGrazing) {
                bGrazing = true;
                game.Screenshot("journeys/reach_world_1_a_sheep_crops_the_grass");
            }
            bFlicking = bFlicking || pAnimator->StateName() == "flick";
            nIdle += pAnimator->StateName() == "idle" ? 1 : 0;
        }
        // One of the flock is busy while another stands.
        bApart = bApart || (nIdle > 0 && nIdle < static_cast<int>(listFlock.size()));
    }
    EXPECT_TRUE(bGrazing);
    EXPECT_TRUE(bFlicking);
    EXPECT_TRUE(bApart) << "the whole flock moves as one";
}

}  // namespace
