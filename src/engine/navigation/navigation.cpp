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

struct EnabledAreas {
    std::vector<NavigationArea*> areas;
};

const NavMesh* CurrentMesh() {
    const auto& areas = Global<EnabledAreas>().areas;
    return areas.empty() ? nullptr : &areas.back()->Mesh();
}

void CollectObstacles(const Node& node, LayerMask walkers, std::vector<Convex>& obstacles) {
    if (!node.IsActiveSelf() || node.Get<Body>()) return;
    const auto* filter = node.Get<NavigationFilter>();
    if (filter && filter->HidesFromNavigation()) return;
    const bool walkedOver = (MaskOf(node.Layer()) & walkers) && !(filter && filter->CutsFromNavigation());
    for (const Collider* collider : node.GetAll<Collider>()) {
        if (!collider->IsEnabled() || collider->IsTrigger() || walkedOver) continue;
        const Shape shape = collider->WorldShape();
        if (shape.IsValid()) obstacles.insert(obstacles.end(), shape.pieces.begin(), shape.pieces.end());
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

void NavigationArea::Describe(Schema<NavigationArea>& schema) {
    schema.Field("bounds", &NavigationArea::bounds);
    schema.Field("clearance", &NavigationArea::clearance);
    schema.Field("walkerLayers", &NavigationArea::walkerLayers);
    schema.Order(StartOrder::First);
}

std::string NavigationArea::AssetKey(std::string_view sceneName) {
    return fmt::format("{}{}", sceneName, kAssetEnding);
}

std::string NavigationArea::Bake(const std::vector<Node*>& roots) const {
    LayerMask walkers = 0;
    for (const std::string& name : walkerLayers) {
        if (const auto layer = Registry::Shared().FindLayer(name)) walkers |= MaskOf(*layer);
    }
    std::vector<Convex> obstacles;
    for (const Node* root : roots) CollectObstacles(*root, walkers, obstacles);
    return BakeNavMesh(bounds, obstacles, clearance);
}

const NavMesh& NavigationArea::Mesh() {
    if (!mesh_) mesh_ = std::make_shared<NavMesh>(Bake(Scenes::Roots()));
    return *mesh_;
}

void NavigationArea::FindFaults(std::vector<std::string>& faults) const {
    if (!CanBake(bounds))
        faults.push_back(fmt::format("each side of the bounds must be 1 to {} long", kLongestMeshSide));
}

void NavigationArea::OnEnabled() {
    if (!mesh_) mesh_ = LoadAsset<NavMesh>(AssetKey(Scenes::NameOf(GetNode())));
    Global<EnabledAreas>().areas.push_back(this);
}

void NavigationArea::OnDisabled() {
    std::erase(Global<EnabledAreas>().areas, this);
}

void NavigationArea::BakeMissingMeshes(std::string_view sceneName) {
    for (NavigationArea* area : std::vector(Global<EnabledAreas>().areas)) {
        if (Scenes::NameOf(area->GetNode()) == sceneName) area->Mesh();
    }
}

}  // namespace engine
