/*
 * Answers walkability and path queries from a mesh baked out of the scenes' colliders, and keeps
 * that mesh current as things change. Changed areas wait in one global queue; a query or RebakeNow
 * drains it, enabled areas that already have a mesh replace the touched tiles, and listeners are
 * told last. Enabled areas stand in a second global list in the order of enabling, and queries
 * read the mesh of the last one. A mesh comes from a stored asset or from a bake of the loaded
 * scenes, and a shared asset is copied before its first tile is replaced.
 */
#include "engine/navigation/navigation.h"

#include <fmt/format.h>

#include "engine/base/globals.h"
#include "engine/navigation/baking.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/body.h"
#include "engine/physics/queries.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

// In the order of enabling, so the back is the area that queries use. The pointers own nothing:
// OnEnabled adds them and OnDisabled takes them out.
struct EnabledAreas {
    std::vector<NavigationArea*> areas;
};

/// What has changed since the tiles were last baked again.
struct Rebakes {
    std::vector<Rect> pending;
    Signal<std::span<const Rect>> onRebaked;
};

void RebakePending() {
    Rebakes& rebakes = Global<Rebakes>();
    if (rebakes.pending.empty()) return;
    // The queue is emptied before any work. A listener that asks for a path then finds nothing
    // pending and does not start this again, and an area queued meanwhile waits for the next call.
    const std::vector<Rect> changed = std::exchange(rebakes.pending, {});
    std::vector<Rect> rebaked;
    // The loop walks a copy, so a change to the list while a tile is baked cannot break the
    // iteration.
    for (NavigationArea* area : std::vector(Global<EnabledAreas>().areas)) area->RebakeUnder(changed, rebaked);
    if (!rebaked.empty()) rebakes.onRebaked(rebaked);
}

// Null when no area is enabled. The first call for an area without a mesh can bake the whole of
// it, since Mesh does that on demand.
const NavMesh* CurrentMesh() {
    RebakePending();
    const auto& areas = Global<EnabledAreas>().areas;
    return areas.empty() ? nullptr : &areas.back()->Mesh();
}

void CollectObstacles(const Node& node, LayerMask walkers, std::vector<Convex>& obstacles) {
    // Returning here leaves out the children too, so a node that is inactive, doomed or has a body
    // hides its whole subtree from the bake.
    if (!node.IsActiveSelf() || node.IsDoomed() || node.Get<Body>()) return;
    const auto* filter = node.Get<NavigationFilter>();
    if (filter && filter->HidesFromNavigation()) return;
    // Spares only the colliders on this very node. Its NavigationObstacles are still cut out, and
    // each child is judged by its own layer.
    const bool walkedOver = (MaskOf(node.Layer()) & walkers) && !(filter && filter->CutsFromNavigation());
    const auto add = [&](const Shape& shape) {
        if (shape.IsValid()) obstacles.insert(obstacles.end(), shape.pieces.begin(), shape.pieces.end());
    };
    for (const Collider* collider : node.GetAll<Collider>()) {
        if (!collider->IsEnabled() || collider->IsTrigger() || walkedOver) continue;
        add(collider->WorldShape());
    }
    for (const NavigationObstacle* obstacle : node.GetAll<NavigationObstacle>()) {
        if (obstacle->IsEnabled()) add(obstacle->WorldShape());
    }
    for (const Node* child : node.Children()) CollectObstacles(*child, walkers, obstacles);
}

}  // namespace

std::optional<Vec2> Navigation::NearestPoint(Vec2 point, float maxDistance) {
    const NavMesh* mesh = CurrentMesh();
    return mesh ? mesh->NearestPoint(point, maxDistance) : std::nullopt;
}

Path Navigation::FindPath(Vec2 start, Vec2 end) {
    const NavMesh* mesh = CurrentMesh();
    return mesh ? mesh->FindPath(start, end) : Path{};
}

// Only queues, so many changes in one frame cost one bake. Overlapping areas do no harm, as
// RebakeUnder takes each tile once.
void Navigation::Rebake(const Rect& area) {
    Global<Rebakes>().pending.push_back(area);
}

void Navigation::RebakeNow() {
    RebakePending();
}

// Layers, filters and bodies play no part here, so the footprint can be larger than what a bake
// would cut out of the mesh.
std::optional<Rect> Navigation::FootprintOf(const Node& root) {
    std::optional<Rect> footprint;
    const auto join = [&](const Shape& shape) {
        if (!shape.IsValid()) return;
        const Rect bounds = shape.Bounds();
        // Boxes from (0,0) to (2,1) and from (1,-1) to (3,1) join to one from (0,-1) to (3,1).
        footprint =
            footprint ? Rect{glm::min(footprint->min, bounds.min), glm::max(footprint->max, bounds.max)} : bounds;
    };
    for (const Collider* collider : root.GetAllInChildren<Collider>()) {
        if (!collider->IsTrigger()) join(collider->WorldShape());
    }
    for (const NavigationObstacle* obstacle : root.GetAllInChildren<NavigationObstacle>()) join(obstacle->WorldShape());
    return footprint;
}

Signal<std::span<const Rect>>& Navigation::OnRebaked() {
    return Global<Rebakes>().onRebaked;
}

bool Navigation::Crosses(std::span<const Vec2> corners, std::span<const Rect> areas) {
    for (const Rect& area : areas) {
        const Shape box = Shape::Box(area.Center(), area.Size());
        // A single corner makes no segment, so the loop below would never run for it; the point
        // itself is tested instead. Without corners the answer is false.
        if (corners.size() == 1 && area.Contains(corners.front())) return true;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            if (box.FirstHit(corners[i - 1], corners[i])) return true;
        }
    }
    return false;
}

void NavigationObstacle::Describe(Schema<NavigationObstacle>& schema) {
    schema.Field("size", &NavigationObstacle::size);
    schema.Field("offset", &NavigationObstacle::offset);
}

Shape NavigationObstacle::WorldShape() const {
    Shape shape = Shape::Box(offset, size);
    shape.Transform(GetNode().LocalToWorld());
    return shape;
}

void NavigationArea::Describe(Schema<NavigationArea>& schema) {
    schema.Field("bounds", &NavigationArea::bounds);
    schema.Field("clearance", &NavigationArea::clearance);
    schema.Field("walkerLayers", &NavigationArea::walkerLayers);
    schema.Order(StartOrder::First);
}

// A scene named "Harbour" gives "Harbour.navmesh". RegisterNavigation registers the loader under
// the same ending, so the two must stay alike.
std::string NavigationArea::AssetKey(std::string_view sceneName) {
    return fmt::format("{}{}", sceneName, kAssetEnding);
}

namespace {

// Names that the registry does not know are skipped. If none is known the mask stays 0, and no
// collider is spared for its layer.
std::vector<Convex> ObstaclesIn(const std::vector<Node*>& roots, const std::vector<std::string>& walkerLayers) {
    LayerMask walkers = 0;
    for (const std::string& name : walkerLayers) {
        if (const auto layer = Registry::Shared().FindLayer(name)) walkers |= MaskOf(*layer);
    }
    std::vector<Convex> obstacles;
    for (const Node* root : roots) CollectObstacles(*root, walkers, obstacles);
    return obstacles;
}

}  // namespace

std::string NavigationArea::Bake(const std::vector<Node*>& roots) const {
    return BakeNavMesh(bounds, ObstaclesIn(roots, walkerLayers), clearance);
}

void NavigationArea::RebakeUnder(std::span<const Rect> areas, std::vector<Rect>& rebaked) {
    if (!mesh_ || !CanBake(bounds)) return;
    std::vector<glm::ivec2> tiles;
    for (const Rect& area : areas) {
        for (const glm::ivec2& tile : TilesUnder(bounds, area, clearance)) {
            // Two areas that touch the same tile would otherwise have it baked and reported twice.
            if (std::ranges::find(tiles, tile) == tiles.end()) tiles.push_back(tile);
        }
    }
    if (tiles.empty()) return;
    // The copy is made once, as the flag stays set. It puts a new object in mesh_, so a reference
    // got from Mesh() earlier does not see the new tiles and should not be kept across a rebake.
    if (!ownsMesh_) {
        mesh_ = std::make_shared<NavMesh>(*mesh_);
        ownsMesh_ = true;
    }
    // Gathered once for all tiles, and only after the early returns, because it walks every loaded
    // scene.
    const std::vector<Convex> obstacles = ObstaclesIn(Scenes::Roots(), walkerLayers);
    for (const glm::ivec2& tile : tiles) {
        mesh_->ReplaceTile(tile.x, tile.y, BakeTile(bounds, tile, obstacles, clearance));
        rebaked.push_back(AreaOfTile(bounds, tile));
    }
}

const NavMesh& NavigationArea::Mesh() {
    if (!mesh_) {
        // Bake gives the stored form, so a mesh made here is read in just as a packed one is.
        mesh_ = std::make_shared<NavMesh>(Bake(Scenes::Roots()));
        ownsMesh_ = true;
    }
    return *mesh_;
}

void NavigationArea::FindFaults(std::vector<std::string>& faults) const {
    if (!CanBake(bounds))
        faults.push_back(fmt::format("each side of the bounds must be 1 to {} long", kLongestMeshSide));
}

void NavigationArea::OnEnabled() {
    // A mesh from an earlier enabling is kept. If no asset is found, mesh_ stays null and Mesh
    // bakes one later.
    if (!mesh_) mesh_ = LoadAsset<NavMesh>(AssetKey(Scenes::NameOf(GetNode())));
    Global<EnabledAreas>().areas.push_back(this);
}

void NavigationArea::OnDisabled() {
    // If this was the last in the list, queries fall back to the area enabled before it.
    std::erase(Global<EnabledAreas>().areas, this);
}

void NavigationArea::BakeMissingMeshes(std::string_view sceneName) {
    for (NavigationArea* area : std::vector(Global<EnabledAreas>().areas)) {
        // Called for its effect alone: it bakes when there is no mesh and otherwise returns at
        // once.
        if (Scenes::NameOf(area->GetNode()) == sceneName) area->Mesh();
    }
}

}  // namespace engine
