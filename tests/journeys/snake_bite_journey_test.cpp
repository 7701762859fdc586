#include <gmock/gmock.h>

#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/render/particles.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "world/display/animator_scripts.h"

namespace {

constexpr int kRattlesnake = 109;

/// The bubbles of the poison that Ahe carries, if any.
engine::ParticleEmitter* PoisonOn(engine::Node& hero) {
    for (auto* pRotator : hero.GetAllInChildren<CParticleSystemRotator>()) {
        if (auto* pEmitter = pRotator->GetNode().Get<engine::ParticleEmitter>()) return pEmitter;
    }
    return nullptr;
}

using SnakeBiteJourney = SettingOutJourney;

// Among the warm stones behind the shore a rattlesnake bites Ahe, and its bite always poisons: the bubbles of the
// poison rise upright from her whichever way she turns as she gets away.
TEST_F(SnakeBiteJourney, ARattlesnakesBitePoisonsAheAndItsBubblesRiseUprightHoweverSheTurns) {
    game.ResizeScreen(1280, 720);
    SetOutFor(kRiver, "芦苇河");
    engine::Node& me = hero->GetNode();
    WalkWithKeys(game, me, {36, 2.4f}, {.bAcrossFirst = true, .fReach = 0.3f});
    WalkWithKeys(game, me, {36, 5.6f}, {.bAcrossFirst = false, .fReach = 0.3f});
    WalkWithKeys(game, me, {41.4f, 5.9f}, {.bAcrossFirst = true, .fReach = 0.3f});
    // She steps up to the nearest snake among the stones and strikes at it; it bites back.
    engine::Node* pSnake = nullptr;
    for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>()) {
        engine::Node& creature = pEntity->GetNode();
        if (pEntity->nConfigID != kRattlesnake) continue;
        if (!pSnake ||
            glm::distance(creature.Position(), me.Position()) < glm::distance(pSnake->Position(), me.Position()))
            pSnake = &creature;
    }
    ASSERT_NE(pSnake, nullptr);
    game.StepUntil(
        [&] {
            if (hero->buffPart->GetBuff(kPoisoned)) return true;
            if (glm::distance(engine::Vec2(pSnake->Position()), engine::Vec2(me.Position())) > 1.2f)
                WalkWithKeys(game, me, engine::Vec2(pSnake->Position()), {.fReach = 1});
            StrikeWithStick(game, me, *pSnake, 0.2f);
            return hero->buffPart->GetBuff(kPoisoned) != nullptr;
        },
        30);
    game.Step(2);
    ASSERT_NE(PoisonOn(me), nullptr);
    game.Screenshot("journeys/snake_bite_1_poisoned");

    for (const engine::Key key : {engine::Key::Left, engine::Key::Down}) {
        game.HoldFor(key, 0.5f);
        game.Step(2);
        const engine::ParticleEmitter* pBubbles = PoisonOn(me);
        ASSERT_NE(pBubbles, nullptr) << "the poison lasts a while";
        EXPECT_NEAR(pBubbles->startRotation, -pBubbles->GetNode().Angles().z * engine::kRadiansPerDegree, 1e-4f);
    }
    game.Screenshot("journeys/snake_bite_2_getting_away");
}

}  // namespace
