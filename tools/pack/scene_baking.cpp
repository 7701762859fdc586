#include "pack/scene_baking.h"

namespace pack {
namespace {

/// Gives the assets for one scene, or none. An asset's `info` is made with engine::EncodeValue.
using SceneBaker = PackedAssets (*)(const std::string& name, const engine::Value& scene);

std::vector<SceneBaker> SceneBakers() {
    return {};
}

}  // namespace

PackedAssets BakeScene(const std::string& name, const engine::Value& scene) {
    PackedAssets assets;
    for (const SceneBaker bake : SceneBakers()) std::ranges::move(bake(name, scene), std::back_inserter(assets));
    for (PackedAsset& asset : assets) asset.place = scene.place;
    return assets;
}

}  // namespace pack
