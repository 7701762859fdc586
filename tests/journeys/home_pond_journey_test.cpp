#include <gmock/gmock.h>

#include "combat/entity.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"

namespace {

using HomePondJourney = SettingOutJourney;

// Out of the gate and along the east track to the pond, where the reeds of its banks show faintly upside down in
// the still water.
TEST_F(HomePondJourney, TheReedsOfThePondShowFaintlyInItsStillWater) {
    game.ResizeScreen(1280, 720);
    WalkTo({20, 7.4f});
    WalkTo({30, 7.4f});
    WalkTo({31.4f, 8.4f});
    game.Pass(0.5f);
    const engine::Node& reflections = *engine::Scenes::FindNode("Work")->FindChild("Reflections");
    for (const auto* pSprite : reflections.GetAllInChildren<engine::SpriteRenderer>())
        EXPECT_FLOAT_EQ(pSprite->GetColor().a, 0.3f) << pSprite->GetNode().Path();
    for (const auto* pSprite :
         engine::Scenes::FindNode("Work")->FindChild("Reeds")->GetAllInChildren<engine::SpriteRenderer>())
        EXPECT_FLOAT_EQ(pSprite->GetColor().a, 1) << "the reeds themselves stand solid";
    game.Screenshot("journeys/home_pond_reflections");
}

}  // namespace
