#include <gmock/gmock.h>

#include "combat/entity.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"

namespace {

using HomeSightsJourney = SettingOutJourney;

// Out of the gate and along the east track to the pond, under the place's name and the clock on their band, where the
// reeds of its banks show faintly upside down in the still water.
TEST_F(HomeSightsJourney, TheWeathervaneTurnsAfterTheWindAndTheReedsOfThePondShowFaintlyInItsWater) {
    game.ResizeScreen(1280, 720);

    // From the yard, the weathervane on the roof: when the wind veers, its arrow swings round after it, closing a
    // share of the way each moment, and then points with it.
    engine::Node& vane = *engine::Scenes::FindNode("Weathervane");
    engine::Node& wind = *vane.FindChild("Wind");
    engine::Node& arrow = *vane.FindChild("Arrow");
    const auto Behind = [&] { return std::abs(std::remainder(wind.Angles().z - arrow.Angles().z, 360.0f)); };
    game.StepUntil([&] { return Behind() > 20; }, 60);
    // The gust itself is over in a few moments; the arrow is still on its way round.
    game.Step(4);
    const float fBehind = Behind();
    game.Step();
    EXPECT_LT(Behind(), fBehind) << "it swings round after the wind";
    EXPECT_GT(Behind(), 1) << "not all at once";
    LookAt(vane, "journeys/home_sights_1_the_weathervane");
    game.StepUntil([&] { return Behind() < 0.01f; }, 2);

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
    // The band behind the place's name and the clock, high on the left, is as wide as the longer line.
    engine::Node& lines = game.Shown("Panel_Status/Lines");
    EXPECT_FLOAT_EQ(game.Shown("Panel_Status/BG").GetRect().Size().x, lines.GetRect().Size().x + 48);
    EXPECT_LT(lines.GetRect().Size().x, 312);
    game.Screenshot("journeys/home_sights_2_the_pond");
}

}  // namespace
