/*
 * Checks path finding on open ground of 30 by 20 units, with obstacles spawned from YAML text. A
 * spawned area is baked at the first query, so the Walking tests place their obstacles before they
 * ask for anything. The Building tests start from a mesh already baked and must report each change
 * through Rebake with the footprint of what was built or removed. Paths are judged by their
 * status, their length and rays cast along their legs.
 */
#include "engine/navigation/navigation.h"

#include "engine/base/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/queries.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using namespace testing;

class Walking : public EngineTest {
protected:
    Walking() { Spawn("NavigationArea: {bounds: [0, 0, 30, 20]}"); }

    // Sums the legs between neighbouring corners. Starting at 1 makes a path of no corner or one
    // corner 0 long.
    static float LengthOf(const Path& path) {
        float length = 0;
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            length += glm::distance(path.corners[i - 1], path.corners[i]);
        return length;
    }
};

TEST_F(Walking, TheNearestPointIsWithinATrueDistance) {
    EXPECT_EQ(Navigation::NearestPoint({7, 7}, 0), Vec2(7, 7));
    EXPECT_NEAR(Navigation::NearestPoint({-0.05f, 5}, 0.1f).value().x, 0, 1e-3f);
    EXPECT_TRUE(Navigation::NearestPoint({30.05f, 5}, 0.1f));
    EXPECT_FALSE(Navigation::NearestPoint({30.2f, 5}, 0.1f));
    // Each coordinate is within 0.1 of the corner, but the distance is 0.09 * sqrt(2) = 0.127, so
    // a test per axis would wrongly accept it.
    EXPECT_FALSE(Navigation::NearestPoint({-0.09f, -0.09f}, 0.1f));
    EXPECT_FALSE(Navigation::NearestPoint({NAN, 1}, 0.1f));
}

TEST_F(Walking, OnlyShownStaticSolidsAreObstacles) {
    Registry::Shared().AddLayer("Unit", 9);
    // Rock alone cuts a hole. The others are a trigger, a collider whose parent has a Body, one on
    // the Unit layer and an inactive node.
    Spawn(R"(
children:
  Rock: {at: [2, 5], CircleCollider: {}}
  Zone: {at: [5, 5], CircleCollider: {trigger: true}}
  Cart: {at: [8, 5], Body: {}, children: {Wheel: {CircleCollider: {}}}}
  Guard: {at: [11, 5], layer: Unit, CircleCollider: {}}
  Hidden: {at: [14, 5], active: false, CircleCollider: {}}
)");

    // Nothing within 0.6 of the rock's centre is walkable, while a radius of 0 asks whether the
    // very point is.
    EXPECT_FALSE(Navigation::NearestPoint({2, 5}, 0.6f));
    for (const float x : {5, 8, 11, 14}) EXPECT_TRUE(Navigation::NearestPoint({x, 5}, 0)) << x;
}

TEST_F(Walking, APathIsStraightInTheOpenAndGoesRoundAThinWall) {
    // The wall is 0.02 thick and spans y 0 to 10, so the only way past it is above its upper end.
    Spawn("{at: [15, 5], BoxCollider: {size: [0.02, 10]}}");

    EXPECT_THAT(Navigation::FindPath({1, 11}, {29, 19}).corners, ElementsAre(Vec2(1, 11), Vec2(29, 19)));
    const Path round = Navigation::FindPath({5, 2}, {25, 2});
    EXPECT_EQ(round.status, PathStatus::Complete);
    // Over the wall's end at (15, 10) the two legs would measure 2 * sqrt(10² + 8²) = 25.6; the
    // clearance kept from the wall adds the rest.
    EXPECT_NEAR(LengthOf(round), 26.1f, 0.5f);
}

TEST_F(Walking, PathsAreToldApartAsCompletePartialOrInvalid) {
    // At 30 high the wall overlaps the 20 of the area at both ends, so no way round is left.
    Spawn("{at: [15, 10], BoxCollider: {size: [1, 30]}}");

    const Path across = Navigation::FindPath({5, 5}, {25, 5});
    EXPECT_EQ(across.status, PathStatus::Partial);
    // The wall's near face is at 14.5, so the path stops about 0.3 short of it.
    EXPECT_NEAR(across.corners.back().x, 14.2f, 0.15f);
    EXPECT_EQ(Navigation::FindPath({5, 5}, {-0.3f, 5}).status, PathStatus::Invalid);
    EXPECT_EQ(Navigation::FindPath({-3, 5}, {5, 5}).status, PathStatus::Invalid);
    // A start slightly off the mesh is kept as the first corner and a further corner follows
    // before the goal; 3 units off is too far.
    EXPECT_THAT(Navigation::FindPath({-0.5f, 5}, {5, 5}).corners, ElementsAre(Vec2(-0.5f, 5), _, Vec2(5, 5)));
}

TEST_F(Walking, EveryPathThroughAForestArrivesWithoutTouchingATree) {
    // The fixed seed gives the same forest and the same trips on each run.
    Random random(7);
    const auto anywhere = [&] { return Vec2{random.Float(0.0f, 30.0f), random.Float(0.0f, 20.0f)}; };
    for (int x = 1; x < 30; x += 3) {
        for (int y = 1; y < 20; y += 3) {
            // Both steps are 3, an odd number, so x + y changes parity from one tree to the next
            // and circles alternate with turned boxes. The shift of up to 0.6 leaves neighbours in
            // a row at least 2.4 apart, centre to centre.
            Spawn((x + y) % 2 ? "CircleCollider: {}" : "{angle: 25, BoxCollider: {}}")
                .SetPosition({x + random.Float(0.0f, 0.6f), y + random.Float(0.0f, 0.6f), 0});
        }
    }

    for (int trip = 0; trip < 200; ++trip) {
        // A random point may fall inside a tree, so it is first moved to walkable ground at most 2
        // away.
        const Vec2 from = Navigation::NearestPoint(anywhere(), 2).value();
        const Vec2 to = Navigation::NearestPoint(anywhere(), 2).value();
        const Path path = Navigation::FindPath(from, to);
        ASSERT_EQ(path.status, PathStatus::Complete);
        // The added 2 leaves room for a detour on short trips: for a distance of 10 the limit is
        // 15.
        EXPECT_LT(LengthOf(path), 1.3f * glm::distance(from, to) + 2);
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            const Vec2 leg = path.corners[i] - path.corners[i - 1];
            EXPECT_THAT(CastRay(path.corners[i - 1], leg, glm::length(leg)), IsEmpty());
        }
    }
}

TEST_F(Walking, TheMeshGoesWithItsScene) {
    ProvideYaml("void.scene", "children: {}");
    Scenes::Load("void");

    EXPECT_FALSE(Navigation::NearestPoint({5, 5}, 1));
    EXPECT_EQ(Navigation::FindPath({5, 5}, {6, 6}).status, PathStatus::Invalid);
}

// An unpacked scene's mesh is baked as it loads, from what it holds then, not in the first frame that asks for a path.
TEST_F(Walking, ALoadedSceneHasItsMeshBakedBeforePlay) {
    ProvideYaml("yard.scene",
                "children: {Ground: {NavigationArea: {bounds: [0, 0, 20, 20]}}, Rock: {at: [5, 5], "
                "CircleCollider: {}}}");
    Scenes::Load("yard");
    // Spawned after the load and not reported with Rebake, this one must leave no hole in the
    // mesh.
    Spawn("{at: [15, 15], CircleCollider: {}}");

    EXPECT_FALSE(Navigation::NearestPoint({5, 5}, 0.6f));
    EXPECT_TRUE(Navigation::NearestPoint({15, 15}, 0));
}

/// Open ground whose mesh is baked before anything is built on it.
class Building : public Walking {
protected:
    Building() {
        // The result is dropped; the query is made for the bake it causes. The handler then
        // appends the tiles of every later rebake, so a test that counts them has to clear the
        // list first.
        Navigation::NearestPoint({1, 1}, 0);
        Navigation::OnRebaked().Add(
            [this](std::span<const Rect> areas) { listRebaked.insert(listRebaked.end(), areas.begin(), areas.end()); });
    }

    /// Builds a wall across the way from (5, 10) to (25, 10), and tells the mesh.
    Node& BuildWall() {
        Node& wall = Spawn("{at: [15, 10], BoxCollider: {size: [1.5, 8]}}");
        Navigation::Rebake(Navigation::FootprintOf(wall).value());
        return wall;
    }
    // The footprint has to be read while the node still stands, and the rebake has to follow
    // Destroy, or the bake would count the node again.
    static void TakeDown(Node& built) {
        const Rect footprint = Navigation::FootprintOf(built).value();
        built.Destroy();
        Navigation::Rebake(footprint);
    }
    // Casts a ray along each leg and fails on any hit. A path with fewer than two corners passes,
    // so check its status as well.
    static bool WalksClearOfEverything(const Path& path) {
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            const Vec2 leg = path.corners[i] - path.corners[i - 1];
            if (!CastRay(path.corners[i - 1], leg, glm::length(leg)).empty()) return false;
        }
        return true;
    }

    std::vector<Rect> listRebaked;
};

TEST_F(Building, AWayGoesRoundWhatIsBuiltAcrossItAndStraightAgainOnceItIsTakenDown) {
    ASSERT_EQ(Navigation::FindPath({5, 10}, {25, 10}).corners.size(), 2u);

    Node& wall = BuildWall();
    const Path round = Navigation::FindPath({5, 10}, {25, 10});
    EXPECT_EQ(round.status, PathStatus::Complete);
    EXPECT_GT(round.corners.size(), 2u);
    // The straight way is 20; by the wall's end at y 14 or 6 it is at least 2 * sqrt(10² + 4²) =
    // 21.5.
    EXPECT_GT(LengthOf(round), 21);
    EXPECT_TRUE(WalksClearOfEverything(round));
    EXPECT_FALSE(Navigation::NearestPoint({15, 10}, 0.5f));

    // Taken down in this frame, it is gone from the ground at once, though its node goes only at the frame's end.
    TakeDown(wall);
    EXPECT_THAT(Navigation::FindPath({5, 10}, {25, 10}).corners, ElementsAre(Vec2(5, 10), Vec2(25, 10)));
    EXPECT_TRUE(Navigation::NearestPoint({15, 10}, 0));
}

// A table whose top reaches out beyond its legs: walkers keep off the whole of it, though only its legs stop a body.
TEST_F(Building, WalkersKeepOffItsObstacleBoxWhereNothingSolidStands) {
    // The obstacle box is centred at 15 + 0.5 = 15.5 and reaches 2 to either side, hence 13.5 to
    // 17.5; the collider covers only 14.5 to 15.5.
    Node& table =
        Spawn("{at: [15, 10], BoxCollider: {size: [1, 1]}, NavigationObstacle: {size: [4, 1], offset: [0.5, 0]}}");
    const Rect footprint = Navigation::FootprintOf(table).value();
    EXPECT_EQ(footprint.min, Vec2(13.5f, 9.5f));
    EXPECT_EQ(footprint.max, Vec2(17.5f, 10.5f));
    Navigation::Rebake(footprint);

    EXPECT_FALSE(Navigation::NearestPoint({17, 10}, 0.5f)) << "on the ground under its top";
    EXPECT_TRUE(Navigation::NearestPoint({17, 12}, 0));
    EXPECT_TRUE(CastRay({17, 8}, {0, 1}, 4).empty()) << "a body is stopped there";
    const Path round = Navigation::FindPath({17, 6}, {17, 14});
    EXPECT_EQ(round.status, PathStatus::Complete);
    // A ray meets only colliders and would miss the table top, so the path is held against the
    // footprint itself.
    EXPECT_FALSE(Navigation::Crosses(round.corners, std::array{footprint}));
}

TEST_F(Building, OnlyTheTilesUnderWhatIsBuiltAreBakedAgainAsAWholeBakeWouldHaveThem) {
    Random random(3);
    for (int i = 0; i < 12; ++i) {
        Spawn("{angle: 30, BoxCollider: {size: [0.8, 0.5]}}")
            .SetPosition({random.Float(1.0f, 29.0f), random.Float(1.0f, 19.0f), 0});
    }
    // The clutter is baked in and the list emptied, so that what is listed from here on comes from
    // the wall and the post alone.
    Navigation::Rebake({{0, 0}, {30, 20}});
    Navigation::RebakeNow();
    listRebaked.clear();
    BuildWall();
    // A post just inside the corner where four tiles meet changes the edges of all four.
    Node& post = Spawn("{at: [13.1, 13.1], BoxCollider: {size: [0.4, 0.4]}}");
    Navigation::Rebake(Navigation::FootprintOf(post).value());
    Navigation::RebakeNow();

    // The wall and its clearance lie in two columns of tiles, three tiles high, and the post in the corner of four;
    // the mesh has 5 by 4.
    EXPECT_LE(listRebaked.size(), 8u);
    // A tile may change though the built box lies outside it, because clearance reaches past the
    // box. Growing the tile by 1 allows for that: one ending at x 13.3 grows to 14.3 and meets the
    // wall at 14.25, one ending at 13.2 does not.
    const auto reaches = [](const Rect& tile, const Rect& built) {
        return Rect{tile.min - 1.0f, tile.max + 1.0f}.Overlaps(built);
    };
    for (const Rect& tile : listRebaked) {
        EXPECT_TRUE(reaches(tile, {{14.25f, 6}, {15.75f, 14}}) || reaches(tile, {{12.9f, 12.9f}, {13.3f, 13.3f}}))
            << tile.min.x << ", " << tile.min.y;
    }
    // A fresh bake of the whole scene is the reference for the patched mesh.
    const NavMesh whole(Scenes::Find<NavigationArea>()->Bake(Scenes::Roots()));
    std::vector<Vec2> listPoint;
    // Samples every 0.05 around the corner where the tiles meet, as a bad seam would be narrow;
    // the 400 random points cover the rest.
    for (float x = 12; x < 14; x += 0.05f) {
        for (float y = 12; y < 14; y += 0.05f) listPoint.emplace_back(x, y);
    }
    for (int trial = 0; trial < 400; ++trial)
        listPoint.emplace_back(random.Float(0.0f, 30.0f), random.Float(0.0f, 20.0f));
    for (const Vec2& point : listPoint) {
        EXPECT_EQ(Navigation::NearestPoint(point, 0).has_value(), whole.NearestPoint(point, 0).has_value())
            << point.x << ", " << point.y;
    }
}

TEST_F(Building, NothingIsBakedAgainForAnAreaOutsideTheMesh) {
    Navigation::Rebake({{40, 40}, {42, 42}});
    Navigation::RebakeNow();

    EXPECT_THAT(listRebaked, IsEmpty());
}

// The packed mesh of a scene is shared by whoever loads it; what is built in one visit is not there in the next.
TEST_F(Walking, WhatIsBuiltStaysOutOfTheSceneMeshThatTheNextVisitLoads) {
    // Baked from no nodes at all, this is open ground with the same bounds as the yard below.
    const std::string stored = Scenes::Find<NavigationArea>()->Bake({});
    ProvideYaml("yard.scene", "children: {Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}}");
    ProvideYaml(NavigationArea::AssetKey("yard"), "{}", stored);
    Scenes::Load("yard");
    Node& wall = Spawn("{at: [15, 10], BoxCollider: {size: [1.5, 8]}}");
    Navigation::Rebake(Navigation::FootprintOf(wall).value());
    // Without the hole in this visit, the check after the second load would prove nothing.
    ASSERT_FALSE(Navigation::NearestPoint({15, 10}, 0.5f));

    Scenes::Load("yard");
    EXPECT_TRUE(Navigation::NearestPoint({15, 10}, 0));
}

TEST_F(Walking, ATruncatedMeshIsRefused) {
    const std::string stored = Scenes::Find<NavigationArea>()->Bake({});

    EXPECT_THROW(NavMesh(stored.substr(0, stored.size() / 2)), std::runtime_error);
}

}  // namespace
