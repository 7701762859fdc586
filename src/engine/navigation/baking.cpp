#include "engine/navigation/baking.h"

#include <fmt/format.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <glm/ext/vector_int2.hpp>
#include <memory>

#include "engine/assets/message_pack.h"
#include "engine/base/scope_exit.h"

// The libraries work on the x-z plane: our y is their z, and the whole mesh lies at their height 0.

namespace engine {
namespace {

constexpr float kCellSize = 0.1f;
constexpr int kTileCells = 64;
constexpr float kTileSize = kTileCells * kCellSize;
/// The cells around a tile that show where it joins its neighbours.
constexpr int kBorderCells = 2;
constexpr int kFieldCells = kTileCells + 2 * kBorderCells;
constexpr int kMostPolygonsInTile = 1024;
/// How far an outline may stray from its cells, and the size of an island too small to keep; both in cells.
constexpr float kOutlineError = 1;
constexpr int kSmallestIsland = 8;

void Require(bool succeeded, std::string_view step) {
    if (!succeeded) throw std::runtime_error(fmt::format("the navigation mesh failed while {}", step));
}

/// How far from an obstacle its cells may lie.
float ReachOf(float clearance) {
    return std::max(clearance, kCellSize);
}

/// Which cells of the bounds can be walked on, kept for a window of them: the cells outside it are never asked.
class WalkableGrid {
public:
    explicit WalkableGrid(const Rect& bounds) : WalkableGrid(bounds, {0, 0}, CellsOf(bounds)) {}
    /// Only the cells from `first` up to but not including `last`.
    WalkableGrid(const Rect& bounds, glm::ivec2 first, glm::ivec2 last)
        : origin_(bounds.min),
          size_(CellsOf(bounds)),
          first_(glm::clamp(first, glm::ivec2(0), size_)),
          last_(glm::clamp(last, first_, size_)),
          blocked_((last_.x - first_.x) * (last_.y - first_.y)) {}

    /// Blocks the cells whose centres are within the clearance. Even a thin wall blocks a row of them.
    void Block(const Convex& obstacle, float clearance) {
        const float reach = ReachOf(clearance);
        const glm::ivec2 low = glm::max(CellAt(obstacle.Bounds().min - reach), first_),
                         high = glm::min(CellAt(obstacle.Bounds().max + reach), last_ - 1);
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                char& blocked = blocked_[Index(x, y)];
                if (!blocked) blocked = obstacle.Overlaps({.corners = {CornerOf(x + 0.5f, y + 0.5f)}}, reach);
            }
        }
    }

    bool IsWalkable(int x, int y) const {
        return x >= first_.x && y >= first_.y && x < last_.x && y < last_.y && !blocked_[Index(x, y)];
    }
    Vec2 CornerOf(float x, float y) const { return {origin_.x + x * kCellSize, origin_.y + y * kCellSize}; }
    glm::ivec2 TileCount() const { return (size_ + kTileCells - 1) / kTileCells; }

private:
    static glm::ivec2 CellsOf(const Rect& bounds) { return glm::round(bounds.Size() / kCellSize); }
    glm::ivec2 CellAt(Vec2 point) const { return glm::clamp((point - origin_) / kCellSize, Vec2(0), Vec2(size_ - 1)); }
    std::size_t Index(int x, int y) const { return std::size_t(y - first_.y) * (last_.x - first_.x) + (x - first_.x); }

    Vec2 origin_;
    glm::ivec2 size_, first_, last_;
    std::vector<char> blocked_;
};

/// The first cell of a tile's field, which reaches a border beyond the tile on every side.
glm::ivec2 FieldStart(glm::ivec2 tile) {
    return tile * kTileCells - kBorderCells;
}

template <class T>
using Allocated = std::unique_ptr<T, void (*)(T*)>;

Allocated<rcCompactHeightfield> ScanTile(rcContext& context, const WalkableGrid& grid, glm::ivec2 tile) {
    const glm::ivec2 first = FieldStart(tile);
    const Vec2 low = grid.CornerOf(first.x, first.y),
               high = grid.CornerOf(first.x + kFieldCells, first.y + kFieldCells);
    const float min[] = {low.x, -1, low.y}, max[] = {high.x, 1, high.y};
    const Allocated<rcHeightfield> ground(rcAllocHeightfield(), rcFreeHeightField);
    Require(rcCreateHeightfield(&context, *ground, kFieldCells, kFieldCells, min, max, kCellSize, 1), "scanning");
    for (int y = 0; y < kFieldCells; ++y) {
        for (int x = 0; x < kFieldCells; ++x) {
            if (!grid.IsWalkable(first.x + x, first.y + y)) continue;
            Require(rcAddSpan(&context, *ground, x, y, 0, 1, RC_WALKABLE_AREA, 0), "scanning");
        }
    }
    Allocated<rcCompactHeightfield> field(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    Require(rcBuildCompactHeightfield(&context, 1, 0, *ground, *field), "linking cells");
    return field;
}

/// Null when nothing can be walked on.
Allocated<rcPolyMesh> TracePolygons(rcContext& context, rcCompactHeightfield& field) {
    Allocated<rcPolyMesh> mesh(nullptr, rcFreePolyMesh);
    if (field.spanCount == 0) return mesh;
    // Monotone regions never have holes, which the tracing could get wrong.
    Require(rcBuildRegionsMonotone(&context, field, kBorderCells, kSmallestIsland, 0), "finding regions");
    const Allocated<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
    Require(rcBuildContours(&context, field, kOutlineError, 0, *outlines), "tracing outlines");
    if (outlines->nconts == 0) return mesh;
    mesh.reset(rcAllocPolyMesh());
    Require(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *mesh), "making polygons");
    Require(mesh->npolys <= kMostPolygonsInTile, "making too many polygons");
    return mesh;
}

std::string EncodeTile(rcPolyMesh& mesh, glm::ivec2 tile) {
    std::fill_n(mesh.flags, mesh.npolys, 1);
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.tileX = tile.x;
    params.tileY = tile.y;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = mesh.cs;
    params.ch = mesh.ch;
    params.walkableClimb = 1;

    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&params, &data, &size), "storing a tile");
    const ScopeExit release([data] { dtFree(data); });
    return {data, data + size};
}

}  // namespace

bool CanBake(const Rect& bounds) {
    return Rect{Vec2(1), Vec2(kLongestMeshSide)}.Contains(bounds.Size());
}

std::string BakeNavMesh(const Rect& bounds, std::span<const Convex> obstacles, float clearance) {
    Require(CanBake(bounds), "measuring its bounds");
    WalkableGrid grid(bounds);
    for (const Convex& obstacle : obstacles) grid.Block(obstacle, clearance);

    rcContext context(false);
    std::vector<std::string> tiles;
    const glm::ivec2 count = grid.TileCount();
    for (int y = 0; y < count.y; ++y) {
        for (int x = 0; x < count.x; ++x) {
            const auto mesh = TracePolygons(context, *ScanTile(context, grid, {x, y}));
            if (mesh && mesh->npolys > 0) tiles.push_back(EncodeTile(*mesh, {x, y}));
        }
    }

    const dtNavMeshParams layout{
        {bounds.min.x, 0, bounds.min.y}, kTileSize, kTileSize, count.x * count.y, kMostPolygonsInTile};
    MessageWriter writer;
    writer.Bytes({reinterpret_cast<const char*>(&layout), sizeof layout});
    writer.List(tiles.size());
    for (const std::string& tile : tiles) writer.Bytes(tile);
    return writer.Take();
}

// A tile's cells are scanned over its field, so an obstacle changes every tile whose field lies within its reach.
std::vector<glm::ivec2> TilesUnder(const Rect& bounds, const Rect& area, float clearance) {
    if (!CanBake(bounds)) return {};
    const glm::ivec2 count = WalkableGrid(bounds, {0, 0}, {0, 0}).TileCount();
    const float margin = ReachOf(clearance) + (kBorderCells + 1) * kCellSize;
    const auto tileAt = [&](Vec2 point) {
        return glm::clamp(glm::ivec2(glm::floor((point - bounds.min) / kTileSize)), glm::ivec2(0), count - 1);
    };
    if (!Rect{bounds.min - margin, bounds.max + margin}.Overlaps(area)) return {};
    const glm::ivec2 low = tileAt(area.min - margin), high = tileAt(area.max + margin);
    std::vector<glm::ivec2> tiles;
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) tiles.emplace_back(x, y);
    }
    return tiles;
}

Rect AreaOfTile(const Rect& bounds, glm::ivec2 tile) {
    const Vec2 low = bounds.min + Vec2(tile) * kTileSize;
    return {low, glm::min(low + kTileSize, bounds.max)};
}

std::string BakeTile(const Rect& bounds, glm::ivec2 tile, std::span<const Convex> obstacles, float clearance) {
    Require(CanBake(bounds), "measuring its bounds");
    const glm::ivec2 first = FieldStart(tile);
    WalkableGrid grid(bounds, first, first + kFieldCells);
    const float reach = ReachOf(clearance);
    const Rect field{grid.CornerOf(first.x, first.y) - reach,
                     grid.CornerOf(first.x + kFieldCells, first.y + kFieldCells) + reach};
    for (const Convex& obstacle : obstacles) {
        if (field.Overlaps(obstacle.Bounds())) grid.Block(obstacle, clearance);
    }
    rcContext context(false);
    const auto mesh = TracePolygons(context, *ScanTile(context, grid, tile));
    return mesh && mesh->npolys > 0 ? EncodeTile(*mesh, tile) : std::string();
}

}  // namespace engine
