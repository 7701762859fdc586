/*
 * Checks the random draws, angles, triangulation and path walking of the maths helpers. Random
 * results are gathered into a set over many draws, so an expectation names every value that may
 * occur.
 */
#include "core/math_util.h"

#include "support/engine_test.h"

using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;

namespace {

template <class Draw>
auto Outcomes(Draw draw) {
    std::set<decltype(draw())> outcomes;
    // With so many draws a value from a small range is hardly ever missed. The set drops repeats
    // and sorts, so expectations list values in rising order.
    for (int i = 0; i < 300; ++i) outcomes.insert(draw());
    return outcomes;
}

std::set<int> Picks(const std::vector<int>& listWeight, int nSeed = CMathUtil::kNoSeed) {
    return Outcomes([&] { return CMathUtil::IndexFromRandomArray(listWeight, nSeed); });
}

using Maths = EngineTest;

TEST_F(Maths, SteppedDrawsStayOnTheGridOrAtItsCap) {
    EXPECT_THAT(Outcomes([] { return CMathUtil::RandomRange(0, 10, 3); }), ElementsAre(0, 3, 6, 9, 10));
    // The first step of 2 would already pass the cap of 1, and the cap is not drawn.
    EXPECT_THAT(Outcomes([] { return CMathUtil::RandomRange(0, 1, 2); }), ElementsAre(0));
}

TEST_F(Maths, TheWeightedPickDrawsFromOne) {
    // The results fit a roll from 1 up to, but not including, the sum, which picks the first index
    // whose running sum exceeds it. For {1, 1} the roll is 1 and gives index 1; for {2, 0, 1} a
    // roll of 1 gives 0 and a roll of 2 gives 2.
    EXPECT_THAT(Picks({1, 1}), ElementsAre(1));
    EXPECT_THAT(Picks({2, 0, 1}), ElementsAre(0, 2));
    EXPECT_THAT(Picks({1}), ElementsAre(0));
    EXPECT_THAT(Picks({0, 0}), ElementsAre(0));
    EXPECT_THAT(Picks({3, -9}), ElementsAre(0));
    EXPECT_THAT(Picks({50, 50, 50}, 1234), testing::SizeIs(1));
}

TEST_F(Maths, AnglesAreSignedCounterClockwiseAndRotationIsClockwise) {
    const Vec3 east{1, 0, 0}, north{0, 1, 0};
    EXPECT_FLOAT_EQ(CVectorUtil::Angle_180(east, north), 90);
    // Opposite directions give -180 rather than 180, and equal ones 360 rather than 0.
    EXPECT_FLOAT_EQ(CVectorUtil::Angle_180(east, -east), -180);
    EXPECT_FLOAT_EQ(CVectorUtil::Angle_360(north, east), 270);
    EXPECT_FLOAT_EQ(CVectorUtil::Angle_360(east, east), 360);
    EXPECT_LT(glm::distance(CVectorUtil::RotationMatrixV3({1, 0, 5}, 90), Vec3(0, -1, 5)), 1e-6f);
}

TEST_F(Maths, TrianglesAreClockwiseAndCoverOnlyThePolygon) {
    // The corners are given counter-clockwise, so the indices come back as 1, 0, 2 to turn the
    // triangle round.
    EXPECT_THAT(CTrianglesUtil::Triangles(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}), ElementsAre(1, 0, 2));
    EXPECT_THAT(CTrianglesUtil::Triangles(std::vector<Vec2>{{0, 0}, {0, 1}, {1, 0}}), ElementsAre(1, 2, 0));
    EXPECT_THAT(CTrianglesUtil::Triangles(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}), testing::IsEmpty());

    const std::vector<Vec2> corner{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
    const std::vector<int> triangles = CTrianglesUtil::Triangles(corner);
    // Six corners give four triangles of three indices each. The point {2, 2} lies in the notch of
    // the L.
    EXPECT_EQ(triangles.size(), 12u);
    EXPECT_FALSE(CMathUtil::IsPointInPolygon({2, 2}, corner));
    EXPECT_THAT(
        Outcomes([&] { return CMathUtil::IsPointInPolygon(CMathUtil::GetRandomPoint(corner, triangles), corner); }),
        ElementsAre(true));
}

TEST_F(Maths, APathIsWalkedByDistanceInAnyOrder) {
    CCatmul path;
    Vec3 pos, dir;
    EXPECT_FALSE(path.GetInterEnd(pos, dir));
    ASSERT_TRUE(path.InitWayPoint(std::vector<Vec2>{{0, 0}, {4, 0}, {4, 3}}));
    // A single point is refused, and the earlier path of 4 + 3 = 7 stays.
    EXPECT_FALSE(path.InitWayPoint(std::vector<Vec2>{{9, 9}}));
    EXPECT_EQ(path.GetDistance(), 7);

    // At 4.005 the walk is just past the corner but still on the first leg. Beyond the end, at 8,
    // it returns true with a zero place and heading.
    const std::tuple<float, Vec3, Vec3> kCases[] = {
        {6, {4, 2, 0}, {0, 1, 0}},
        {5, {4, 1, 0}, {0, 1, 0}},
        {1, {1, 0, 0}, {1, 0, 0}},
        {4.005f, {4.005f, 0, 0}, {1, 0, 0}},
        {8, {}, {}},
    };
    for (const auto& [fDistance, v3Place, v3Heading] : kCases) {
        EXPECT_TRUE(path.GetInterpByDistance(fDistance, pos, dir));
        EXPECT_TRUE(pos == v3Place && dir == v3Heading) << fDistance;
    }
}

}  // namespace
