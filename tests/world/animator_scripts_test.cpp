/*
 * Checks the small scripts that dress up what is displayed: random animator parameters and speeds,
 * a head that turns to a target, a rotation follower, a pose reset, group opacity and meshes built
 * from polygon colliders. Each test spawns its nodes from YAML, advances the game by frames or
 * seconds and compares the components with worked-out values. The fixture provides the controllers
 * that several tests name, so they exist before anything is spawned. Results that build up frame
 * by frame depend on the exact number of steps.
 */
#include "world/display/animator_scripts.h"

#include <set>

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "support/game/game_test.h"
#include "world/display/auto_look_at.h"

using engine::Node;

namespace {

class DisplayScripts : public GameTest {
protected:
    DisplayScripts() {
        game.ArriveHome();
        // Equal bounds make the outcome certain: "now" can draw nothing but 7, and the delay of
        // "pick" is exactly 1 second.
        ProvideYaml("wait.controller", R"(states:
  idle: {loop: true}
  pick: {loop: true, behaviours: [{class: CAnimatorStateRandomParam, szParam: Pick, nMin: 3, nMax: 5, fTimeMin: 1, fTimeMax: 1}]}
  now: {loop: true, behaviours: [{class: CAnimatorStateRandomParam, szParam: Pick, nMin: 7, nMax: 7}]})");
        // The idle state holds Head at angle 0, so any other angle must come from AutoLookAt.
        ProvideYaml("head.controller", "states: {idle: {loop: true, Head: {angle: [0, 0]}}}");
    }
};

TEST_F(DisplayScripts, AStateDrawsItsParameterAtOnceOrAfterItsDelay) {
    auto& animator = *Spawn("Animator: {controller: wait.controller}").Get<engine::Animator>();
    animator.Play("now");
    game.Step(2);
    EXPECT_EQ(animator.GetInt("Pick"), 7);

    animator.Play("pick");
    game.Step(2);
    // Entering "pick" replaces the earlier 7 with -1, which stands until the delay has run out.
    EXPECT_EQ(animator.GetInt("Pick"), -1);
    game.Pass(1.2f);
    const int nDrawn = animator.GetInt("Pick");
    EXPECT_GE(nDrawn, 3);
    EXPECT_LE(nDrawn, 5);
    // The looping state runs on for twice its delay, and the number must stay as drawn.
    game.Pass(2);
    EXPECT_EQ(animator.GetInt("Pick"), nDrawn);
}

// The looks draw from their own generator, both bounds included, and leave the game's own as it was.
TEST_F(DisplayScripts, LooksDrawBothEndsOfTheirRangeWithoutTouchingTheGamesDraws) {
    ProvideYaml("pace.controller", "states: {idle: {loop: true}}");
    // This is a copy, not a reference: it keeps the shared generator's position from before the
    // spawns, and the last line compares the next draw of both.
    engine::Random before = engine::Random::Shared();
    std::set<int> setDrawn;
    // With even odds, 40 draws miss one of the two values about twice in a million million runs.
    for (int i = 0; i < 40; ++i) {
        auto& node = Spawn(
            "Animator: {controller: pace.controller}\n"
            "CAnimatorRandomParam: {m_listSeed: [{szParam: Pace, nMin: 0, nMax: 1}]}\n"
            "CAnimRandomDisplay: {m_fMinSpeed: 0.8, m_fMaxSpeed: 1.2}");
        // There is no step between, so both scripts must have acted by the time Spawn returns.
        setDrawn.insert(node.Get<engine::Animator>()->GetInt("Pace"));
        EXPECT_GE(node.Get<engine::Animator>()->speed, 0.8f);
        EXPECT_LE(node.Get<engine::Animator>()->speed, 1.2f);
    }
    EXPECT_EQ(setDrawn, (std::set<int>{0, 1}));
    EXPECT_EQ(engine::Random::Shared().Int(0, 1000000), before.Int(0, 1000000));
}

TEST_F(DisplayScripts, TheHeadFollowsATargetWithinReachAFewDegreesAFrame) {
    Node& body = Spawn(
        "at: [10, 10]\nAnimator: {controller: head.controller}\nAutoLookAt: {HeadObj: Head}\nchildren: {Head: {}, Far: "
        "{at: [8, 0]}, Near: {}}");
    auto& look = *body.Get<AutoLookAt>();
    Node& head = *body.FindChild("Head");
    Node& near = *body.FindChild("Near");
    // Near stands 3 units off at 50 degrees, further round than the head will turn.
    near.SetLocalPosition(
        {std::cos(50 * engine::kRadiansPerDegree) * 3, std::sin(50 * engine::kRadiansPerDegree) * 3, 0});
    look.LookObj = &near;
    // Setting LookObj alone moves nothing; the head starts to turn after SubLookAt.
    game.Step(5);
    EXPECT_EQ(head.LocalAngles().z, 0);

    look.SubLookAt();
    game.Step(5);
    // Five frames give 10 degrees, so the head turns 2 a frame. Thirty more would reach 70, but it
    // stops at 40, short of the target's 50.
    EXPECT_NEAR(head.LocalAngles().z, 10, 0.01f);
    game.Step(30);
    EXPECT_NEAR(head.LocalAngles().z, 40, 0.01f);

    // Far is 8 units away, and the head goes back at the same pace: five frames take it from 40 to
    // 30.
    look.LookObj = body.FindChild("Far");
    game.Step(5);
    EXPECT_NEAR(head.LocalAngles().z, 30, 0.01f);
    look.UnSubLookAt();
    // The second call has no SubLookAt to match and must do no harm. The way back from 30 takes 15
    // frames, and 20 are given.
    look.UnSubLookAt();
    game.Step(20);
    EXPECT_NEAR(head.LocalAngles().z, 0, 0.01f);
}

TEST_F(DisplayScripts, ARotationFollowerClosesSmallGapsAtOnceAndLargeOnesByAShare) {
    Node& follower = Spawn("CRotationFollow: {m_pTargetTransform: Target}\nchildren: {Target: {}}");
    Node& target = *follower.FindChild("Target");
    // The target is spawned as a child so that its name can be found, then detached, or it would
    // turn along with its follower.
    target.SetParent(nullptr);
    target.SetAngles({0, 0, 4});
    game.Step();
    EXPECT_NEAR(follower.Angles().z, 4, 0.01f);
    // The first gap of 4 degrees was closed in one frame. This one is 10, from 4 to 14, and one
    // frame covers 3 of it, which gives 7.
    target.SetAngles({0, 0, 14});
    game.Step();
    EXPECT_NEAR(follower.Angles().z, 7, 0.01f);
}

TEST_F(DisplayScripts, APoseComesBackAtEveryDisableButTheFirst) {
    Node& body = Spawn("CAnimatorReset2D: {}\nchildren: {Arm: {at: [1, 0], SpriteRenderer: {sprite: soft_spot.png}}}");
    Node& arm = *body.FindChild("Arm");
    auto& reset = *body.Get<CAnimatorReset2D>();
    arm.SetLocalPosition({5, 5, 0});
    // The first disable leaves the moved arm at (5, 5).
    reset.SetEnabled(false);
    EXPECT_EQ(arm.LocalPosition(), engine::Vec3(5, 5, 0));

    reset.SetEnabled(true);
    arm.SetLocalPosition({7, 7, 0});
    arm.Get<engine::SpriteRenderer>()->SetColor({1, 0, 0, 1});
    reset.SetEnabled(false);
    // What comes back is the pose and colour from the spawn, not the (5, 5) that the arm had at
    // the first disable.
    EXPECT_EQ(arm.LocalPosition(), engine::Vec3(1, 0, 0));
    EXPECT_EQ(arm.Get<engine::SpriteRenderer>()->GetColor(), engine::Color(1, 1, 1, 1));
}

TEST_F(DisplayScripts, AGroupGivesEverySpriteItsOpacity) {
    Node& group = Spawn(
        "CSpriteRendererGroup: {m_fTargetAlpha: 0.4}\nchildren: {A: {SpriteRenderer: {sprite: soft_spot.png}}, "
        "B: {active: false, SpriteRenderer: {sprite: soft_spot.png}}}");
    game.Step();
    EXPECT_FLOAT_EQ(group.FindChild("A")->Get<engine::SpriteRenderer>()->GetColor().a, 0.4f);
    // B is inactive and must get the opacity all the same.
    EXPECT_FLOAT_EQ(group.FindChild("B")->Get<engine::SpriteRenderer>()->GetColor().a, 0.4f);
}

TEST_F(DisplayScripts, APolygonColliderGivesTheMeshItsCornersTrianglesAndTexturePositions) {
    // An L: concave, so a fan from one corner would cover the notch.
    Node& floor = Spawn(R"(
at: [3, 2]
PolygonCollider: {trigger: true, points: [[0, 0], [4, 0], [4, 1], [1, 1], [1, 3], [0, 3]]}
MeshFilter: {}
MeshRenderer: {color: "#7d8791"}
CMeshByPolygonCollider2D: {})");
    game.Step(2);
    const engine::Mesh& mesh = floor.Get<engine::MeshFilter>()->GetMesh();
    const std::vector<engine::Vec2> listCorner{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    ASSERT_EQ(mesh.vertices.size(), listCorner.size());
    // Vertices stay in the node's own space: its position (3, 2) must not be added to them. The
    // texture positions are the same corners, unscaled.
    for (std::size_t i = 0; i < listCorner.size(); ++i)
        EXPECT_EQ(mesh.vertices[i], engine::Vec3(listCorner[i].x, listCorner[i].y, 0));
    EXPECT_EQ(mesh.uv, listCorner);
    // A polygon of n corners splits into n - 2 triangles, here 4 with 12 indices.
    ASSERT_EQ(mesh.triangles.size(), 3 * (listCorner.size() - 2));
    float fArea = 0;
    for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
        const engine::Vec2 a = listCorner[mesh.triangles[i]];
        const engine::Vec2 b = listCorner[mesh.triangles[i + 1]];
        const engine::Vec2 c = listCorner[mesh.triangles[i + 2]];
        // Absolute areas are summed, so overlaps and spills cannot cancel out. The L measures 4 *
        // 1 + 1 * 2 = 6, while a fan from the corner (4, 0) would come to 12.
        fArea += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    EXPECT_FLOAT_EQ(fArea, 6) << "the triangles cover the L and nothing of its notch";
    const engine::Rect bounds = floor.Get<engine::MeshRenderer>()->WorldBounds();
    // Here the position does count: corners from (0, 0) to (4, 3) moved by (3, 2) span (3, 2) to
    // (7, 5).
    EXPECT_EQ(bounds.min, engine::Vec2(3, 2));
    EXPECT_EQ(bounds.max, engine::Vec2(7, 5));
}

TEST_F(DisplayScripts, PaintedGroundKeepsItsMeshButSwitchesOffTheColliderThatOutlinesIt) {
    Node& patch = Spawn(R"(
PolygonCollider: {points: [[0, 0], [2, 0], [2, 2], [0, 2]]}
MeshFilter: {}
MeshRenderer: {color: "#5a4a3a"}
CMeshByPolygonCollider2D: {}
SplatPainter: {})");
    game.Step(2);
    EXPECT_FALSE(patch.Get<engine::PolygonCollider>()->IsEnabled()) << "the outline would stop whoever walks on it";
    // Four corners make 2 triangles, so 6 indices show that the mesh was built although the
    // collider is off.
    EXPECT_EQ(patch.Get<engine::MeshFilter>()->GetMesh().triangles.size(), 6u);
    EXPECT_TRUE(Spawn("SplatPainter: {}").Get<SplatPainter>()->IsEnabled()) << "nothing to switch off, nothing fails";
}

TEST_F(DisplayScripts, AMeshIsBuiltOnlyBesideAFilterAndARenderer) {
    // The renderer is left out, so the filter must keep an empty mesh.
    Node& bare = Spawn(
        "PolygonCollider: {trigger: true, points: [[0, 0], [1, 0], [0, 1]]}\nMeshFilter: {}\n"
        "CMeshByPolygonCollider2D: {}");
    game.Step(2);
    EXPECT_TRUE(bare.Get<engine::MeshFilter>()->GetMesh().vertices.empty());
}

}  // namespace
