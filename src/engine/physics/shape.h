#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// A circle (one corner and a radius) or a convex polygon of either winding.
struct Convex {
    static constexpr int kMaxCorners = 8;

    /// The corners in use; a circle's one corner is its centre.
    std::span<const Vec2> Corners() const { return {corners.data(), std::size_t(count)}; }
    bool IsCircle() const { return count == 1; }
    /// The smallest upright rectangle around it, radius included.
    Rect Bounds() const;
    /// Whether the gap between the two is at most `margin`.
    bool Overlaps(const Convex& other, float margin = 0) const;

    // The count and radius come first, so that a circle lies within the first few bytes of its piece.
    int count = 1;
    float radius = 0;
    std::array<Vec2, kMaxCorners> corners;
};

/// An area of the plane, as convex pieces. Its edge belongs to it.
struct Shape {
    /// A radius of 0 is a point, which overlaps what it lies in or on.
    static Shape Circle(Vec2 center, float radius);
    static Shape Point(Vec2 point) { return Circle(point, 0); }
    /// Turned counter-clockwise about its centre.
    static Shape Box(Vec2 center, Vec2 size, float degrees = 0);
    /// Any outline that does not cross itself, concave ones too.
    static Shape Polygon(std::span<const Vec2> outline);

    /// Circles stay round and take the larger scale.
    void Transform(const Affine& transform);
    /// Becomes that shape transformed, as a copy and `Transform` would, reading and writing only the corners in use.
    void SetTransformed(const Shape& source, const Affine& transform);
    /// Not empty, and made of finite numbers.
    bool IsValid() const;
    /// Of all its pieces; the overlap and the test of a point hold when any piece of each meets.
    Rect Bounds() const;
    bool Overlaps(const Shape& other, float margin = 0) const;
    bool Contains(Vec2 point) const;
    /// The share of the way from start to end at which a line first meets it; 0 when it starts inside.
    std::optional<float> FirstHit(Vec2 start, Vec2 end) const;

    std::vector<Convex> pieces;
};

}  // namespace engine
