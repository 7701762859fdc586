/*
 * Decodes bundle entries into assets and answers lookups by key. Lookups go through one global
 * record of provided assets and an optional source, and a provided asset hides one of the same key
 * in the source.
 */
#include "engine/assets/asset.h"

#include <map>

#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/scene/document.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

struct Sources {
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> provided;
    std::unique_ptr<AssetSource> packed;
};

// Used for keys without a registered decoder; an ending that is not listed here gives plain data.
std::shared_ptr<Asset> DecodePlain(AssetEntry entry) {
    if (entry.key.ends_with(".prefab")) return std::make_shared<Template>(std::move(entry.info));
    if (entry.key.ends_with(".txt") || entry.key.ends_with(".csv") || entry.key.ends_with(".xml")) {
        auto asset = std::make_shared<TextAsset>();
        asset->text = std::move(entry.bytes);
        return asset;
    }
    auto asset = std::make_shared<DataAsset>();
    asset->data = std::move(entry.info);
    return asset;
}

}  // namespace

std::shared_ptr<Asset> DecodeAsset(AssetEntry entry) {
    // Copied first, because the entry is moved into the decoder and the key is still needed for
    // the asset and the log.
    const std::string key = entry.key;
    const AssetDecoder decoder = Registry::Shared().FindDecoder(key);
    try {
        auto asset = (decoder ? decoder : &DecodePlain)(std::move(entry));
        if (asset) asset->key = key;
        return asset;
    } catch (const ContentError& fault) {
        LogError("{}", fault.what());
    } catch (const std::exception& failure) {
        LogError("{}: {}", key, failure.what());
    }
    return nullptr;
}

void SetAssetSource(std::unique_ptr<AssetSource> source) {
    Global<Sources>().packed = std::move(source);
}

void ProvideAsset(std::shared_ptr<Asset> asset) {
    // The asset's key must be set before this; a second asset with the same key replaces the
    // first.
    Global<Sources>().provided[asset->key] = asset;
}

bool HasAsset(std::string_view key) {
    const Sources& sources = Global<Sources>();
    // Without a source, only provided assets count.
    return sources.provided.contains(key) || (sources.packed && sources.packed->Contains(key));
}

std::shared_ptr<Asset> FindProvidedAsset(std::string_view key) {
    const auto& provided = Global<Sources>().provided;
    const auto found = provided.find(key);
    return found == provided.end() ? nullptr : found->second;
}

std::shared_ptr<Asset> LoadAnyAsset(std::string_view key) {
    if (auto provided = FindProvidedAsset(key)) return provided;
    const Sources& sources = Global<Sources>();
    return sources.packed ? sources.packed->Load(key) : nullptr;
}

}  // namespace engine
