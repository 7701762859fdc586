#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace engine {

class NavMesh;

enum class PathStatus {
    Complete,
    Partial,  ///< The end cannot be reached; the path leads as near to it as one can get.
    Invalid,
};

/// A way across the navigation mesh, as the corners where it turns.
struct Path {
    PathStatus status = PathStatus::Invalid;
    /// From the start to the end; none when invalid.
    std::vector<Vec2> corners;
};

/// Queries on the mesh of the NavigationArea that was enabled last. Without one, nothing is found.
struct Navigation {
    /// The nearest walkable point, if it is at most this far away.
    static std::optional<Vec2> NearestPoint(Vec2 point, float maxDistance);
    /// Invalid when the end is more than 0.1 off the mesh. The start may be up to 1 off, since walkers get pushed.
    static Path FindPath(Vec2 start, Vec2 end);

    /// For what is built, moved or taken down in a scene: the tiles of each enabled mesh that an obstacle in the area
    /// would change are baked again from what stands there then, before the next query or the next frame, whichever
    /// comes first. What has been doomed stands there no more.
    static void Rebake(const Rect& area);
    /// Bakes at once what it has been told of. The engine calls it at the start of each frame.
    static void RebakeNow();
    /// The area of the solid colliders and the walkers' obstacles in the tree, wherever the mesh would meet them; none
    /// when it has none.
    static std::optional<Rect> FootprintOf(const Node& root);
    /// Raised with the areas of the tiles that were baked again, once all of them are in place.
    static Signal<std::span<const Rect>>& OnRebaked();
    /// Whether a path that turns at these corners crosses one of the areas.
    static bool Crosses(std::span<const Vec2> corners, std::span<const Rect> areas);
};

/// A component that can keep the colliders on its node and below out of the mesh, or have those on its own node cut
/// out of it even on a walkers' layer.
class NavigationFilter {
public:
    /// Asked at each bake: true keeps its node's colliders and those below out of the mesh.
    virtual bool HidesFromNavigation() const = 0;
    virtual bool CutsFromNavigation() const { return false; }

protected:
    ~NavigationFilter() = default;
};

/// Ground that walkers keep off although nothing stops a body there: a box in its node's space, cut out of the mesh
/// like a solid collider, for what reaches further than a walker's clearance, such as a table's top over a dog's head.
class NavigationObstacle final : public Component {
public:
    static void Describe(Schema<NavigationObstacle>& schema);

    /// The box in world space.
    Shape WorldShape() const;

    Vec2 size{1, 1};
    Vec2 offset{0, 0};
};

/// Gives its scene a navigation mesh: the bounds, less the solid colliders that are shown, enabled and without a body.
/// The packer bakes it. In a scene that was not packed it is baked as the scene loads, or else at the first query.
class NavigationArea final : public Component {
public:
    /// How the key of a baked mesh ends.
    static constexpr char kAssetEnding[] = ".navmesh";

    static void Describe(Schema<NavigationArea>& schema);
    /// The key of a scene's baked mesh.
    static std::string AssetKey(std::string_view sceneName);
    /// Bakes the mesh of each enabled area in that scene that has none yet, so that a scene that was not packed is
    /// baked behind the loading screen rather than in the frame of play that first asks for a path.
    static void BakeMissingMeshes(std::string_view sceneName);

    /// The stored form of the mesh for the obstacles in these trees, which need not be in a scene.
    std::string Bake(const std::vector<Node*>& roots) const;
    /// Baked from every loaded scene on the first call, or given by the stored form, and kept after.
    const NavMesh& Mesh();
    /// Bakes again those of its tiles that an obstacle in one of the areas would change, and adds their areas. Nothing
    /// while it has no mesh yet, since the whole of it is baked from what stands then.
    void RebakeUnder(std::span<const Rect> areas, std::vector<Rect>& rebaked);

    void FindFaults(std::vector<std::string>& faults) const override;

    /// In world space.
    Rect bounds{{0, 0}, {50, 50}};
    /// How far the mesh stays from obstacles.
    float clearance = 0.3f;
    /// Colliders on these layers are no obstacles.
    std::vector<std::string> walkerLayers{"Player", "Unit"};

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::shared_ptr<NavMesh> mesh_;
    /// The mesh is this area's own, not the one that the assets share.
    bool ownsMesh_ = false;
};

}  // namespace engine
