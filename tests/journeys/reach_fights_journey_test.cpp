#include <gmock/gmock.h>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"

namespace {

constexpr int kShoreCrab = 110;

/// Ahe by the river, on the muddy shore where the crabs sidle about.
class ClawsJourney : public SettingOutJourney {
protected:
    ClawsJourney() { game.ResizeScreen(1280, 720); }

    void WalkAlong(engine::Vec2 v2To, bool bAcrossFirst = true) {
        WalkWithKeys(game, hero->GetNode(), v2To, {.bAcrossFirst = bAcrossFirst, .fReach = 0.3f});
    }
    engine::Node* NearestCrab() const {
        engine::Node* pCrab = nullptr;
        const engine::Vec2 v2Her = engine::Vec2(hero->GetNode().Position());
        for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>()) {
            if (pEntity->nConfigID != kShoreCrab || !pEntity->fightObj || pEntity->fightObj->IsDead()) continue;
            engine::Node& crab = pEntity->GetNode();
            if (!pCrab || glm::distance(engine::Vec2(crab.Position()), v2Her) <
                              glm::distance(engine::Vec2(pCrab->Position()), v2Her))
                pCrab = &crab;
        }
        return pCrab;
    }
};

// The crab holds its great claws up before it: a blow from the front is taken on them and does it no harm, and the
// fight says so over it.
TEST_F(ClawsJourney, AShoreCrabTakesABlowFromTheFrontOnItsClaws) {
    SetOutFor(kRiver, "芦苇河");
    WalkAlong({24, 14.5f}, false);
    WalkAlong({34, 14.5f});
    engine::Node* pCrab = NearestCrab();
    ASSERT_NE(pCrab, nullptr);
    CFightObj& shell = *pCrab->Get<CFightObj>();

    const auto beforeIt = [&] {
        const engine::Vec2 v2Her = engine::Vec2(hero->GetNode().Position()) - engine::Vec2(pCrab->Position());
        return glm::length(v2Her) < 1.4f && glm::dot(glm::normalize(v2Her), engine::Vec2(pCrab->Right())) > 0.7f;
    };
    bool bBlocked = false;
    int nHPBlocked = 0;
    for (int nTry = 0; nTry < 12 && !bBlocked; ++nTry) {
        const engine::Vec2 v2Spot = engine::Vec2(pCrab->Position()) + engine::Vec2(pCrab->Right()) * 1.1f;
        WalkRoundWithKeys(game, hero->GetNode(), v2Spot, {.fReach = 0.3f, .stop = beforeIt});
        if (!beforeIt()) continue;
        const int nBefore = shell.GetCurHP();
        StrikeWithStick(game, hero->GetNode(), *pCrab, 0.2f);
        for (int i = 0; i < 30 && !bBlocked; ++i) {
            game.Step();
            bBlocked = game.Sees("格挡");
        }
        if (bBlocked) {
            nHPBlocked = nBefore - shell.GetCurHP();
            game.Screenshot("journeys/reach_fights_1_the_crab_blocks");
        }
    }
    ASSERT_TRUE(bBlocked) << "no blow from the front was taken on the claws";
    EXPECT_EQ(nHPBlocked, 0) << "a blow on the claws does the crab no harm";
}

// The mantis of the reed bed slashes again and again while she stays in reach, and pauses after the last slash of a
// run before it goes on; the shore crab, slower, always waits a while after its nip.
TEST_F(ClawsJourney, TheMantisChainsItsSlashesAndPausesAfterARun) {
    SetOutFor(kRiver, "芦苇河");
    WalkAlong({24, 14.5f}, false);
    WalkAlong({24, 24.2f}, false);
    engine::Node& mantis = *engine::Scenes::FindNode("Mantis");
    engine::Animator* pLimbs = nullptr;
    for (auto* pAnimator : mantis.GetAllInChildren<engine::Animator>())
        if (pAnimator->HasState("attack_pre")) pLimbs = pAnimator;
    ASSERT_NE(pLimbs, nullptr);
    WalkRoundWithKeys(game, hero->GetNode(), engine::Vec2(mantis.Position()) + engine::Vec2{-1.2f, -0.4f},
                      {.fReach = 0.4f, .stop = [&] {
                           return glm::distance(engine::Vec2(mantis.Position()),
                                                engine::Vec2(hero->GetNode().Position())) < 1.3f;
                       }});
    StrikeWithStick(game, hero->GetNode(), mantis, 0.2f);

    // She stands her ground, and watches how its slashes follow each other: straight from one into the wind-up of
    // the next, or first back to its guard for a moment.
    bool bChained = false, bPaused = false;
    std::string szLast(pLimbs->StateName());
    for (int nFrame = 0; nFrame < 40 * 60 && !(bChained && bPaused) && !hero->fightObj->IsDead(); ++nFrame) {
        game.Step();
        const std::string szNow(pLimbs->StateName());
        if (szNow == szLast) continue;
        if (szLast == "attack_do" && szNow == "attack_pre") {
            if (!bChained) game.Screenshot("journeys/reach_fights_3_the_mantis_slashes_again");
            bChained = true;
        }
        if (szLast == "attack_do" && szNow == "idle") bPaused = true;
        szLast = szNow;
        // She keeps close to it, as it sidesteps about her.
        if (nFrame % 60 == 0 &&
            glm::distance(engine::Vec2(mantis.Position()), engine::Vec2(hero->GetNode().Position())) > 1.6f)
            WalkWithKeys(game, hero->GetNode(), engine::Vec2(mantis.Position()), {.fReach = 1.1f});
    }
    EXPECT_TRUE(bChained) << "no slash ran into the next";
    EXPECT_TRUE(bPaused) << "no run of slashes ended in a pause";
}

/// Ahe at home with the map of the waterworks in her bag, and nothing in her hands.
class VineJourney : public SettingOutJourney {
protected:
    VineJourney() : SettingOutJourney(kLairMap) {}
};

// The vines at the way into the waterworks are tough and springy: her bare fists do nothing to them, and the fight
// says so over the vine.
TEST_F(VineJourney, AVineShrugsOffHerBareFists) {
    SetOutFor(kLair, "灰枯巢穴", kDragToTheNorth);
    WalkTo({18, 7.6f});
    engine::Node& vine = *engine::Scenes::FindNode("VineWest");
    CFightObj& stem = *vine.Get<CFightObj>();
    const int nBefore = stem.GetCurHP();
    WalkRoundWithKeys(game, hero->GetNode(), engine::Vec2(vine.Position()) + engine::Vec2{0.9f, -0.6f},
                      {.fReach = 0.3f});
    bool bImmune = false;
    for (int nBlow = 0; nBlow < 4 && !bImmune; ++nBlow) {
        StrikeWithStick(game, hero->GetNode(), vine, 0.1f);
        for (int i = 0; i < 30 && !bImmune; ++i) {
            game.Step();
            bImmune = game.Sees("免疫");
        }
    }
    ASSERT_TRUE(bImmune);
    game.Screenshot("journeys/reach_fights_2_the_vine_shrugs_it_off");
    EXPECT_EQ(stem.GetCurHP(), nBefore);
}

}  // namespace
