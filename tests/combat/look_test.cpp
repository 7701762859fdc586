/*
 * Checks that the warnings drawn on the ground cover the area that the matching hit takes, first
 * by the rectangles of their nodes and then by the colours in a screenshot. The last test puts
 * traps, shots, a warning and lightning into one picture. Warnings are played through the fight
 * system's indicators with no fade-in, so a few steps are enough before looking.
 */
#include "combat/displays/lightning.h"
#include "combat/fight/fight_system.h"
#include "combat/fight/indicators.h"
#include "combat_test.h"
#include "core/game_system.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"

namespace {

using Look = CombatTest;

void ExpectBounds(CIndicatorBase& indicator, std::string_view szPath, engine::Rect expected) {
    engine::Node* pNode = indicator.GetNode().FindChild(szPath);
    // A failed ASSERT leaves this helper but not the test that called it, so the other paths are
    // still checked.
    ASSERT_NE(pNode, nullptr) << szPath;
    const engine::Rect bounds = pNode->GetRect().WorldRect();
    for (const auto& [actual, wanted] : {std::pair(bounds.min, expected.min), std::pair(bounds.max, expected.max)}) {
        EXPECT_NEAR(actual.x, wanted.x, 1e-4f) << szPath;
        EXPECT_NEAR(actual.y, wanted.y, 1e-4f) << szPath;
    }
}

// A thrust hits a box that reaches its height ahead of the origin, and a sweep a fan whose tip is the origin.
TEST_F(Look, AWarningCoversTheGroundThatItsHitTakes) {
    IIndicatorSystem* pIndicators = Systems().fightSystem->indicatorSystem();
    // The origin is the middle of the near edge: from (1, 2) upwards, a width of 2 and a reach of
    // 5 cover x from 0 to 2 and y from 2 to 7.
    const CIndicatorHandle box = pIndicators->PlayBox(nullptr, {1, 2, 0}, {0, 1, 0}, 2, 5, 0, 5);
    const CIndicatorHandle sector = pIndicators->PlaySector(nullptr, {-2, -1, 0}, {1, 0, 0}, 3, 90, 0, 5);
    ASSERT_TRUE(box && sector);
    game.Step();
    for (const std::string_view szPath : {"Area", "Surge"}) ExpectBounds(*box.Get(), szPath, {{0, 2}, {2, 7}});
    for (const std::string_view szFan : {"Area", "Charge"}) {
        // The rectangles hold the full half circle ahead of the tip, 3 to each side, although a
        // fan of 90 degrees reaches only about 2.12 sideways. Left and right are as seen when
        // facing along the fan, so left is the upper half here.
        ExpectBounds(*sector.Get(), szFan, {{-2, -4}, {1, 2}});
        ExpectBounds(*sector.Get(), fmt::format("{}/Img_Left", szFan), {{-2, -1}, {1, 2}});
        ExpectBounds(*sector.Get(), fmt::format("{}/Img_Right", szFan), {{-2, -4}, {1, -1}});
    }
    // The edges lie half the angle to either side of the facing at 0 degrees. The right one is -45
    // degrees, which reads as 315.
    for (const auto& [szLine, fAngle] : {std::pair("Line_Left", 45.f), std::pair("Line_Right", 315.f)}) {
        engine::Node& line = *sector.Get()->GetNode().FindChild(szLine);
        EXPECT_NEAR(line.Position().x, -2, 1e-4f) << szLine;
        EXPECT_NEAR(line.Position().y, -1, 1e-4f) << szLine;
        EXPECT_NEAR(line.Angles().z, fAngle, 1e-3f) << szLine;
        EXPECT_NEAR(line.GetRect().Size().x, 3, 1e-4f) << szLine;
    }
}

TEST_F(Look, AWarningIsDrawnAheadOfItsOriginAndNotBehind) {
    game.ResizeScreen(640, 360);
    Spawn(R"(
Camera: {size: 3}
children:
  Meadow: {from: ground/meadow})");
    IIndicatorSystem* pIndicators = Systems().fightSystem->indicatorSystem();
    pIndicators->PlaySector(nullptr, {-1, 0, 0}, {1, 0, 0}, 2.5f, 90, 0, 5);
    pIndicators->PlayBox(nullptr, {3, -2.5f, 0}, {0, 1, 0}, 1, 4, 0, 5);
    game.Step(3);
    const auto frame = game.Screenshot("combat/ground_warnings");
    // The meadow is greener than it is red, so red minus green is below zero on bare ground and
    // rises above it where a warning lies.
    const auto Redness = [&](engine::Vec3 v3Point) {
        const engine::Vec2 pixel = engine::Camera::Main()->WorldToScreen(v3Point);
        const engine::Color color = frame->GetPixel(pixel.x, pixel.y);
        return color.r - color.g;
    };
    // The fan's tip is at (-1, 0) with a radius of 2.5. The point (0.3, 1) is about 38 degrees off
    // its middle and so within the 45 allowed.
    for (const engine::Vec3& v3Inside :
         {engine::Vec3(1.2f, 0, 0), engine::Vec3(0.3f, 1, 0), engine::Vec3(0.3f, -1, 0), engine::Vec3(3, 1.2f, 0)})
        EXPECT_GT(Redness(v3Inside), 0) << v3Inside.x << ", " << v3Inside.y;
    // These are a point behind the fan, one about 68 degrees off its middle, one about 2.83 from
    // its tip and so beyond its radius, and one below the box's near edge at y = -2.5.
    for (const engine::Vec3& v3Outside :
         {engine::Vec3(-1.8f, 0, 0), engine::Vec3(-0.6f, 1, 0), engine::Vec3(1, 2, 0), engine::Vec3(3, -2.8f, 0)})
        EXPECT_LT(Redness(v3Outside), 0) << v3Outside.x << ", " << v3Outside.y;
}

TEST_F(Look, TrapsShotsWarningsAndLightningOnTheGround) {
    game.ResizeScreen(1280, 720);
    // The bolt and the arc get their ends from sibling nodes by name, so those plain nodes have to
    // be in the same scene.
    Spawn(R"(
Camera: {size: 3}
children:
  Meadow: {from: ground/meadow}
  Trap: {from: combat/traps/placed_jaw_trap, at: [-3, 1]}
  Arrow: {from: combat/projectiles/ammo_arrow, at: [-1, 1.5], angle: 10}
  Bolt: {from: combat/projectiles/ammo_bolt, at: [-1, 0.8]}
  Stone: {from: combat/projectiles/ammo_pebble, at: [-1, 0.1]}
  Bullet: {from: combat/projectiles/ammo_bullet, at: [0, 1.5]}
  Pellet: {from: combat/projectiles/ammo_pellet, at: [0, 0.8]}
  From: {at: [1.5, -1.5]}
  To: {at: [4.5, -0.5]}
  Spark: {from: combat/effects/lightning_bolt, CUVChainLightning: {start: From, target: To}}
  Left: {at: [-4.5, -2]}
  Right: {at: [-1.5, -2]}
  Arc: {from: combat/effects/lightning_arc, CLightingEffect: {m_pStartPoint: Left, m_pEndPoint: Right}})");
    Systems().fightSystem->indicatorSystem()->PlayCircle(nullptr, {3, 1.5f, 0}, 1, 0, 5);
    game.Step(3);
    const auto frame = game.Screenshot("combat/ground_displays");
    // This is where the trap was placed. Grass would show more green than red there, so a trap
    // that is not drawn fails the check; the rest of the scene is there for the picture.
    const engine::Vec2 pixel = engine::Camera::Main()->WorldToScreen({-3, 1});
    const engine::Color trap = frame->GetPixel(pixel.x, pixel.y);
    EXPECT_GT(trap.r, trap.g);
}

}  // namespace
