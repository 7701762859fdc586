/*
 * Picks random values, tests points, measures angles, cuts polygons into triangles and walks
 * paths, with the sign of `Cross` deciding sides and turns. Triangulation first uses `Area` to put
 * the corners in counter-clockwise order, which `Snip` and `InsideTriangle` depend on. A path has
 * to be set by `InitWayPoint` before it is queried, and distance queries move a cursor that the
 * next query starts from.
 */
#include "core/math_util.h"

#include "engine/base/random.h"

using engine::Vec2;
using engine::Vec3;

namespace {

/// A distance this far past a segment's end still lies on it.
constexpr float kSegmentSlack = 0.01f;

// Positive when `b` lies counter-clockwise of `a`, 0 when they are parallel. Vec3 arguments lose
// their z here.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

float CMathUtil::RandomRange(float fMin, float fMax, float fGap) {
    if (fMin >= fMax || fGap == 0 || fMax - fMin < fGap) return fMin;
    // The draw reaches one gap past fMax so that the last step gets a full share: 0 to 1 by 0.25
    // gives steps 0 to 4. By 0.4, step 3 would be 1.2, and the cap makes it 1.
    const int nSteps = engine::TruncToInt((engine::RandomFloat(fMin, fMax + fGap) - fMin) / fGap);
    return std::min(static_cast<float>(nSteps) * fGap + fMin, fMax);
}

int CMathUtil::IndexFromRandomArray(std::span<const int> rate, int seed) {
    const std::int64_t nTotal = std::accumulate(rate.begin(), rate.end(), std::int64_t{0});
    if (nTotal < 1) return 0;

    engine::Random random = seed == kNoSeed ? engine::Random::Fresh() : engine::Random(seed);
    // The total is summed in 64 bits and cut to what an int holds.
    const int nDraw = random.Int(1, static_cast<int>(std::min<std::int64_t>(nTotal, INT32_MAX)));
    std::int64_t nSum = 0;
    for (int i = 0; i < std::ssize(rate); ++i) {
        nSum += rate[i];
        // With weights {2, 3}, a draw of 1 gives index 0 (2 > 1), and a draw of 2 gives index 1 (5
        // > 2).
        if (nSum > nDraw) return i;
    }
    return 0;
}

Vec2 CMathUtil::GetRandomPoint(std::span<const Vec2> vertices, std::span<const int> triangles) {
    if (vertices.size() < 3 || triangles.size() < 3) return {};
    const auto corners = triangles.subspan(3 * engine::RandomInt(0, static_cast<int>(triangles.size() / 3)));
    float u = engine::RandomFloat();
    float v = engine::RandomFloat();
    // u and v span a parallelogram; its far half is folded back into the triangle, so 0.8 and 0.6
    // become 0.2 and 0.4.
    if (u + v >= 1) {
        u = 1 - u;
        v = 1 - v;
    }
    const Vec2 a = vertices[corners[0]];
    return a + (vertices[corners[1]] - a) * u + (vertices[corners[2]] - a) * v;
}

bool CMathUtil::IsPointInPolygon(Vec2 v2Point, std::span<const Vec2> vertices) {
    bool bInside = false;
    for (std::size_t i = 0, j = vertices.size() - 1; i < vertices.size(); j = i++) {
        const Vec2 a = vertices[i], b = vertices[j];
        // Skips edges that the point's horizontal line does not cross. Level edges go too, so the
        // division below never meets a zero height.
        if ((v2Point.y < a.y) == (v2Point.y < b.y)) continue;
        // Each crossing to the right of the point flips the answer; an odd number means inside.
        if (v2Point.x < a.x + (v2Point.y - a.y) * (b.x - a.x) / (b.y - a.y)) bInside = !bInside;
    }
    return bInside;
}

float CVectorUtil::Angle_180(Vec3 v3From, Vec3 v3To) {
    const float fAngle = engine::AngleBetween(v3From, v3To);
    return Cross(v3From, v3To) > 0 ? fAngle : -fAngle;
}

float CVectorUtil::Angle_360(Vec3 v3From, Vec3 v3To) {
    const float fAngle = engine::AngleBetween(v3From, v3To);
    // From (1, 0) to (0, -1) the cross product is -1, so the 90 degrees between them become 270.
    return Cross(v3From, v3To) > 0 ? fAngle : 360 - fAngle;
}

Vec2 CVectorUtil::RotationMatrix(Vec2 v, float angle) {
    const float fRadians = angle * engine::kPi / 180;
    const float fCos = std::cos(fRadians), fSin = std::sin(fRadians);
    return {v.x * fCos + v.y * fSin, v.y * fCos - v.x * fSin};
}

Vec3 CVectorUtil::RotationMatrixV3(Vec3 v, float angle) {
    return engine::ToVec3(RotationMatrix(v, angle), v.z);
}

std::vector<int> CTrianglesUtil::Triangles(std::span<const Vec2> points) {
    std::vector<int> listLeft(points.size());
    std::iota(listLeft.begin(), listLeft.end(), 0);
    if (Area(points) <= 0) std::ranges::reverse(listLeft);

    std::vector<int> listIndex;
    int nLeft = static_cast<int>(points.size());
    // Two rounds over the remaining corners without an ear end the search; each ear found renews
    // the allowance.
    int nTriesLeft = 2 * nLeft;
    const auto wrap = [&](int nCorner) { return nCorner < nLeft ? nCorner : 0; };
    for (int v = nLeft - 1; nLeft > 2;) {
        if (nTriesLeft-- <= 0) return listIndex;
        // Removing the last corner leaves `v` equal to `nLeft`, so it has to wrap before use.
        const int u = wrap(v);
        v = wrap(u + 1);
        const int w = wrap(v + 1);
        if (!Snip(points, u, v, w, nLeft, listLeft)) continue;
        listIndex.insert(listIndex.end(), {listLeft[u], listLeft[v], listLeft[w]});
        listLeft.erase(listLeft.begin() + v);
        nTriesLeft = 2 * --nLeft;
    }
    // Turns each triple clockwise: a counter-clockwise square yields 3,0,1, 1,2,3 and leaves as
    // 3,2,1, 1,0,3.
    std::ranges::reverse(listIndex);
    return listIndex;
}

float CTrianglesUtil::Area(std::span<const Vec2> points) {
    float fSum = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) fSum += Cross(points[j], points[i]);
    return fSum * 0.5f;
}

bool CTrianglesUtil::Snip(std::span<const Vec2> points, int u, int v, int w, int n, std::span<const int> V) {
    const Vec2 a = points[V[u]], b = points[V[v]], c = points[V[w]];
    // A reflex or straight corner is no ear.
    if (Cross(b - a, c - a) <= 0) return false;
    for (int p = 0; p < n; ++p) {
        if (p != u && p != v && p != w && InsideTriangle(a, b, c, points[V[p]])) return false;
    }
    return true;
}

bool CTrianglesUtil::InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P) {
    return Cross(C - B, P - B) >= 0 && Cross(B - A, P - A) >= 0 && Cross(A - C, P - C) >= 0;
}

bool CCatmul::InitWayPoint(std::span<const Vec3> points) {
    if (points.size() < 2) return false;
    *this = {};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec3 v3Step = points[i] - points[i - 1];
        const float fLength = glm::length(Vec2(v3Step));
        m_arrayData.push_back({points[i - 1], points[i], engine::Normalized(v3Step), fLength, m_Distance});
        m_Distance += fLength;
    }
    return true;
}

bool CCatmul::InitWayPoint(std::span<const Vec2> points) {
    std::vector<Vec3> listPoint;
    for (const Vec2& point : points) listPoint.push_back(engine::ToVec3(point));
    return InitWayPoint(listPoint);
}

bool CCatmul::GetInterpByDistance(float fDistance, Vec3& pos, Vec3& dir) {
    pos = dir = {};
    if (m_arrayData.empty()) return false;

    // Going forward resumes at the cached segment; going back starts over. With lengths 10 and 5,
    // a query for 12 caches segment 1 at distance 10, so 13 starts there with 3 left, while 4
    // searches from segment 0.
    const bool bOnward = fDistance >= m_fLastDist;
    float fRest = bOnward ? fDistance - m_fLastDist : fDistance;
    for (std::size_t i = bOnward ? m_nLastIndex : 0; i < m_arrayData.size(); ++i) {
        const sLineData& line = m_arrayData[i];
        if (fRest > line.fLength + kSegmentSlack) {
            fRest -= line.fLength;
            continue;
        }
        pos = line.v3StartPos + line.v3Dir * fRest;
        dir = line.v3Dir;
        // Both cached values must describe the same segment, or the next forward query measures
        // from the wrong start.
        m_fLastDist = line.fDistanceFromStart;
        m_nLastIndex = i;
        break;
    }
    return true;
}

bool CCatmul::GetInterEnd(Vec3& pos, Vec3& dir) const {
    pos = dir = {};
    if (m_arrayData.empty()) return false;
    pos = m_arrayData.back().v3EndPos;
    dir = m_arrayData.back().v3Dir;
    return true;
}
