/*
 * Checks how creatures choose places to stand: the logic grid, the point finder that searches it,
 * and the attraction places that hand out numbered positions. Grid and footprint rules are checked
 * with plain numbers first, then the finder runs on a small arena with a navigation area and a
 * wall. The attraction tests load a bench, an area and a place with a gap in its list, and follow
 * visitors from admission through entering to leaving, with the score read as the free share. Both
 * fixtures load their arena and run one step before a test body starts.
 */
#include <gmock/gmock.h>

#include "ai/places/navmesh_point_finder.h"
#include "ai/places/npc_attract.h"
#include "ai_test.h"

namespace {

using testing::ElementsAre;

// A side has 2 * floor(radius / cell) + 1 cells. Radius 2.5 with cell 1 fits two whole cells on
// either side of the centre, which gives 5 cells and a first offset of -2, not -2.5.
TEST(LogicGrid, HasAnOddNumberOfCellsAboutItsCentre) {
    struct Case {
        float fRadius;
        float fCell;
        int nSide;
        float fFirstOffset;
    };
    // A cell size of 0 or less is taken as 1, not as a sliver that would make millions of cells.
    for (const Case& test : {Case{3, 1, 7, -3}, Case{2.5f, 1, 5, -2}, Case{0, 1, 1, 0}, Case{4, 0, 9, -4},
                             Case{4, -2, 9, -4}, Case{1, 0.5f, 5, -1}}) {
        CLogicGrid grid({10, 20, 5}, test.fRadius, test.fCell);
        SCOPED_TRACE(testing::Message() << "radius " << test.fRadius << ", cell " << test.fCell);
        ASSERT_EQ(grid.Size(), test.nSide);
        EXPECT_EQ(grid.nGridCenterX, test.nSide / 2);
        const sLogicGridNode& first = grid.Node(0, 0);
        EXPECT_FLOAT_EQ(first.v3WorldPos.x, 10 + test.fFirstOffset);
        EXPECT_FLOAT_EQ(first.v3WorldPos.y, 20 + test.fFirstOffset);
        // The centre went in with z 5 but its node has z 0, because the grid is flat.
        EXPECT_EQ(grid.Node(grid.nGridCenterX, grid.nGridCenterY).v3WorldPos, (engine::Vec3{10, 20, 0}));
        grid.Release();
        EXPECT_EQ(grid.Size(), 0);
    }
}

TEST(NavmeshPointFinder, TellsWhenAKeeperMustMove) {
    struct Case {
        float fCur, fKeep, fTrigger;
        bool bMove;
    };
    // With a kept distance of 4 the trigger is a plain tolerance: 5 is off by exactly 1 and stays,
    // 5.5 moves. With a trigger of 2 above a kept distance of 1 the tolerance is tighter: 2.5 is
    // off by only 1.5 and still moves.
    for (const Case& test : {Case{5, 4, 1, false}, Case{5.5f, 4, 1, true}, Case{0.5f, 4, 1, true},
                             Case{2.5f, 1, 2, true}, Case{1.5f, 1, 2, false}}) {
        EXPECT_EQ(CNavmeshPointFinder::IsTriggerAcceleratedMove(test.fCur, test.fKeep, test.fTrigger), test.bMove)
            << test.fCur << " " << test.fKeep << " " << test.fTrigger;
    }
}

TEST(NavmeshPointFinder, CountsOthersFootprintsOnly) {
    const sNavmeshNode finder{engine::Uid{1}, 0.5f, {0, 0, 0}};
    // A footprint counts when the centres are closer than both radii together, here 0.5 + 0.5 = 1,
    // so only the one at 0.9 does. The first entry, with radius 5, would cover the point too, but
    // it carries the finder's own id.
    const std::vector<sNavmeshNode> listNode{
        {engine::Uid{1}, 5, {1, 0, 0}}, {engine::Uid{2}, 0.5f, {0.9f, 0, 0}}, {engine::Uid{3}, 0.5f, {1, 0, 0}}};
    // Touching is not covering.
    EXPECT_EQ(CNavmeshPointFinder::InnerNavmeshNode({0, 0, 0}, finder, listNode), 1);
    EXPECT_TRUE(CNavmeshPointFinder::IsCoverNavmeshNode({0, 0, 0}, finder, listNode));
    // The others are 3.9 and 4 away, out of reach. The finder's own footprint would still cover
    // this point if it were not skipped.
    EXPECT_FALSE(CNavmeshPointFinder::IsCoverNavmeshNode({-3, 0, 0}, finder, listNode));
}

class Finder : public AITest {
protected:
    Finder() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Wall: {at: [15, 5], BoxCollider: {size: [0.4, 10]}})");
        game.Step();
    }

    /// Around (10, 5) with radius 1 and cells of 1, a finder standing at (12, 5) likes (11, 6) best, then (11, 4).
    engine::Vec3 Find(const std::vector<sNavmeshNode>& listNode) const {
        // The two zeros at the end are the ring's limits and leave the ring out: (11, 6) lies 1.41
        // from the target and is still accepted.
        return CNavmeshPointFinder::ByLogicGridDist({10, 5, 0}, 1, 1, finder, 0.01f, 1, listNode, 0, 0);
    }

    // Two footprints of radius 0.2 overlap only within 0.4, so with cells of 1 a footprint placed
    // on a cell covers that cell alone. The z of 3 tells the finder's own position apart from a
    // found cell, which has z 0.
    const sNavmeshNode finder{engine::Uid{1}, 0.2f, {12, 5, 3}};
};

TEST_F(Finder, TakesTheBestFreeCellAndPaysForCoverOnlyWhenAllAreCovered) {
    EXPECT_EQ(Find({}), (engine::Vec3{11, 6, 0}));
    // Its own footprint never stands in its way.
    EXPECT_EQ(Find({{engine::Uid{1}, 0.2f, {11, 6, 0}}}), (engine::Vec3{11, 6, 0}));
    EXPECT_EQ(Find({{engine::Uid{2}, 0.2f, {11, 6, 0}}}), (engine::Vec3{11, 4, 0}));

    std::vector<sNavmeshNode> listEverywhere;
    for (float x : {9.0f, 10.0f, 11.0f}) {
        for (float y : {4.0f, 5.0f, 6.0f}) listEverywhere.push_back({engine::Uid{2}, 0.2f, {x, y, 0}});
    }
    // Now all nine cells are covered once and (11, 6) twice, so the choice falls to (11, 4): among
    // covered cells the number of footprints matters.
    listEverywhere.push_back({engine::Uid{3}, 0.2f, {11, 6, 0}});
    EXPECT_EQ(Find(listEverywhere), (engine::Vec3{11, 4, 0}));
}

TEST_F(Finder, KeepsToTheRingAndToTheCallersTests) {
    std::vector<float> listDistance;
    const std::vector<CNavmeshPointFinder::IsValidPosDelegate> listDelegate{
        [&](engine::Vec3 v3Pos) {
            // Notes each position that reaches the caller's tests and accepts it, so the recorded
            // distances show what the ring let through. The second test alone decides the side.
            listDistance.push_back(glm::distance(engine::Vec2{v3Pos.x, v3Pos.y}, engine::Vec2{10, 5}));
            return true;
        },
        [](engine::Vec3 v3Pos) { return v3Pos.x < 10; }};
    const engine::Vec3 v3Found =
        CNavmeshPointFinder::ByLogicGridDist({10, 5, 0}, 4, 1, finder, 0.01f, 1, {}, 2, 4, listDelegate);
    // The extremes below are dereferenced, which an empty list would not allow. The ring excludes
    // its inner limit and includes its outer one: (12, 5) at 2 is out, (10, 9) at 4 is in.
    ASSERT_FALSE(listDistance.empty());
    EXPECT_GT(*std::ranges::min_element(listDistance), 2);
    EXPECT_FLOAT_EQ(*std::ranges::max_element(listDistance), 4);
    EXPECT_LT(v3Found.x, 10);
}

TEST_F(Finder, StaysPutWithoutAPlaceAndNeverGoesBelowZero) {
    // Beyond the wall, off the ground: no cell sees the target from the navigation mesh.
    EXPECT_EQ(CNavmeshPointFinder::ByLogicGridDist({30, 5, 0}, 2, 1, finder, 0.01f, 1, {}, 0, 0), finder.v3Pos);
    // The grid reaches from -2.5 to 3.5 on both axes here, so part of it has negative coordinates
    // that must not be returned.
    const engine::Vec3 v3Corner =
        CNavmeshPointFinder::ByLogicGridDist({0.5f, 0.5f, 0}, 3, 1, finder, 0.01f, 1, {}, 0, 0);
    EXPECT_GE(v3Corner.x, 0);
    EXPECT_GE(v3Corner.y, 0);
}

class Attraction : public AITest {
protected:
    Attraction() {
        // The Bench has kind 3, sub-kind 2 and four seats from (4, 4) to (7, 4). Gaps sets no kind
        // and leaves the middle entry of its list null.
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Bench: {at: [4, 4], CNPCAttract_Point: {nAttractEnum: 3, nAttractSubEnum: 2, nLimitUpper: 4, listPoint: [A, B, C, D]}, children: {A: {at: [0, 0]}, B: {at: [1, 0]}, C: {at: [2, 0]}, D: {at: [3, 0]}}}
Square: {at: [1, 1], CNPCAttract_Area: {fGapMin: 1, nLimitUpper: 50}, PolygonCollider: {points: [[-2, -2], [2, -2], [2, 2], [-2, 2]], trigger: true}}
Gaps: {at: [10, 8], CNPCAttract_Point: {nLimitUpper: 3, listPoint: [P, ~, R]}, children: {P: {at: [0, 0]}, R: {at: [1, 0]}}})");
        game.Step();
    }

    CEntity& Visitor(std::string szName) {
        engine::Node& node = engine::Node::Create(std::move(szName));
        return node.Add<CEntity>();
    }

    // Names no sub-kind, which admits any: the bench has sub-kind 2 and still lets these visitors
    // in.
    const std::vector<sNPCAttractEnumInfo> listBenchGoer{{.nEnum = 3}};
};

TEST_F(Attraction, FillsUpToItsCapacityAndLetsHoldersBackIn) {
    auto& bench = PartOf<CNPCAttract_Point>("Bench");
    EXPECT_FLOAT_EQ(bench.GetScore(), 1);
    CEntity& first = Visitor("First");
    const int nPosID = bench.GetValidPosID(&first);
    bench.Enter(&first, nPosID, listBenchGoer);
    EXPECT_FLOAT_EQ(bench.GetScore(), 0.75f);
    // A holder that asks again gets its own position back, not the next free one.
    EXPECT_EQ(bench.GetValidPosID(&first), nPosID);

    for (const char* szName : {"Second", "Third", "Fourth"}) {
        CEntity& other = Visitor(szName);
        EXPECT_NE(bench.GetValidPosID(&other), nPosID);
        bench.Enter(&other, bench.GetValidPosID(&other), listBenchGoer);
    }
    EXPECT_FLOAT_EQ(bench.GetScore(), 0);
    EXPECT_FALSE(bench.CanEnter(&Visitor("Late"), listBenchGoer));
    // Whoever holds a position may always come back.
    EXPECT_TRUE(bench.CanEnter(&first, listBenchGoer));

    bench.Exit(&first);
    EXPECT_FLOAT_EQ(bench.GetScore(), 0.25f);
    // A visitor destroyed while it stays gives its position back.
    Named("Second").Destroy();
    game.Step();
    EXPECT_FLOAT_EQ(bench.GetScore(), 0.5f);
}

TEST_F(Attraction, AdmitsByKindAndSubKind) {
    auto& bench = PartOf<CNPCAttract_Point>("Bench");
    auto& gaps = PartOf<CNPCAttract_Point>("Gaps");
    CEntity& visitor = Visitor("Visitor");
    struct Case {
        std::vector<sNPCAttractEnumInfo> listFilter;
        bool bBench;
        bool bGaps;
    };
    // The filter lists the kinds a visitor accepts. An empty one admits only the place of kind 0,
    // not every place, and with several entries one match is enough: the last filter reaches Gaps
    // by kind 0 and the bench by sub-kind 2.
    for (const Case& test : {Case{{}, false, true}, Case{{{.nEnum = 3}}, true, false},
                             Case{{{.nEnum = 3, .listSubEnum = {1}}}, false, false},
                             Case{{{.nEnum = 0}, {.nEnum = 3, .listSubEnum = {1, 2}}}, true, true}}) {
        EXPECT_EQ(bench.CanEnter(&visitor, test.listFilter), test.bBench);
        EXPECT_EQ(gaps.CanEnter(&visitor, test.listFilter), test.bGaps);
    }
    auto& square = PartOf<CNPCAttract_Area>("Square");
    // A limit of 0 must give a score of 0, as for a full place.
    square.nLimitUpper = 0;
    EXPECT_FLOAT_EQ(square.GetScore(), 0);
    EXPECT_FALSE(square.CanEnter(&visitor, {}));
}

TEST_F(Attraction, PositionsComeFromPointsOrFromAGridInsideTheArea) {
    std::vector<int> listGapID;
    for (const auto& [nPosID, v2Pos] : PartOf<CNPCAttract_Point>("Gaps").ValidPositions()) listGapID.push_back(nPosID);
    // A position's id is its index in listPoint, so the null entry leaves a hole instead of
    // shifting R from 2 to 1. Asking for the hole yields (0, 0).
    EXPECT_THAT(listGapID, ElementsAre(0, 2));
    EXPECT_EQ(PartOf<CNPCAttract_Point>("Gaps").GetPosByPosID(2), (engine::Vec2{11, 8}));
    EXPECT_EQ(PartOf<CNPCAttract_Point>("Gaps").GetPosByPosID(1), (engine::Vec2{0, 0}));

    // The square reaches from -1 to 3 with cells at -1, 0, 1, 2 and 3: those below 0 are left out, and those on
    // its far edges lie outside it.
    auto& square = PartOf<CNPCAttract_Area>("Square");
    // What remains is 0, 1 and 2 on both axes, 3 * 3 positions.
    EXPECT_EQ(square.ValidPositions().size(), 9u);
    for (const auto& [nPosID, v2Pos] : square.ValidPositions()) {
        EXPECT_GE(v2Pos.x, 0);
        EXPECT_GE(v2Pos.y, 0);
    }
    EXPECT_FALSE(square.GetNode().Get<engine::PolygonCollider>()->IsEnabled());
    // Four corners split into two triangles with three entries each.
    EXPECT_EQ(square.arrayStarAreaTriangles.size(), 6u);
}

TEST_F(Attraction, AreListedWhileEnabledAndTheFreestEnterableOneIsChosen) {
    // Held by reference, so that the second size shows the change made by SetEnabled.
    auto& listed = CGameSceneMgr::Instance()->GetNPCAttractAreaList();
    EXPECT_EQ(listed.size(), 3u);
    PartOf<CNPCAttract_Area>("Square").SetEnabled(false);
    EXPECT_EQ(listed.size(), 2u);

    CTestFSM& fsm =
        Creature([](CTestFSM& m) { m.SetInitializeState(AddNewState<CJournalState>(m, 1, -1, m.journal, "a")); });
    CAIData& data = *fsm.GetData();
    // Both remaining places match this filter, so the score alone decides. The Square is wholly
    // free as well, but it is disabled and no longer listed.
    data.Partrol_listNpcAttractEnumInfo = {{.nEnum = 0}, {.nEnum = 3}};
    auto& bench = PartOf<CNPCAttract_Point>("Bench");
    auto& gaps = PartOf<CNPCAttract_Point>("Gaps");
    bench.Enter(&Visitor("Sitter"), 0, listBenchGoer);
    // The bench is three quarters free, the gaps wholly.
    EXPECT_EQ(data.Partrol_methodFindNPCAttractArea(), &gaps);
    // Never the place it is in already.
    data.Partrol_pNPCAttractArea = &gaps;
    // The bench wins with 0.75 although the gaps are freer, since the current place is passed
    // over.
    EXPECT_EQ(data.Partrol_methodFindNPCAttractArea(), &bench);
    data.Partrol_listNpcAttractEnumInfo = {{.nEnum = 7}};
    EXPECT_EQ(data.Partrol_methodFindNPCAttractArea(), nullptr);
}

}  // namespace
