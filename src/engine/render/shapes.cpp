#include "engine/render/shapes.h"

#include <algorithm>
#include <map>
#include <span>

#include "engine/base/triangulation.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

constexpr int kCurveSteps = 8;
constexpr int kCapSteps = 8;
/// How far a sharp corner may stand out, in widths of its band.
constexpr float kLongestMiter = 2;
constexpr Pixel kSolid{255, 255, 255, 255};
constexpr Pixel kClear{255, 255, 255, 0};

using Path = std::vector<Vec2>;

/// A point of an outline, and the way outwards from it for one unit of width.
struct Spoke {
    Vec2 origin, outwards;
};

/// The point at an index, which wraps around a closed path and stops at the ends of an open one.
Vec2 PointAt(const Path& path, int index, bool closed) {
    const int count = static_cast<int>(path.size());
    return path[closed ? (index + count) % count : std::clamp(index, 0, count - 1)];
}

Path WithoutRepeats(Path path, bool closed) {
    path.erase(std::unique(path.begin(), path.end()), path.end());
    if (closed && path.size() > 1 && path.front() == path.back()) path.pop_back();
    return path;
}

/// The Catmull-Rom curve through the points.
Path Smoothed(const Path& path, bool closed) {
    Path curve;
    for (int i = 0; i < std::ssize(path) - !closed; ++i) {
        const Vec2 a = PointAt(path, i - 1, closed), b = path[i];
        const Vec2 c = PointAt(path, i + 1, closed), d = PointAt(path, i + 2, closed);
        for (int step = 0; step < kCurveSteps; ++step) {
            const float t = static_cast<float>(step) / kCurveSteps;
            curve.push_back(b +
                            0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
        }
    }
    if (!closed) curve.push_back(path.back());
    return curve;
}

Path Reversed(Path path) {
    std::ranges::reverse(path);
    return path;
}

std::vector<Spoke> SpokesOnTheRight(const Path& path, bool closed) {
    std::vector<Spoke> spokes;
    for (int i = 0; i < std::ssize(path); ++i) {
        const Vec2 in = Normalized(path[i] - PointAt(path, i - 1, closed));
        const Vec2 out = Normalized(PointAt(path, i + 1, closed) - path[i]);
        const Vec2 along = Normalized(in + out);
        const float miter = 1 / std::max({glm::dot(along, in), glm::dot(along, out), 1 / kLongestMiter});
        spokes.push_back({path[i], Vec2(along.y, -along.x) * miter});
    }
    return spokes;
}

/// Down one side of an open path and round its end.
void AppendSideAndCap(const Path& path, std::vector<Spoke>& ring) {
    std::ranges::copy(SpokesOnTheRight(path, false), std::back_inserter(ring));
    const Spoke end = ring.back();
    for (int step = 1; step < kCapSteps; ++step) {
        ring.push_back({end.origin, Rotated(end.outwards, 180.0f * step / kCapSteps)});
    }
}

/// Down one side of an open path, round its end, back along the other side and round its start.
std::vector<Spoke> Ring(const Path& path) {
    std::vector<Spoke> ring;
    for (const Path& side : {path, Reversed(path)}) AppendSideAndCap(side, ring);
    return ring;
}

/// Adds a solid band around a ring of spokes, and a fading one around that.
void AppendBands(const std::vector<Spoke>& ring, float solid, float feather, std::vector<Vertex>& triangles) {
    const auto band = [&](float inner, float outer, Pixel outerColor) {
        if (outer <= inner) return;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Spoke& from = ring[i];
            const Spoke& to = ring[(i + 1) % ring.size()];
            const Vertex a{from.origin + from.outwards * inner, kSolid}, b{to.origin + to.outwards * inner, kSolid};
            const Vertex c{to.origin + to.outwards * outer, outerColor};
            const Vertex d{from.origin + from.outwards * outer, outerColor};
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    };
    band(0, solid, kSolid);
    band(solid, solid + feather, kClear);
}

/// The part of a convex polygon where `side` times the distance past `limit` on an axis is not negative.
std::vector<Vertex> Cut(const std::vector<Vertex>& polygon, int axis, float limit, float side) {
    std::vector<Vertex> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        const float pastA = (a.position[axis] - limit) * side;
        const float pastB = (b.position[axis] - limit) * side;
        if (pastA >= 0) kept.push_back(a);
        if (pastA * pastB >= 0) continue;
        const float t = pastA / (pastA - pastB);
        kept.push_back({Lerp(a.position, b.position, t), Pixel::From(Lerp(a.color.ToColor(), b.color.ToColor(), t))});
        kept.back().position[axis] = limit;
    }
    return kept;
}

/// Calls back with each slice of a convex polygon between the grid lines of one axis, and with where its cell begins.
template <class Visit>
void SliceAlong(const std::vector<Vertex>& polygon, int axis, float cell, Visit visit) {
    if (polygon.size() < 3) return;
    const auto [low, high] = std::ranges::minmax(polygon, {}, [axis](const Vertex& v) { return v.position[axis]; });
    for (int i = FloorToInt(low.position[axis] / cell); i < CeilToInt(high.position[axis] / cell); ++i) {
        visit(Cut(Cut(polygon, axis, i * cell, 1), axis, (i + 1) * cell, -1), i * cell);
    }
}

double AreaOf(const Vertex& a, const Vertex& b, const Vertex& c) {
    const Vec2 ab = b.position - a.position, ac = c.position - a.position;
    return std::abs(double(ab.x) * ac.y - double(ab.y) * ac.x) / 2;
}

bool IsSolid(std::span<const Vertex> triangle) {
    return std::ranges::all_of(triangle, [](const Vertex& v) { return v.color == kSolid; });
}

/// The part of a closed outline inside an upright rectangle, cut by each of its edges in turn. Where the outline leaves
/// the rectangle and comes back in, the part runs to and fro along the rectangle's edge, at no width.
Path ClippedTo(Path outline, const Rect& rect) {
    Path cut;
    for (int axis = 0; axis < 2; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            const float limit = side > 0 ? rect.min[axis] : rect.max[axis];
            cut.clear();
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
                const float pastA = (a[axis] - limit) * side, pastB = (b[axis] - limit) * side;
                if (pastA >= 0) cut.push_back(a);
                if (pastA * pastB >= 0) continue;
                Vec2 meet = Lerp(a, b, pastA / (pastA - pastB));
                meet[axis] = limit;
                cut.push_back(meet);
            }
            std::swap(outline, cut);
        }
    }
    return WithoutRepeats(std::move(outline), true);
}

/// The solid part of a cell as few triangles: the outline cut to the cell and triangulated, where that covers just
/// what the slivers of the outline's own triangles cover. A cut that runs along the cell's edge can fail that test.
std::optional<std::vector<Vertex>> SolidOfCell(const Path& outline, const Rect& cell, double solidArea) {
    const Path part = ClippedTo(outline, cell);
    if (part.size() < 3) return std::nullopt;
    std::vector<Vertex> triangles;
    double area = 0;
    for (const int index : Triangulate(part)) triangles.push_back({part[index], kSolid});
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        area += AreaOf(triangles[i], triangles[i + 1], triangles[i + 2]);
    constexpr double kLeeway = 1e-4;
    if (std::abs(area - solidArea) > kLeeway * cell.Size().x * cell.Size().y) return std::nullopt;
    return triangles;
}

/// A part of an atlas cannot repeat by itself, so the triangles are cut along the edges of its tiles. A software
/// renderer pays for each triangle as well as for its pixels, so a tile that the solid part of the fill covers whole
/// is one quad in `wholeTiles` rather than the slivers of every triangle that crosses it, and where a solid outline is
/// given, the solid part of a tile at its edge is that outline cut to the tile. Each run of whole tiles along a row is
/// noted in `wholeRuns`, as a part of the shape that its pattern fills from edge to edge.
std::vector<Vertex> Patterned(const std::vector<Vertex>& triangles, const Sprite& pattern, const Path* solidOutline,
                              std::vector<Rect>& wholeTiles, std::vector<Rect>& wholeRuns) {
    const Vec2 tile = pattern.WorldSize();
    const Rect uv = pattern.TileUv();
    struct Cell {
        Vec2 corner;
        std::vector<Vertex> solid, fading;
        double solidArea = 0;
    };
    // By row and then column, so that the whole tiles of a row come one after the other.
    std::map<std::pair<int, int>, Cell> cells;
    for (auto corner = triangles.begin(); corner != triangles.end(); corner += 3) {
        SliceAlong({corner, corner + 3}, 0, tile.x, [&](const std::vector<Vertex>& column, float left) {
            SliceAlong(column, 1, tile.y, [&](const std::vector<Vertex>& piece, float bottom) {
                Cell& cell = cells[{RoundToInt(bottom / tile.y), RoundToInt(left / tile.x)}];
                cell.corner = {left, bottom};
                const bool solid = IsSolid(piece);
                std::vector<Vertex>& into = solid ? cell.solid : cell.fading;
                for (std::size_t i = 2; i < piece.size(); ++i) {
                    into.insert(into.end(), {piece[0], piece[i - 1], piece[i]});
                    if (solid) cell.solidArea += AreaOf(piece[0], piece[i - 1], piece[i]);
                }
            });
        });
    }
    // The triangles of a fill do not overlap, so solid pieces as large as their tile leave no gap in it.
    constexpr double kWhole = 0.9999;
    std::vector<Vertex> pieces;
    std::optional<std::pair<int, int>> lastWhole;
    for (auto& [index, cell] : cells) {
        const Rect area{cell.corner, cell.corner + tile};
        const auto textured = [&](std::vector<Vertex>& part) {
            for (Vertex& v : part) v.uv = uv.min + (v.position - cell.corner) / tile * uv.Size();
            pieces.insert(pieces.end(), part.begin(), part.end());
        };
        if (cell.solidArea < kWhole * tile.x * tile.y) {
            if (solidOutline && cell.solidArea > 0) {
                if (auto fewer = SolidOfCell(*solidOutline, area, cell.solidArea)) cell.solid = std::move(*fewer);
            }
            textured(cell.solid);
            textured(cell.fading);
            continue;
        }
        if (lastWhole && index == std::pair(lastWhole->first, lastWhole->second + 1)) {
            wholeRuns.back().max.x = area.max.x;
        } else {
            wholeRuns.push_back(area);
        }
        lastWhole = index;
        wholeTiles.push_back(area);
    }
    return pieces;
}

/// Parts the triangles into those that are solid throughout and those that fade, each as a mesh.
void PartBySolidity(const std::vector<Vertex>& triangles, std::vector<Vertex>& solid, std::vector<Vertex>& fading) {
    for (auto corner = triangles.begin(); corner != triangles.end(); corner += 3) {
        std::vector<Vertex>& into = IsSolid({corner, corner + 3}) ? solid : fading;
        into.insert(into.end(), corner, corner + 3);
    }
}

/// Whether a point is inside a closed outline, by the number of its edges that a line to the right crosses.
bool IsInside(const Path& path, Vec2 point) {
    bool inside = false;
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
        const Vec2 a = path[i], b = path[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside;
}

/// Whether any part of the segment lies strictly inside the rectangle.
bool Enters(Vec2 from, Vec2 to, const Rect& rect) {
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 2; ++axis) {
        const float way = to[axis] - from[axis];
        for (const auto& [edge, side] : {std::pair{rect.min[axis], 1.0f}, std::pair{rect.max[axis], -1.0f}}) {
            const float past = (from[axis] - edge) * side, rate = way * side;
            if (rate == 0) {
                if (past <= 0) return false;
                continue;
            }
            const float t = -past / rate;
            if (rate > 0)
                enter = std::max(enter, t);
            else
                leave = std::min(leave, t);
        }
    }
    return enter < leave;
}

/// A large upright rectangle inside a closed outline, around the middle of its points, if there is one.
std::optional<Rect> RectangleInside(const Path& path) {
    if (path.size() < 3) return std::nullopt;
    Rect bounds{path.front(), path.front()};
    Vec2 middle{0, 0};
    for (const Vec2& point : path) {
        bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
        middle += point;
    }
    middle /= static_cast<float>(path.size());
    const Vec2 half = bounds.Size() / 2.0f;
    const auto fits = [&](float scale) {
        const Rect rect{middle - half * scale, middle + half * scale};
        if (!IsInside(path, rect.min) || !IsInside(path, rect.max) || !IsInside(path, {rect.min.x, rect.max.y}) ||
            !IsInside(path, {rect.max.x, rect.min.y})) {
            return false;
        }
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (Enters(path[i], path[(i + 1) % path.size()], rect)) return false;
        }
        return true;
    };
    // Growing it step by step, so that a narrow waist stops it.
    float scale = 0;
    for (float step = 0.5f; step > 0.01f; step /= 2) {
        if (fits(scale + step)) scale += step;
    }
    if (scale <= 0) return std::nullopt;
    return Rect{middle - half * scale, middle + half * scale};
}

}  // namespace

void ShapeRenderer::Describe(Schema<ShapeRenderer>& schema) {
    schema.Inherit<TintedRenderer>();
    schema.Field("points", &ShapeRenderer::points_);
    schema.Field("worldSpace", &ShapeRenderer::worldSpace_);
    schema.Field("pattern", &ShapeRenderer::pattern_);
    schema.Field("smooth", &ShapeRenderer::smooth_);
    schema.Field("feather", &ShapeRenderer::feather_);
    schema.Field("edgeWidth", &ShapeRenderer::edgeWidth_);
    schema.Field("edgeColor", &ShapeRenderer::edgeColor_);
}

void ShapeRenderer::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    built_ = false;
    InvalidateBounds();
}

void ShapeRenderer::Draw(Painter& painter) {
    Build();
    const Affine toWorld = worldSpace_ ? Affine{} : GetNode().LocalToWorld();
    const Color edgeColor = edgeColor_.WithAlpha(edgeColor_.a * GetColor().a);
    const Texture* texture = pattern_ ? &pattern_->GetTexture() : nullptr;
    painter.Triangles(nullptr, toWorld, edge_.vertices, edge_.indices, edgeColor, blend);
    painter.Triangles(texture, toWorld, fading_.vertices, fading_.indices, GetColor(), blend);
    // What the solid part covers is noted before it is drawn, so that the notes hide only what lies beneath the shape.
    const bool opaque = GetColor().a >= 1 && blend == Blend::Normal &&
                        (!pattern_ || pattern_->GetTexture().OpaquePart(pattern_->Uv()) == pattern_->Uv());
    if (opaque) {
        if (inside_) painter.Cover(toWorld, *inside_);
        for (const Rect& run : wholeRuns_) painter.Cover(toWorld, run);
    }
    painter.Triangles(texture, toWorld, solid_.vertices, solid_.indices, GetColor(), blend);
    if (!pattern_) return;
    const Rect uv = pattern_->TileUv();
    for (const Rect& tile : wholeTiles_) painter.Quad(texture, toWorld, tile, uv, GetColor(), blend);
}

Rect ShapeRenderer::WorldBounds() const {
    Build();
    return worldSpace_ ? extent_ : BoundsOf(extent_);
}

void ShapeRenderer::Build() const {
    if (std::exchange(built_, true)) return;
    edge_ = solid_ = fading_ = {};
    extent_ = {};
    inside_.reset();
    wholeTiles_.clear();
    wholeRuns_.clear();
    Path path = WithoutRepeats(points_, IsClosed());
    if (path.size() < 2) return;
    if (smooth_) path = Smoothed(path, IsClosed());

    if (edgeWidth_ > 0) edge_.vertices = Triangles(path, edgeWidth_, feather_);
    std::vector<Vertex> fill = Triangles(path, 0, feather_);
    if (pattern_) {
        const std::optional<Path> outline = SolidOutline(path);
        fill = Patterned(fill, *pattern_, outline ? &*outline : nullptr, wholeTiles_, wholeRuns_);
    }
    PartBySolidity(fill, solid_.vertices, fading_.vertices);
    if (FillsInside()) inside_ = RectangleInside(path);

    extent_ = {path.front(), path.front()};
    for (const Rect& tile : wholeTiles_) extent_ = {glm::min(extent_.min, tile.min), glm::max(extent_.max, tile.max)};
    for (Mesh* mesh : {&edge_, &solid_, &fading_}) {
        mesh->indices.resize(mesh->vertices.size());
        std::iota(mesh->indices.begin(), mesh->indices.end(), 0);
        for (const Vertex& vertex : mesh->vertices) {
            extent_ = {glm::min(extent_.min, vertex.position), glm::max(extent_.max, vertex.position)};
        }
    }
}

std::vector<Vertex> PolygonRenderer::Triangles(const Path& path, float margin, float feather) const {
    std::vector<Vertex> triangles;
    for (const int index : Triangulate(path)) triangles.push_back({path[index], kSolid});
    AppendBands(SpokesOnTheRight(SignedArea(path) < 0 ? Reversed(path) : path, true), margin, feather, triangles);
    return triangles;
}

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
    schema.Inherit<ShapeRenderer>();
    schema.Field("width", &LineRenderer::width_);
    schema.Field("loop", &LineRenderer::loop_);
}

std::vector<Vertex> LineRenderer::Triangles(const Path& path, float margin, float feather) const {
    std::vector<Vertex> triangles;
    const float reach = width_ / 2 + margin;
    if (loop_) {
        for (const Path& side : {path, Reversed(path)})
            AppendBands(SpokesOnTheRight(side, true), reach, feather, triangles);
        return triangles;
    }
    AppendBands(Ring(path), reach, feather, triangles);
    return triangles;
}

std::optional<Path> LineRenderer::SolidOutline(const Path& path) const {
    if (loop_) return std::nullopt;
    Path outline;
    for (const Spoke& spoke : Ring(path)) outline.push_back(spoke.origin + spoke.outwards * (width_ / 2));
    return outline;
}

}  // namespace engine
