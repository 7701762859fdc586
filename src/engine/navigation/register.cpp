/*
 * Hooks navigation into the engine: its components, the bake of missing meshes after a scene
 * loads, the rebake of queued changes in each input phase, and the loader that turns stored bytes
 * into a mesh.
 */
#include "engine/navigation/register.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"

namespace engine {

void RegisterNavigation(Registry& registry) {
    registry.Add<NavigationArea>();
    registry.Add<NavigationObstacle>();
    registry.AddStep(Phase::Start, [] {
        Scenes::OnLoaded().Add([](const std::string& sceneName) { NavigationArea::BakeMissingMeshes(sceneName); });
    });
    registry.AddStep(Phase::Input, &Navigation::RebakeNow);
    registry.AddAssetKind(NavigationArea::kAssetEnding, [](AssetEntry entry) -> std::shared_ptr<Asset> {
        return std::make_shared<NavMesh>(entry.bytes);
    });
}

}  // namespace engine
