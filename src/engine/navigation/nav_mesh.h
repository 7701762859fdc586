#pragma once

#include <map>
#include <memory>
#include <utility>

#include "engine/assets/asset.h"
#include "engine/navigation/navigation.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

/// The walkable ground of one scene: the asset "<scene>.navmesh". Its queries are those of Navigation.
class NavMesh : public Asset {
public:
    /// Takes what BakeNavMesh gave. Damaged bytes throw a std::runtime_error.
    explicit NavMesh(std::string_view stored);
    /// The same ground, to be changed apart from the other.
    NavMesh(const NavMesh& other);
    ~NavMesh() override;

    /// Puts a tile that BakeTile gave in place of the tile at its place, or with an empty one takes that tile away.
    void ReplaceTile(int x, int y, std::string stored);

    std::optional<Vec2> NearestPoint(Vec2 point, float maxDistance) const;
    Path FindPath(Vec2 start, Vec2 end) const;

private:
    /// A point of the mesh and the polygon that it lies in.
    struct Spot {
        Vec2 point;
        unsigned polygon = 0;
    };

    std::optional<Spot> Locate(Vec2 point, float maxDistance) const;
    bool IsStraightWalk(const Spot& from, Vec2 to) const;
    Path Search(const Spot& from, const Spot& to) const;
    std::vector<Vec2> CutCorners(const std::vector<Vec2>& corners) const;

    void Start(std::string_view layout);
    void AddTile(std::string stored);

    std::string layout_;
    /// By their places; the library reads them where they are.
    std::map<std::pair<int, int>, std::string> tiles_;
    std::unique_ptr<dtNavMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery> query_;
};

}  // namespace engine
