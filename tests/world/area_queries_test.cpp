/*
 * Checks the box, sector and circle searches of the 2D collider manager against colliders spawned
 * in the test engine. The box and sector tests move a single pebble of radius 0.01 to a point and
 * search from the origin, so a count of 1 means that the point is covered. The searches write into
 * one shared result list.
 */
#include "support/engine_test.h"
#include "world/physics_2d_collider_mgr.h"

namespace {

using engine::kAllLayers;
using engine::Vec2;

class AreaQueries : public EngineTest {
protected:
    void PutPebble(Vec2 at) { pebble.SetPosition(engine::ToVec3(at)); }
    bool InBox(Vec2 at, Vec2 direction) {
        PutPebble(at);
        return mgr.OverlapWithBox({0, 0}, direction, 2, 5, found, kAllLayers) == 1;
    }
    bool InSector(Vec2 at, Vec2 direction, float angle, float distance = 4) {
        PutPebble(at);
        return mgr.OverlapWithSector({0, 0}, direction, angle, distance, found, kAllLayers) == 1;
    }

    engine::Node& pebble = Spawn("CircleCollider: {radius: 0.01, trigger: true}");
    CPhysics2DColliderMgr& mgr = CPhysics2DColliderMgr::Instance();
    CPhysics2DColliderMgr::Colliders found;
};

TEST_F(AreaQueries, ABoxReachesFromTheOriginAlongItsOwnDirection) {
    EXPECT_TRUE(InBox({0.9f, 4.9f}, {0, 1}));
    EXPECT_FALSE(InBox({1.1f, 2}, {0, 1}));
    EXPECT_FALSE(InBox({0, -0.1f}, {0, 1}));
    // The box is 2 wide and 5 long whatever the length of direction: with {-3, 0} it still ends at
    // x -5, so -4.9 is inside.
    EXPECT_TRUE(InBox({-4.9f, 0}, {-3, 0}));
}

TEST_F(AreaQueries, ASectorCoversItsAngleHoweverWide) {
    for (const float angle : {10, 90, 180, 200, 300, 360, 400}) {
        for (const float heading : {0, 37, 180, 251}) {
            const Vec2 direction = engine::Rotated(Vec2(1, 0), heading);
            // The offsets run from -178 to 170 and miss each half angle, so the pebble's own
            // radius decides nothing: for 90 the nearest are 38 and -46, against 45.
            for (float off = -178; off < 180; off += 12) {
                const Vec2 way = engine::Rotated(direction, off);
                EXPECT_EQ(InSector(way * 3.5f, direction, angle), std::abs(off) <= angle / 2) << angle << " " << off;
                EXPECT_FALSE(InSector(way * 4.1f, direction, angle));
            }
        }
    }
}

TEST_F(AreaQueries, ShapesWithoutSizeFindNothingExceptASectorWithoutLength) {
    EXPECT_TRUE(InSector({0, 0}, {1, 0}, 90, 0));
    EXPECT_FALSE(InSector({0, 0}, {1, 0}, 0));
    EXPECT_EQ(mgr.OverlapWithCircle({0, 0}, 0, found, kAllLayers), 0);
    EXPECT_EQ(mgr.OverlapWithBox({0, 0}, {1, 0}, 0, 1, found, kAllLayers), 0);
    EXPECT_THAT(found, testing::IsEmpty());
}

TEST_F(AreaQueries, ResultsAreCappedAndTheProbeIsMadeAgainWhenDestroyed) {
    // With the pebble itself there are 1006 colliders, all within 20 of the origin.
    for (int i = 0; i < 1005; ++i) pebble.CloneAt({i * 0.01f, 0, 0}, {});

    EXPECT_EQ(mgr.OverlapWithCircle({0, 0}, 20, found, kAllLayers), 1000);
    engine::Scenes::FindNode("Physics2DCollider_Circle")->DestroyNow();
    // The circle ends at x -0.005, so it touches only the pebble and the clone at 0, whose edges
    // reach -0.01.
    EXPECT_EQ(mgr.OverlapWithCircle({-1, 0}, 0.995f, found, kAllLayers), 2);
}

}  // namespace
