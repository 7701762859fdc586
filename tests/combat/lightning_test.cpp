/*
 * Checks the points that the lightning displays write into their line renderers: the jagged bolt,
 * which is split again and again, and the smooth arc between two nodes. Each test spawns nodes
 * from YAML, steps the game so that the displays draw, and then reads the points back.
 */
#include "combat/displays/lightning.h"
#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"

namespace {

using engine::Vec2;

class Lightning : public GameTest {
protected:
    static const std::vector<Vec2>& PointsOf(const engine::Node& node) {
        return node.Get<engine::LineRenderer>()->Points();
    }
};

TEST_F(Lightning, ABoltOfTheUsualDetailHasSixteenSegmentsAndHoldsEachShapeForItsGap) {
    engine::Node& bolt = Spawn("{LineRenderer: {worldSpace: true}, CUVChainLightning: {}}");
    game.Step(2);
    // A copy, since PointsOf refers to the renderer's own list, which the next shape overwrites.
    const auto listFirst = PointsOf(bolt);
    ASSERT_EQ(listFirst.size(), 17u);
    // Without a start or a target the bolt ends at the origin.
    EXPECT_EQ(listFirst.back(), Vec2(0, 0));

    // The shape seen after the second step lasts through the third and gives way on the fourth.
    game.Step();
    EXPECT_EQ(PointsOf(bolt), listFirst);
    game.Step();
    EXPECT_NE(PointsOf(bolt), listFirst);
}

TEST_F(Lightning, AStrikeDrawsItsTemplatesBoltBetweenTwoNodesUntilItsTimeIsUp) {
    engine::Node& from = Spawn("{at: [1, 2]}");
    engine::Node& to = Spawn("{at: [4, 6]}");
    // The bolt's node is put where the strike begins, while its points are in world space and so
    // end at the other node's own place.
    const CUVChainLightning* pBolt = CUVChainLightning::Strike("lightning_bolt.prefab", from, to, 0.5f);
    ASSERT_NE(pBolt, nullptr);
    EXPECT_EQ(pBolt->GetNode().Position(), from.Position());
    game.Step(2);
    EXPECT_EQ(PointsOf(pBolt->GetNode()).back(), Vec2(4, 6));
    game.Pass(0.6f);
    EXPECT_TRUE(engine::Scenes::FindAll<CUVChainLightning>().empty());

    // This template has a line but no bolt. Strike gives back nothing for it, as for a name that
    // does not exist, and must not leave the bare line in the scene.
    ProvideYaml("no_bolt.prefab", "LineRenderer: {}");
    EXPECT_EQ(CUVChainLightning::Strike("no_bolt.prefab", from, to, 0.5f), nullptr);
    EXPECT_EQ(CUVChainLightning::Strike("no_such_bolt.prefab", from, to, 0.5f), nullptr);
    game.Step();
    EXPECT_TRUE(engine::Scenes::FindAll<engine::LineRenderer>().empty())
        << "nothing is left of a template without a bolt";
}

TEST_F(Lightning, ABoltWithoutDetailStopsSplittingAtItsDepth) {
    engine::Node& bolt = Spawn("{LineRenderer: {}, CUVChainLightning: {detail: 0, frameGap: 1}}");
    game.Step();
    // With a detail of 0 no segment is ever short enough, so the depth is what ends the splitting:
    // ten halvings give 1024 segments and 1025 points.
    EXPECT_EQ(PointsOf(bolt).size(), 1025u);
}

TEST_F(Lightning, AnArcWithItsEndToTheRightRunsOverTheTopFromTheEnd) {
    engine::Node& stage = Spawn(R"(children:
        From: {at: [0, 0]}
        To: {at: [4, 0]}
        Arc: {LineRenderer: {}, CLightingEffect: {m_pStartPoint: From, m_pEndPoint: To, m_nLineCount: 4}})");
    game.Step();
    const auto& listPoint = PointsOf(*stage.FindChild("Arc"));
    ASSERT_EQ(listPoint.size(), 5u);
    // The points begin at the end node and run back to the start. The middle one at (2, 2) is the
    // top of a half circle of radius 2 around (2, 0).
    EXPECT_NEAR(listPoint[0].x, 4, 1e-4);
    EXPECT_NEAR(listPoint[2].x, 2, 1e-4);
    EXPECT_NEAR(listPoint[2].y, 2, 1e-4);
    EXPECT_NEAR(listPoint[4].x, 0, 1e-4);
}

TEST_F(Lightning, AnArcWithoutAnEndOrSegmentsLeavesTheLineAsItWas) {
    // Open has no end to run to, and Flat has both ends but asks for no segments. Both lines start
    // with one point of their own.
    engine::Node& stage = Spawn(R"(children:
        From: {at: [0, 0]}
        Open: {LineRenderer: {points: [[1, 1]]}, CLightingEffect: {m_pStartPoint: From}}
        Flat: {LineRenderer: {points: [[1, 1]]}, CLightingEffect: {m_pStartPoint: From, m_pEndPoint: From, m_nLineCount: 0}})");
    game.Step();
    EXPECT_EQ(PointsOf(*stage.FindChild("Open")).size(), 1u);
    EXPECT_EQ(PointsOf(*stage.FindChild("Flat")).size(), 1u);
}

}  // namespace
