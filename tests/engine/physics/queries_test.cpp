/*
 * Casts rays and finds overlaps in one small scene of colliders whose edges lie at round numbers,
 * so that each expected distance can be worked out by hand. Names and Hits turn results into
 * strings and keep their order, which is thus compared too. Several tests change a collider and
 * query again without a step between, so the queries must read the scene as it is at the call.
 */
#include "engine/physics/queries.h"

#include "support/engine_test.h"

namespace {

using namespace engine;
using namespace testing;

// In the world Far spans x 7 to 9, the circle Zone 3 to 5, Here -0.5 to 0.5 and Glass 1.5 to 2.5,
// all centred on y 0. The mirrored Hook lies left of its node: its foot spans x -4 to 0 and y 10
// to 11, its upright arm x -1 to 0 up to y 14.
class Queries : public EngineTest {
protected:
    Queries()
        : scene(Spawn(R"(
children:
  Far: {at: [8, 0], BoxCollider: {size: [2, 2]}}
  Zone: {at: [4, 0], scale: 2, CircleCollider: {trigger: true}}
  Here: {BoxCollider: {}}
  Glass: {at: [2, 0], layer: NoRays, BoxCollider: {}}
  Hook:
    at: [0, 10]
    scale: [-1, 1]
    PolygonCollider: {points: [[0, 0], [4, 0], [4, 1], [1, 1], [1, 4], [0, 4]]}
)")) {}

    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) names.push_back(collider->GetNode().Name());
        return names;
    }
    static std::vector<std::string> Hits(Vec2 start, Vec2 direction, float length) {
        std::vector<std::string> hits;
        for (const RayHit& hit : CastRay(start, direction, length)) {
            hits.push_back(fmt::format("{} {:.2f}", hit.collider->GetNode().Name(), hit.distance));
        }
        return hits;
    }

    /// The centre and ten corners on the arc, facing -x.
    static std::vector<Vec2> Sector(Vec2 centre, float radius, float degrees) {
        std::vector<Vec2> corners{centre};
        for (int i = 0; i < 10; ++i) {
            // For 240 degrees the corners run from 60 to 300 degrees, which leaves a notch open
            // towards +x.
            const float angle = 180 - degrees / 2 + degrees * static_cast<float>(i) / 9;
            corners.push_back(centre +
                              radius * Vec2(std::cos(angle * kRadiansPerDegree), std::sin(angle * kRadiansPerDegree)));
        }
        return corners;
    }

    Node& scene;
};

// Distances are in world units however long the direction is: {3, 0} still meets Zone at 3. A
// length of 6.9 ends just short of Far, and Glass is missing because the default layers leave its
// own out.
TEST_F(Queries, ARayGivesEveryHitNearestFirst) {
    EXPECT_THAT(Hits({0, 0}, {3, 0}, 20), ElementsAre("Here 0.00", "Zone 3.00", "Far 7.00"));
    EXPECT_THAT(Hits({0, 0}, {1, 0}, 6.9f), ElementsAre("Here 0.00", "Zone 3.00"));
    EXPECT_THAT(Hits({-3, 20}, {0, -1}, kLargestFloat), ElementsAre("Hook 9.00"));
}

TEST_F(Queries, ARayToASolidStopsAtTheFirstThatIsNoTrigger) {
    const auto solid = [](Vec2 start, Vec2 direction, float length, LayerMask layers = kRayLayers) {
        const std::optional<RayHit> hit = CastRayToSolid(start, direction, length, layers);
        return hit ? fmt::format("{} {:.2f} at {:.2f}", hit->collider->GetNode().Name(), hit->distance, hit->point.x)
                   : std::string("none");
    };
    // From x 1 the near side of Far is 6 away, so a length of 5.9 falls short. A start inside a
    // solid is a hit at distance 0, and a mask that is passed replaces the default.
    EXPECT_EQ(solid({1, 0}, {1, 0}, 20), "Far 6.00 at 7.00") << "past the zone, a trigger, and not into the glass";
    EXPECT_EQ(solid({1, 0}, {1, 0}, 5.9f), "none");
    EXPECT_EQ(solid({0, 0}, {1, 0}, 20), "Here 0.00 at 0.00");
    EXPECT_EQ(solid({1, 0}, {1, 0}, 20, MaskOf(LayerOf("NoRays"))), "Glass 0.50 at 1.50");
    EXPECT_EQ(solid({NAN, 0}, {1, 0}, 5), "none");
}

// No step runs between a change and the next cast, so a trigger flag or layer remembered from an
// earlier frame would fail here.
TEST_F(Queries, ARayToASolidHeedsWhatHasJustTurnedIntoATriggerOrBackOrChangedItsLayer) {
    const auto solid = [] {
        const std::optional<RayHit> hit = CastRayToSolid({1, 0}, {1, 0}, 20);
        return hit ? fmt::format("{} {:.2f}", hit->collider->GetNode().Name(), hit->distance) : std::string("none");
    };
    Collider& zone = *scene.Find("Zone")->Get<Collider>();
    Collider& far = *scene.Find("Far")->Get<Collider>();
    zone.SetTrigger(false);
    EXPECT_EQ(solid(), "Zone 2.00");
    zone.SetTrigger(true);
    far.SetTrigger(true);
    EXPECT_EQ(solid(), "none");
    far.SetTrigger(false);
    EXPECT_EQ(solid(), "Far 6.00");
    scene.Find("Glass")->SetLayer(scene.Layer());
    EXPECT_EQ(solid(), "Glass 0.50") << "a layer is read as it is now";
}

TEST_F(Queries, DegenerateRaysAreSafe) {
    EXPECT_THAT(Hits({0, 0}, {1, 0}, 0), ElementsAre("Here 0.00"));
    EXPECT_THAT(Hits({0, 0}, {0, 0}, 100), ElementsAre("Here 0.00"));
    EXPECT_THAT(Hits({0, 3}, {0, 0}, 0), IsEmpty());
    EXPECT_THAT(Hits({NAN, 0}, {1, 0}, 5), IsEmpty());
}

TEST_F(Queries, OverlapsIncludeTriggersInAFixedOrder) {
    // Two legs hang from a bar at y 1.5 to 2: one dips into Far, the other into Here, while Zone
    // and Glass lie untouched in the hollow. A test by bounds alone would report those too.
    const std::vector<Vec2> cup{{-1, 2}, {9, 2}, {9, -0.2}, {8.5, -0.2}, {8.5, 1.5}, {0, 1.5}, {0, -0.2}, {-1, -0.2}};

    EXPECT_THAT(Names(FindOverlaps(Shape::Circle({4, 0}, 5))), ElementsAre("Far", "Zone", "Here", "Glass"));
    EXPECT_THAT(Names(FindOverlaps(Shape::Circle({4, 0}, 5), MaskOf(LayerOf("NoRays")))), ElementsAre("Glass"));
    EXPECT_THAT(Names(FindOverlaps(Shape::Box({4, 3}, {7, 0.1f}, 90))), ElementsAre("Zone"));
    EXPECT_THAT(Names(FindOverlaps(Shape::Polygon(cup))), ElementsAre("Far", "Here"));
    EXPECT_THAT(Names(FindOverlaps(Shape::Polygon(Sector({6, 0}, 2.5f, 240)))), ElementsAre("Zone"))
        << "the box in the notch of the sector is left out";
    EXPECT_THAT(Names(FindOverlaps(Shape::Point({-0.5f, 13}))), ElementsAre("Hook"));
    // This point lies within Hook's bounds but in the open corner between its arms.
    EXPECT_THAT(Names(FindOverlaps(Shape::Point({-1.5f, 11.5f}))), IsEmpty());
}

TEST_F(Queries, OverlapsSeeWhatChangedEarlierInTheFrame) {
    const Collider& here = *scene.Find<Collider>("Here");
    Step();
    EXPECT_THAT(FindOverlaps(here), IsEmpty());

    scene.Find("Far")->SetPosition({1, 1, 0});
    scene.Find<CircleCollider>("Zone")->SetRadius(2);
    // Far now covers 0 to 2 on both axes. Zone's radius of 2 is doubled by its node's scale, so it
    // reaches from x 4 back to 0, inside Here.
    EXPECT_THAT(Names(FindOverlaps(here)), ElementsAre("Far", "Zone"));

    scene.Find("Far")->SetActive(false);
    scene.SetPosition({50, 0, 0});
    // Far would cover this point as well, had it not been switched off.
    EXPECT_THAT(Names(FindOverlaps(Shape::Point({50.2f, 0.2f}))), ElementsAre("Zone", "Here"));
}

TEST_F(Queries, WhatMovesIsFoundWhereItIsNowAndNotWhereItWas) {
    Node& far = *scene.Find("Far");
    for (const Vec2& at : {Vec2{8.1f, 0.1f}, Vec2{-31, -17}, Vec2{-31.2f, -16.5f}, Vec2{8, 0}}) {
        far.SetPosition({at, 0});
        EXPECT_THAT(Names(FindOverlaps(Shape::Point(at))), ElementsAre("Far")) << at.x << " " << at.y;
    }
    EXPECT_THAT(Names(FindOverlaps(Shape::Point({-31, -17}))), IsEmpty());
    EXPECT_THAT(Hits({-40, -17}, {1, 0}, 30), IsEmpty());
}

TEST_F(Queries, WhatEdgesOverALittleAtATimeIsFoundAtItsNewEdge) {
    // Steps a little longer than a collider may stray before it is filed anew, each found at its leading edge, which
    // lies beyond where it was filed.
    Node& far = *scene.Find("Far");
    for (const float x : {8.5f, 8.9f, 9.3f, 8.8f}) {
        far.SetPosition({x, 0, 0});
        // Far reaches 1 to each side: this point lies 0.05 inside its right edge, the next 0.05
        // beyond its left.
        EXPECT_THAT(Names(FindOverlaps(Shape::Point({x + 0.95f, 0.95f}))), ElementsAre("Far")) << x;
        EXPECT_THAT(Names(FindOverlaps(Shape::Point({x - 1.05f, 0}))), IsEmpty()) << x;
        EXPECT_THAT(Hits({x + 3, 0.5f}, {-1, 0}, 5), ElementsAre(fmt::format("Far {:.2f}", 2.0f))) << x;
    }
}

TEST_F(Queries, AReshapedOutlineIsFoundAsItIsNowWhateverItsPieces) {
    auto& hook = *scene.Find<PolygonCollider>("Hook");
    const Vec2 upright{-0.5f, 13};
    const Vec2 corner{-0.2f, 10.2f};
    // Mirrored, the slanted side crosses y 10.5 at x -0.5, which is 2.5 from the ray's start at
    // -3.
    hook.SetPoints({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_THAT(Names(FindOverlaps(Shape::Point(upright))), IsEmpty()) << "the hook's upright arm is gone";
    EXPECT_THAT(Names(FindOverlaps(Shape::Point(corner))), ElementsAre("Hook"));
    EXPECT_THAT(Hits({-3, 10.5f}, {1, 0}, 5), ElementsAre("Hook 2.50"));

    hook.SetPoints({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    EXPECT_THAT(Names(FindOverlaps(Shape::Point(upright))), ElementsAre("Hook"));
    EXPECT_THAT(Hits({-5, 10.5f}, {1, 0}, 6), ElementsAre("Hook 1.00"));
}

TEST_F(Queries, ALongRayMeetsACrowdInOrderAndAWideWallAtItsEnd) {
    std::string children = "children:\n  Wall: {at: [0, -80], BoxCollider: {size: [400, 1]}}\n";
    for (int i = 0; i < 40; ++i)
        children += fmt::format("  Post{0}: {{at: [{1}, {1}], CircleCollider: {{}}}}\n", i, i - 60);
    Spawn(children);

    const std::vector<std::string> hits = Hits({-61.5f, -61.5f}, {1, 1}, 60);
    ASSERT_EQ(hits.size(), 40u);
    // Post0 is centred 1.5 away on both axes, so 2.12 along the diagonal, less the radius of 0.5;
    // for Post39 it is 57.28 less 0.5.
    EXPECT_EQ(hits.front(), "Post0 1.62");
    EXPECT_EQ(hits.back(), "Post39 56.78");
    EXPECT_THAT(Hits({-61.5f, -59.5f}, {1, 1}, 60), IsEmpty()) << "a ray beside the posts";
    EXPECT_THAT(Hits({150, 30}, {0, -1}, 200), ElementsAre("Wall 109.50"));
    EXPECT_THAT(Names(FindOverlaps(Shape::Point({-190, -80}))), ElementsAre("Wall"));
}

}  // namespace
