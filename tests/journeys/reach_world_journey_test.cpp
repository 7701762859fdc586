#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "world/triggers/collider_trigger.h"

namespace {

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

/// Whether one of the place's sounding areas is playing the sound.
bool Sounds(const std::string& szSound) {
    for (const auto* pArea : engine::Scenes::FindAll<CColliderTriggerPart_PlaySound>()) {
        const auto* pSource = pArea->GetNode().Get<engine::AudioSource>();
        if (!pSource) continue;
        const std::vector<std::string> listKey = pSource->PlayingKeys();
        if (std::ranges::find(listKey, szSound) != listKey.end()) return true;
    }
    return false;
}

using RiverSoundsJourney = SettingOutJourney;

// The ford splashes as she wades in, and the boards of the jetty creak as she steps out on them.
TEST_F(RiverSoundsJourney, TheFordSplashesAndTheJettyCreaksUnderfoot) {
    game.ResizeScreen(1280, 720);
    SetOutFor(kRiver, "芦苇河");
    engine::Node& me = hero->GetNode();
    WalkWithKeys(game, me, {24, 14.5f}, {.bAcrossFirst = false, .fReach = 0.3f});
    EXPECT_FALSE(Sounds("sound_wade.mp3"));
    bool bSplash = false;
    WalkWithKeys(game, me, {24, 17.6f},
                 {.bAcrossFirst = false, .fReach = 0.3f, .stop = [&] { return bSplash = Sounds("sound_wade.mp3"); }});
    EXPECT_TRUE(bSplash) << "she waded in without a splash";
    game.HoldFor(engine::Key::Up, 0.6f);
    game.Screenshot("journeys/reach_world_2_wading_in");

    WalkWithKeys(game, me, {24, 14.5f}, {.bAcrossFirst = false, .fReach = 0.3f});
    WalkWithKeys(game, me, {33.7f, 14.5f}, {.fReach = 0.3f});
    bool bCreak = false;
    WalkWithKeys(game, me, {33.7f, 17.6f}, {.bAcrossFirst = false, .fReach = 0.3f, .stop = [&] {
                                                return bCreak = Sounds("sound_planks_creak.mp3");
                                            }});
    EXPECT_TRUE(bCreak) << "the boards of the jetty were silent";
}

}  // namespace
