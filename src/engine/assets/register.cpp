/*
 * Connects bundles to the engine: how an index is decoded, what is unloaded at the stop, and where
 * assets come from.
 */
#include "engine/assets/register.h"

#include "engine/assets/asset_bundle.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterAssets(Registry& registry) {
    registry.AddAssetKind(
        ".index", [](AssetEntry entry) -> std::shared_ptr<Asset> { return std::make_shared<BundleIndex>(entry.info); });
    registry.AddStep(Phase::Stop, &UnloadAllBundles);
    SetAssetSource(ContentAssets());
}

}  // namespace engine
