#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace engine {

/// Something loaded from the content by its key, a file name whose ending tells its kind. Held by shared_ptr.
class Asset {
public:
    virtual ~Asset() = default;
    std::string key;
};

/// ".txt", ".csv" and ".xml".
class TextAsset : public Asset {
public:
    std::string text;
};

/// Plain data: scenes, and every ending that has no decoder of its own.
class DataAsset : public Asset {
public:
    Value data;
};

/// An asset as a bundle stores it.
struct AssetEntry {
    std::string key;
    Value info;
    std::string bytes;
};

/// Makes the asset of an entry, or throws. Decoders are registered by key ending.
using AssetDecoder = std::shared_ptr<Asset> (*)(AssetEntry entry);

/// Decodes an entry by its ending. A failure is logged and gives null.
std::shared_ptr<Asset> DecodeAsset(AssetEntry entry);

/// Where the engine finds the assets that content data names.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    /// Whether `Load` would find the key, without loading it.
    virtual bool Contains(std::string_view key) = 0;
    /// The same object for every call with one key; null when there is no such asset.
    virtual std::shared_ptr<Asset> Load(std::string_view key) = 0;
};

void SetAssetSource(std::unique_ptr<AssetSource> source);
/// Puts an asset in front of the source for the rest of this game.
void ProvideAsset(std::shared_ptr<Asset> asset);

bool HasAsset(std::string_view key);
std::shared_ptr<Asset> LoadAnyAsset(std::string_view key);

/// Null when the key is unknown or names another kind.
template <class T>
std::shared_ptr<T> LoadAsset(std::string_view key) {
    return std::dynamic_pointer_cast<T>(LoadAnyAsset(key));
}

}  // namespace engine
