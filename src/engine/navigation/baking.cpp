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

/// Which cells of the bounds can be walked on. The ground is flat, so there is no need to scan it from triangles.
class WalkableGrid {
public:
    explicit WalkableGrid(const Rect& bounds)
        : origin_(bounds.min), size_(glm::round(bounds.Size() / kCellSize)), blocked_(size_.x * size_.y) {}

    /// Blocks the cells whose centres are within the clearance. Even a thin wall blocks a row of them.
    void Block(const Convex& obstacle, float clearance) {
        const float reach = std::max(clearance, kCellSize);
        const glm::ivec2 first = CellAt(obstacle.Bounds().min - reach), last = CellAt(obstacle.Bounds().max + reach);
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                char& blocked = blocked_[y * size_.x + x];
                if (!blocked) blocked = obstacle.Overlaps({.corners = {CornerOf(x + 0.5f, y + 0.5f)}}, reach);
            }
        }
    }

    bool IsWalkable(int x, int y) const {
        return x >= 0 && y >= 0 && x < size_.x && y < size_.y && !blocked_[y * size_.x + x];
    }
    Vec2 CornerOf(float x, float y) const { return {origin_.x + x * kCellSize, origin_.y + y * kCellSize}; }
    glm::ivec2 TileCount() const { return (size_ + kTileCells - 1) / kTileCells; }

private:
    glm::ivec2 CellAt(Vec2 point) const { return glm::clamp((point - origin_) / kCellSize, Vec2(0), Vec2(size_ - 1)); }

    Vec2 origin_;
    glm::ivec2 size_;
    std::vector<char> blocked_;
};

template <class T>
using Allocated = std::unique_ptr<T, void (*)(T*)>;

Allocated<rcCompactHeightfield> ScanTile(rcContext& context, const WalkableGrid& grid, glm::ivec2 tile) {
    const glm::ivec2 first = tile * kTileCells - kBorderCells;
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

}  // namespace engine
