/*
 * Loads stored tiles into a Detour mesh and answers nearest-point and path queries on it. Start
 * must run before AddTile, which files each tile's bytes in tiles_, where the mesh goes on reading
 * them. FindPath locates both ends, tries a straight walk, and otherwise lets Search find a
 * corridor of polygons whose corners CutCorners then thins out.
 */
#include "engine/navigation/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>

#include "engine/assets/message_pack.h"

namespace engine {
namespace {

// A path may start up to 1 unit off the mesh, but its end must lie within 0.1 of it.
constexpr float kStartReach = 1;
constexpr float kEndReach = 0.1f;
/// Points closer than this are the same.
constexpr float kHair = 1e-3f;
constexpr int kSearchNodes = 32768;
// A route that outgrows this or kMostCorners is cut short and comes back as Partial.
constexpr int kLongestCorridor = 2048;
constexpr int kMostCorners = 256;

/// A point on the library's x-z plane.
struct Flat {
    // Leaves the coordinates unset, for the library to fill in.
    Flat() = default;
    Flat(Vec2 point) : xyz{point.x, 0, point.y} {}
    Vec2 Point() const { return {xyz[0], xyz[2]}; }

    float xyz[3];
};

void Require(bool holds) {
    if (!holds) throw std::runtime_error("the navigation mesh is damaged");
}

}  // namespace

NavMesh::NavMesh(std::string_view stored) {
    MessageReader reader(stored);
    Start(reader.Bytes());
    for (auto left = reader.List(); left > 0; --left) AddTile(std::string(reader.Bytes()));
}

// Each copy owns its tile bytes, because Detour writes its links between tiles into them.
NavMesh::NavMesh(const NavMesh& other) : Asset(other) {
    Start(other.layout_);
    for (const auto& [place, tile] : other.tiles_) AddTile(tile);
}

void NavMesh::Start(std::string_view layout) {
    mesh_ = std::make_unique<dtNavMesh>();
    query_ = std::make_unique<dtNavMeshQuery>();
    dtNavMeshParams params;
    // The exact size is checked first, since the bytes are copied straight over the struct.
    Require(layout.size() == sizeof params);
    layout_ = layout;
    std::memcpy(&params, layout.data(), sizeof params);
    Require(dtStatusSucceed(mesh_->init(&params)));
    Require(dtStatusSucceed(query_->init(mesh_.get(), kSearchNodes)));
}

void NavMesh::AddTile(std::string stored) {
    Require(stored.size() > sizeof(dtMeshHeader));
    dtMeshHeader header;
    std::memcpy(&header, stored.data(), sizeof header);
    const auto place = std::pair(header.x, header.y);
    Require(!tiles_.contains(place));
    // The bytes must be in the map before addTile, which keeps a pointer to them; map entries do
    // not move when others come or go.
    std::string& tile = tiles_[place] = std::move(stored);
    auto* bytes = reinterpret_cast<unsigned char*>(tile.data());
    const bool added = dtStatusSucceed(mesh_->addTile(bytes, int(tile.size()), 0, 0, nullptr));
    // Keeps tiles_ in step with the mesh before the failure is thrown.
    if (!added) tiles_.erase(place);
    Require(added);
}

// The mesh must let go of the old tile before its bytes are erased. AddTile takes the place from
// the new tile's own header, so x and y have to agree with it. If the new tile is refused, the
// place stays empty.
void NavMesh::ReplaceTile(int x, int y, std::string stored) {
    if (const dtTileRef old = mesh_->getTileRefAt(x, y, 0)) {
        Require(dtStatusSucceed(mesh_->removeTile(old, nullptr, nullptr)));
    }
    tiles_.erase({x, y});
    if (!stored.empty()) AddTile(std::move(stored));
}

// Defined here because the header only declares the Detour types, and unique_ptr needs them
// complete to delete them.
NavMesh::~NavMesh() = default;

std::optional<Vec2> NavMesh::NearestPoint(Vec2 point, float maxDistance) const {
    const auto spot = Locate(point, maxDistance);
    return spot ? std::optional(spot->point) : std::nullopt;
}

Path NavMesh::FindPath(Vec2 start, Vec2 end) const {
    const auto from = Locate(start, kStartReach), to = Locate(end, kEndReach);
    if (!from || !to) return {};
    Path path =
        IsStraightWalk(*from, to->point) ? Path{PathStatus::Complete, {from->point, to->point}} : Search(*from, *to);
    // The path begins at the caller's own point: a start 0.5 off the mesh becomes the first
    // corner, followed by the point where the ground begins.
    if (path.status != PathStatus::Invalid && glm::distance(start, from->point) > kHair) {
        path.corners.insert(path.corners.begin(), start);
    }
    return path;
}

std::optional<NavMesh::Spot> NavMesh::Locate(Vec2 point, float maxDistance) const {
    constexpr float kFarthest = 1e4f;
    // Written as a negation so that NaN fails too.
    if (!(glm::length(point) < kFarthest && maxDistance >= 0)) return std::nullopt;
    // The hair lets a distance of 0 still find a point on an edge despite rounding.
    const float reach = std::min(maxDistance, kFarthest) + kHair;
    const float box[] = {reach, 1, reach};
    const dtQueryFilter everywhere;
    dtPolyRef polygon = 0;
    // Holds nothing until a polygon is found, so `polygon` is tested before it.
    Flat nearest;
    query_->findNearestPoly(Flat(point).xyz, box, &everywhere, &polygon, nearest.xyz);
    // The library searches a box, and gives whatever reaches into it, however far away its nearest point is.
    if (polygon == 0 || glm::distance(nearest.Point(), point) > reach) return std::nullopt;
    return Spot{nearest.Point(), polygon};
}

bool NavMesh::IsStraightWalk(const Spot& from, Vec2 to) const {
    const dtQueryFilter everywhere;
    dtRaycastHit hit{};
    const dtStatus status = query_->raycast(from.polygon, Flat(from.point).xyz, Flat(to).xyz, &everywhere, 0, &hit);
    // `t` is the fraction of the way at which a wall is hit, such as 0.4, and a huge value when
    // the ray arrives.
    return dtStatusSucceed(status) && hit.t >= 1;
}

Path NavMesh::Search(const Spot& from, const Spot& to) const {
    const Flat start(from.point);
    Flat end(to.point);
    const dtQueryFilter everywhere;
    dtPolyRef corridor[kLongestCorridor];
    int length = 0;
    query_->findPath(from.polygon, to.polygon, start.xyz, end.xyz, &everywhere, corridor, &length, kLongestCorridor);
    if (length == 0) return {};
    // When the goal cannot be reached, the corridor ends at the polygon found nearest to it, so
    // the path aims for the closest point there.
    if (corridor[length - 1] != to.polygon) {
        query_->closestPointOnPoly(corridor[length - 1], Flat(to.point).xyz, end.xyz, nullptr);
    }

    float coordinates[kMostCorners * 3];
    int count = 0;
    query_->findStraightPath(start.xyz, end.xyz, corridor, length, coordinates, nullptr, nullptr, &count, kMostCorners);
    if (count == 0) return {};
    std::vector<Vec2> corners;
    for (int i = 0; i < count; ++i) corners.emplace_back(coordinates[i * 3], coordinates[i * 3 + 2]);
    // Comparing the last corner with the goal catches an unreachable goal and a cut-off list
    // alike.
    const bool arrives = glm::distance(corners.back(), to.point) <= kHair;
    return {arrives ? PathStatus::Complete : PathStatus::Partial, CutCorners(corners)};
}

// The search steps from edge to edge, so its path can bend around the corner of a tile in open ground.
std::vector<Vec2> NavMesh::CutCorners(const std::vector<Vec2>& corners) const {
    const auto canWalk = [this](Vec2 a, Vec2 b) {
        // A corner belongs to several polygons; the line is tested from the one that it sets out in.
        const Vec2 inset = Normalized(b - a) * (10 * kHair);
        const auto from = Locate(a + inset, 0);
        return from && IsStraightWalk(*from, b - inset);
    };
    // Needs at least one corner, which Search ensures. For A, B, C, D with A to C walkable but A
    // to D not, B is dropped and C and D are kept.
    std::vector<Vec2> kept{corners.front()};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        if (i + 1 == corners.size() || !canWalk(kept.back(), corners[i + 1])) kept.push_back(corners[i]);
    }
    return kept;
}

}  // namespace engine
