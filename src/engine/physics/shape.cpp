/*
 * Builds areas as lists of convex pieces and answers bounds, overlap and ray questions about them.
 * An outline is welded, triangulated and merged greedily into larger convex pieces. Overlap tests
 * measure the gap between the pieces' corners and allow for the radii afterwards, while ray tests
 * turn each piece into a Box2D shape, which points and slivers do not have.
 */
#include "engine/physics/shape.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/base/triangulation.h"
#include "engine/physics/backend/box2d_bridge.h"

namespace engine {
namespace {

/// Gaps and areas below this are rounding.
constexpr float kTolerance = 1e-5f;
constexpr float kWeldDistance = 1e-4f;

using Outline = std::vector<Vec2>;

/// Makes corners that all but coincide, like the two ends of a full fan, exactly equal.
Outline Welded(std::span<const Vec2> outline) {
    Outline welded;
    for (const Vec2& corner : outline) {
        const auto twin =
            std::ranges::find_if(welded, [&](Vec2 p) { return glm::distance(p, corner) < kWeldDistance; });
        // The corner is replaced, not dropped, so the outline keeps its length. TryAbsorb finds
        // shared corners by exact equality, which this makes possible.
        welded.push_back(twin == welded.end() ? corner : Vec2(*twin));
    }
    return welded;
}

bool IsConvex(const Outline& outline) {
    const std::size_t count = outline.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each three corners in a row must turn left, so a clockwise outline fails, and so does
        // one with three corners on a line.
        if (SignedArea(std::array{outline[i], outline[(i + 1) % count], outline[(i + 2) % count]}) <= 0) return false;
    }
    return true;
}

/// Grows a convex outline by a triangle that shares an edge with it, if it stays convex. Both run counter-clockwise.
bool TryAbsorb(Outline& outline, const Outline& triangle) {
    // ConvexOf copies into a fixed array of this size without a check of its own.
    if (outline.size() >= Convex::kMaxCorners) return false;
    for (std::size_t edge = 0; edge < outline.size(); ++edge) {
        const std::size_t start = std::ranges::find(triangle, outline[edge]) - triangle.begin();
        // Both run counter-clockwise, so they pass along a shared edge in opposite directions.
        // With outline A B C and triangle A C D, the edge from C to A matches at start 1, and D is
        // inserted after C to give A B C D.
        if (start == 3 || triangle[(start + 2) % 3] != outline[(edge + 1) % outline.size()]) continue;
        Outline grown = outline;
        grown.insert(grown.begin() + edge + 1, triangle[(start + 1) % 3]);
        // The outline is still untouched here, since the corner went into a copy.
        if (!IsConvex(grown)) return false;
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
        // The proxy keeps a pointer to these corners, so this object must outlive each use of it.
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
    // The radii are left out here because Convex::Overlaps adds them itself.
    input.useRadii = false;
    // A count of zero makes the search start afresh instead of from an earlier result.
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
    const float area = SignedArea(piece.Corners());
    // The polygon's count stays 0, and Get then returns null.
    if (std::abs(area) <= kTolerance) return;

    // Filled in by hand, since the library's own set-up aborts on slivers.
    polygon_.m_count = piece.count;
    for (int i = 0; i < piece.count; ++i) {
        // Box2D wants counter-clockwise corners, so a clockwise piece is filled in from the back:
        // corners 0, 1, 2 go to places 2, 1, 0.
        polygon_.m_vertices[area > 0 ? i : piece.count - 1 - i] = ToBox2D(piece.corners[i]);
        polygon_.m_centroid += ToBox2D(piece.corners[i] / float(piece.count));
    }
    for (int i = 0; i < piece.count; ++i) {
        // Turns the edge a quarter clockwise, which points outwards on a counter-clockwise
        // polygon: the bottom edge (1, 0) gives (0, -1).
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
    // The tolerance lets shapes that just touch count despite rounding: two circles of radius 1
    // whose centres lie 2 apart overlap.
    return CoreDistance(*this, other) <= radius + other.radius + margin + kTolerance;
}

Shape Shape::Circle(Vec2 center, float radius) {
    return {{Convex{.radius = std::abs(radius), .corners = {center}}}};
}

Shape Shape::Box(Vec2 center, Vec2 size, float degrees) {
    // Half the width and half the height, turned: a size of (4, 2) at 0 degrees gives (2, 0) and
    // (0, 1).
    const Vec2 x = Rotated(Vec2(size.x / 2, 0), degrees), y = Rotated(Vec2(0, size.y / 2), degrees);
    return {{ConvexOf({center - x - y, center + x - y, center + x + y, center - x + y})}};
}

Shape Shape::Polygon(std::span<const Vec2> outline) {
    if (outline.empty()) return {};
    const Outline corners = Welded(outline);
    const std::vector<int> indices = Triangulate(corners);

    std::vector<Outline> parts;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const Outline triangle{corners[indices[i]], corners[indices[i + 1]], corners[indices[i + 2]]};
        // The search stops at the first part that takes the triangle, so it is added only once. A
        // square cut into two triangles ends as one piece of four corners.
        const bool absorbed = std::ranges::any_of(parts, [&](Outline& part) { return TryAbsorb(part, triangle); });
        if (!absorbed) parts.push_back(triangle);
    }
    if (parts.empty()) {
        // With no triangles, the outline shrinks to the line between its outermost corners, by x
        // and then by y. Two corners are stored even if they coincide, since a count of 1 would
        // mean a circle.
        const auto [first, last] = std::ranges::minmax(corners, {}, [](Vec2 v) { return std::pair(v.x, v.y); });
        parts.push_back({first, last});
    }

    Shape shape;
    for (const Outline& part : parts) shape.pieces.push_back(ConvexOf(part));
    return shape;
}

namespace {

float ScaleOf(const Affine& transform) {
    // Lengths ignore mirroring, so a radius never turns negative: x of (-2, 0) and y of (0, 3)
    // give 3.
    return std::max(glm::length(transform.x), glm::length(transform.y));
}

}  // namespace

void Shape::Transform(const Affine& transform) {
    const float scale = ScaleOf(transform);
    for (Convex& piece : pieces) {
        for (int i = 0; i < piece.count; ++i) piece.corners[i] = transform.Point(piece.corners[i]);
        piece.radius *= scale;
    }
}

void Shape::SetTransformed(const Shape& source, const Affine& transform) {
    const float scale = ScaleOf(transform);
    pieces.resize(source.pieces.size());
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        const Convex& from = source.pieces[n];
        Convex& to = pieces[n];
        to.count = from.count;
        to.radius = from.radius * scale;
        // Places beyond the count may still hold corners of an earlier shape, so nothing may read
        // past it.
        for (int i = 0; i < from.count; ++i) to.corners[i] = transform.Point(from.corners[i]);
    }
}

bool Shape::IsValid() const {
    float sum = 0;
    for (const Convex& piece : pieces) {
        // One sum is enough, since infinity and NaN persist through addition and opposite
        // infinities make NaN.
        for (const Vec2& corner : piece.Corners()) sum += corner.x + corner.y + piece.radius;
    }
    return !pieces.empty() && std::isfinite(sum);
}

Rect Shape::Bounds() const {
    // Starts from a real piece, because an empty rectangle would pull the origin into the bounds.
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
    // Box2D reports no hit for a ray that starts inside a shape, so that case is settled first.
    if (Contains(start)) return 0.0f;
    b2Transform identity;
    identity.SetIdentity();
    std::optional<float> first;
    for (const Convex& piece : pieces) {
        const Box2DShape shape(piece);
        // Each later piece is searched only as far as the nearest hit yet: after one at 0.6,
        // nothing beyond 0.6 can replace it.
        const b2RayCastInput ray{ToBox2D(start), ToBox2D(end), first.value_or(1)};
        b2RayCastOutput hit;
        if (shape.Get() && shape.Get()->RayCast(&hit, ray, identity, 0)) first = hit.fraction;
    }
    return first;
}

}  // namespace engine
