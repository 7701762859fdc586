#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

/// Random picks, and points in polygons.
struct CMathUtil {
    static constexpr int kNoSeed = -1;

    /// A random value on the grid fMin + k * fGap, capped at fMax.
    static float RandomRange(float fMin, float fMax, float fGap);
    /// A weighted pick; the same seed gives the same index. The draw starts at 1, so the first weight counts one less.
    static int IndexFromRandomArray(std::span<const int> rate, int seed = kNoSeed);
    /// A point in one of the triangles. Each is as likely as any other, whatever its area.
    static engine::Vec2 GetRandomPoint(std::span<const engine::Vec2> vertices, std::span<const int> triangles);
    static bool IsPointInPolygon(engine::Vec2 v2Point, std::span<const engine::Vec2> vertices);
};

/// Angles in the x-y plane, in degrees.
struct CVectorUtil {
    /// Positive when `v3To` lies counter-clockwise of `v3From`. Opposite vectors give -180.
    static float Angle_180(engine::Vec3 v3From, engine::Vec3 v3To);
    /// The counter-clockwise turn. Equal directions give 360.
    static float Angle_360(engine::Vec3 v3From, engine::Vec3 v3To);
    /// A positive angle turns clockwise.
    static engine::Vec2 RotationMatrix(engine::Vec2 v, float angle);
    static engine::Vec3 RotationMatrixV3(engine::Vec3 v, float angle);
};

/// Ear clipping.
struct CTrianglesUtil {
    /// Three indices for each triangle, clockwise. A polygon that crosses itself gives those found so far.
    static std::vector<int> Triangles(std::span<const engine::Vec2> points);
    /// Positive for counter-clockwise order.
    static float Area(std::span<const engine::Vec2> points);
    /// Whether the corner u-v-w of the first `n` indices of `V` is an ear.
    static bool Snip(std::span<const engine::Vec2> points, int u, int v, int w, int n, std::span<const int> V);
    /// The triangle is counter-clockwise; its edges count as inside.
    static bool InsideTriangle(engine::Vec2 A, engine::Vec2 B, engine::Vec2 C, engine::Vec2 P);
};

/// A path of straight segments, walked by distance.
class CCatmul {
public:
    /// False, changing nothing, with fewer than two points.
    bool InitWayPoint(std::span<const engine::Vec3> points);
    bool InitWayPoint(std::span<const engine::Vec2> points);
    float GetDistance() const { return m_Distance; }
    /// False without a path. Past the end it gives true with zero vectors.
    bool GetInterpByDistance(float fDistance, engine::Vec3& pos, engine::Vec3& dir);
    bool GetInterEnd(engine::Vec3& pos, engine::Vec3& dir) const;

private:
    struct sLineData {
        engine::Vec3 v3StartPos, v3EndPos, v3Dir;
        float fLength;
        float fDistanceFromStart;
    };

    std::vector<sLineData> m_arrayData;
    /// The segment that the last query found, and the distance at its start.
    std::size_t m_nLastIndex = 0;
    float m_fLastDist = 0;
    float m_Distance = 0;
};
