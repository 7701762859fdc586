#include "engine/physics/shape.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_bridge.h"

namespace engine {
namespace {

/// Points closer than this are one point.
constexpr float kTolerance = 1e-5f;

using Outline = std::vector<Vec2>;

bool Coincide(Vec2 a, Vec2 b) {
    return glm::distance(a, b) <= kTolerance;
}

/// Positive when the way from a over b to c turns left.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float DoubleArea(std::span<const Vec2> outline) {
    float sum = 0;
    for (std::size_t i = 2; i < outline.size(); ++i) sum += Turn(outline[0], outline[i - 1], outline[i]);
    return sum;
}

/// A corner with its two neighbours.
struct Corner {
    Corner(const Outline& outline, std::size_t index)
        : before(outline[(index + outline.size() - 1) % outline.size()]),
          at(outline[index]),
          after(outline[(index + 1) % outline.size()]) {}

    bool IsFlat() const {
        return std::abs(Turn(before, at, after)) <= kTolerance * (glm::distance(before, at) + glm::distance(at, after));
    }
    bool IsConvex() const { return Turn(before, at, after) > 0; }
    bool Covers(Vec2 point) const {
        if (Coincide(point, before) || Coincide(point, at) || Coincide(point, after)) return false;
        return Turn(before, at, point) >= 0 && Turn(at, after, point) >= 0 && Turn(after, before, point) >= -kTolerance;
    }

    Vec2 before, at, after;
};

template <class Test>
std::optional<std::size_t> FindCorner(const Outline& outline, Test test) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (test(Corner(outline, i))) return i;
    }
    return std::nullopt;
}

/// Cuts a counter-clockwise outline into triangles, one free corner at a time.
std::vector<Outline> Triangulate(Outline outline) {
    const auto isFree = [&](const Corner& corner) {
        return corner.IsConvex() && std::ranges::none_of(outline, [&](Vec2 point) { return corner.Covers(point); });
    };
    std::vector<Outline> triangles;
    while (outline.size() >= 3) {
        auto index = FindCorner(outline, std::mem_fn(&Corner::IsFlat));
        if (!index) {
            index = FindCorner(outline, isFree);
            // Only an outline that crosses itself has no free corner.
            if (!index) index = FindCorner(outline, std::mem_fn(&Corner::IsConvex));
            if (!index) break;
            const Corner corner(outline, *index);
            triangles.push_back({corner.before, corner.at, corner.after});
        }
        outline.erase(outline.begin() + *index);
    }
    return triangles;
}

/// Grows a convex outline by a triangle that shares an edge with it, if it stays convex.
bool TryAbsorb(Outline& outline, const Outline& triangle) {
    if (outline.size() >= Convex::kMaxCorners) return false;
    for (std::size_t tip = 0; tip < triangle.size(); ++tip) {
        const Corner added(triangle, tip);
        const auto edge =
            FindCorner(outline, [&](const Corner& own) { return own.before == added.before && own.at == added.after; });
        if (!edge) continue;
        Outline grown = outline;
        grown.insert(grown.begin() + *edge, added.at);
        if (FindCorner(grown, [](const Corner& corner) { return !corner.IsConvex(); })) return false;
        outline = std::move(grown);
        return true;
    }
    return false;
}

Convex ConvexOf(const Outline& outline) {
    Convex piece;
    piece.count = int(outline.size());
    std::ranges::copy(outline, piece.corners.begin());
    return piece;
}

/// Hands a piece to the library's distance search, which copes with points and lines too.
class DistanceProxy {
public:
    DistanceProxy(const Convex& piece, b2DistanceProxy& proxy) {
        for (int i = 0; i < piece.count; ++i) corners_[i] = ToBox2D(piece.corners[i]);
        proxy.Set(corners_, piece.count, 0);
    }

private:
    b2Vec2 corners_[Convex::kMaxCorners];
};

float CoreDistance(const Convex& a, const Convex& b) {
    if (a.IsCircle() && b.IsCircle()) return glm::distance(a.corners[0], b.corners[0]);
    b2DistanceInput input;
    const DistanceProxy first(a, input.proxyA), second(b, input.proxyB);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = false;
    b2SimplexCache cache{};
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance;
}

}  // namespace

Box2DShape::Box2DShape(const Convex& piece) {
    if (piece.IsCircle()) {
        circle_.m_p = ToBox2D(piece.corners[0]);
        circle_.m_radius = piece.radius;
        return;
    }
    const float area = DoubleArea(piece.Corners());
    if (std::abs(area) <= kTolerance) return;

    // Filled in by hand, since the library's own set-up aborts on slivers.
    polygon_.m_count = piece.count;
    for (int i = 0; i < piece.count; ++i) {
        polygon_.m_vertices[area > 0 ? i : piece.count - 1 - i] = ToBox2D(piece.corners[i]);
        polygon_.m_centroid += ToBox2D(piece.corners[i] / float(piece.count));
    }
    for (int i = 0; i < piece.count; ++i) {
        polygon_.m_normals[i] = b2Cross(polygon_.m_vertices[(i + 1) % piece.count] - polygon_.m_vertices[i], 1.0f);
        polygon_.m_normals[i].Normalize();
    }
}

const b2Shape* Box2DShape::Get() const {
    if (polygon_.m_count > 0) return &polygon_;
    return circle_.m_radius > 0 ? &circle_ : nullptr;
}

Rect Convex::Bounds() const {
    Rect bounds{corners[0], corners[0]};
    for (int i = 1; i < count; ++i) bounds = {glm::min(bounds.min, corners[i]), glm::max(bounds.max, corners[i])};
    return {bounds.min - radius, bounds.max + radius};
}

bool Convex::Overlaps(const Convex& other, float margin) const {
    return CoreDistance(*this, other) <= radius + other.radius + margin + kTolerance;
}

Shape Shape::Circle(Vec2 center, float radius) {
    return {{Convex{.corners = {center}, .radius = std::abs(radius)}}};
}

Shape Shape::Box(Vec2 center, Vec2 size, float degrees) {
    const Vec2 x = Rotated(Vec2(size.x / 2, 0), degrees), y = Rotated(Vec2(0, size.y / 2), degrees);
    return {{ConvexOf({center - x - y, center + x - y, center + x + y, center - x + y})}};
}

Shape Shape::Polygon(std::span<const Vec2> outline) {
    if (outline.empty()) return {};
    Outline corners(outline.begin(), outline.end());
    if (DoubleArea(corners) < 0) std::ranges::reverse(corners);

    std::vector<Outline> parts;
    for (const Outline& triangle : Triangulate(corners)) {
        const bool absorbed = std::ranges::any_of(parts, [&](Outline& part) { return TryAbsorb(part, triangle); });
        if (!absorbed) parts.push_back(triangle);
    }
    if (parts.empty()) {
        const auto [first, last] = std::ranges::minmax(corners, {}, [](Vec2 v) { return std::pair(v.x, v.y); });
        parts.push_back({first, last});
    }

    Shape shape;
    for (const Outline& part : parts) shape.pieces.push_back(ConvexOf(part));
    return shape;
}

void Shape::Transform(const Affine& transform) {
    const float scale = std::max(glm::length(transform.x), glm::length(transform.y));
    for (Convex& piece : pieces) {
        for (int i = 0; i < piece.count; ++i) piece.corners[i] = transform.Point(piece.corners[i]);
        piece.radius *= scale;
    }
}

bool Shape::IsValid() const {
    float sum = 0;
    for (const Convex& piece : pieces) {
        for (const Vec2 corner : piece.Corners()) sum += corner.x + corner.y + piece.radius;
    }
    return !pieces.empty() && std::isfinite(sum);
}

Rect Shape::Bounds() const {
    Rect bounds = pieces.empty() ? Rect{} : pieces[0].Bounds();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const Rect more = pieces[i].Bounds();
        bounds = {glm::min(bounds.min, more.min), glm::max(bounds.max, more.max)};
    }
    return bounds;
}

bool Shape::Overlaps(const Shape& other, float margin) const {
    for (const Convex& own : pieces) {
        for (const Convex& piece : other.pieces) {
            if (own.Overlaps(piece, margin)) return true;
        }
    }
    return false;
}

bool Shape::Contains(Vec2 point) const {
    const Convex dot{.corners = {point}};
    return std::ranges::any_of(pieces, [&](const Convex& piece) { return piece.Overlaps(dot); });
}

std::optional<float> Shape::FirstHit(Vec2 start, Vec2 end) const {
    if (Contains(start)) return 0.0f;
    b2Transform identity;
    identity.SetIdentity();
    std::optional<float> first;
    for (const Convex& piece : pieces) {
        const Box2DShape shape(piece);
        const b2RayCastInput ray{ToBox2D(start), ToBox2D(end), first.value_or(1)};
        b2RayCastOutput hit;
        if (shape.Get() && shape.Get()->RayCast(&hit, ray, identity, 0)) first = hit.fraction;
    }
    return first;
}

}  // namespace engine
