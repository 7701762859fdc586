#include "combat/displays/lightning.h"
#include "combat/fight/fight_system.h"
#include "combat/fight/indicators.h"
#include "combat_test.h"
#include "core/game_system.h"
#include "engine/render/camera.h"

namespace {

using Look = CombatTest;

TEST_F(Look, TrapsShotsWarningsAndLightningOnTheGround) {
    game.ResizeScreen(1280, 720);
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
    const engine::Vec2 pixel = engine::Camera::Main()->WorldToScreen({-3, 1});
    const engine::Color trap = frame->GetPixel(pixel.x, pixel.y);
    EXPECT_GT(trap.r, trap.g);
}

}  // namespace
