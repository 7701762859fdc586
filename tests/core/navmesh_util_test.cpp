/*
 * Checks which scenery blocks a line of sight, and which points count as on the navigation mesh or
 * within reach.
 */
#include "core/navmesh_util.h"

#include "support/game/game_test.h"

namespace {

using NavmeshUtil = GameTest;

TEST_F(NavmeshUtil, OnlySolidSceneryBlocksSight) {
    Spawn(R"(
children:
  Zone: {at: [1, 0], BoxCollider: {trigger: true}}
  Boar: {at: [2, 0], layer: Unit, CircleCollider: {}}
  Hero: {layer: Player, CircleCollider: {}}
  Wall: {at: [3.5, 0], BoxCollider: {}}
)");
    engine::Vec2 point;

    EXPECT_TRUE(CNavmeshUtil::CheckLOS({0, 0}, {2.9f, 0}, point));
    EXPECT_EQ(point, engine::Vec2(2.9f, 0));
    // The trigger, the unit and the player are passed; the wall stops the line, and the point lies
    // just short of it.
    EXPECT_FALSE(CNavmeshUtil::CheckLOS({0, 0}, {9, 0}, point));
    EXPECT_NEAR(point.x, 2.99f, 1e-4f);
    EXPECT_TRUE(CNavmeshUtil::CheckLOS({1, 0}, {1, 0}));
}

TEST_F(NavmeshUtil, IslandsAreOnTheMeshButOutOfReach) {
    // The box is taller than the area and cuts it in two at x = 5, so {9, 9} cannot be reached
    // from {1, 1}.
    Spawn("{NavigationArea: {bounds: [0, 0, 10, 10]}, at: [5, 5], BoxCollider: {size: [1, 20]}}");

    EXPECT_TRUE(CNavmeshUtil::PointIsOnNavmesh({10.05f, 5}));
    EXPECT_FALSE(CNavmeshUtil::PointIsOnNavmesh({10.2f, 5}));
    EXPECT_TRUE(CNavmeshUtil::PointIsValid({1, 1}, {3, 9}));
    EXPECT_FALSE(CNavmeshUtil::PointIsValid({1, 1}, {9, 9}));
}

}  // namespace
