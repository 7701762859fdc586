/*
 * Spawns grass, a clearing, a road and a pond, then judges them by single pixels of two
 * screenshots. By day the green, red or blue channel has to lead at a point on each kind of
 * ground; after a darkness sprite and a lamp sprite are added, the same points are read again and
 * compared with the day's values.
 */
#include "engine/render/camera.h"
#include "support/game/game_test.h"

namespace {

using Ground = GameTest;

TEST_F(Ground, ShowsGrassEarthAndWaterByLamplight) {
    game.ResizeScreen(1280, 720);
    Spawn(R"(
Camera: {size: 4.5}
children:
  Meadow: {from: ground/meadow}
  Camp: {from: ground/clearing, PolygonRenderer: {points: [[-2, 0], [0, 1.5], [2, 0.5], [1.5, -1.2], [-1, -1.5]]}}
  Road: {from: ground/path, LineRenderer: {points: [[-9, -3], [-4, -2], [0, 0], [3.5, 2.4], [6, 2.6]]}}
  Pond: {from: ground/pond, PolygonRenderer: {points: [[3, -2], [5, -0.5], [7.5, -1], [7, -4], [5, -3]]}})");
    const auto at = [](const auto& frame, engine::Vec2 world) {
        const engine::Vec2 pixel = engine::Camera::Main()->WorldToScreen(world);
        return frame->GetPixel(pixel.x, pixel.y);
    };
    const auto day = game.Screenshot("ground_by_day");
    // The points follow from the shapes above: (-4, -2) is a corner of the road's line, (5.5, -2)
    // lies inside the pond's outline, and (-5, 3) is outside the camp, road and pond. Moving a
    // shape means moving its point.
    const engine::Color grass = at(day, {-5, 3}), earth = at(day, {-4, -2}), water = at(day, {5.5f, -2});
    EXPECT_GT(grass.g, std::max(grass.r, grass.b));
    EXPECT_GT(earth.r, std::max(earth.g, earth.b));
    EXPECT_GT(water.b, std::max(water.r, water.g));

    Spawn(
        R"(SpriteRenderer: {sprite: soft_spot.png, size: [200, 200], color: "#141c3cd0", blend: Darkness, sortingLayer: Night})");
    Spawn(R"(SpriteRenderer: {sprite: soft_spot.png, size: [7, 7], color: "#ffe6b8", blend: Lamp})");
    const auto night = game.Screenshot("ground_by_night");
    EXPECT_LT(at(night, {-5, 3}).g, grass.g / 2);
    // The lamp is 7 wide, so it reaches 3.5 from the middle: the grass at x = -5 stays dark while
    // (0, 0) keeps its daytime red.
    EXPECT_NEAR(at(night, {0, 0}).r, at(day, {0, 0}).r, 0.02f);
}

}  // namespace
