#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/bundle_file.h"
#include "engine/base/object.h"

namespace engine {
class AssetBundle;
class BundleIndex;
class BundleRequest;
}  // namespace engine

/// A kind of asset that can be asked for.
struct AssetType {
    template <class T>
    static AssetType Of() {
        return {[](const engine::Asset* pAsset) { return dynamic_cast<const T*>(pAsset) != nullptr; }};
    }

    bool (*Matches)(const engine::Asset* pAsset);
};

/// An opened bundle with a count of its holders. This base kind opens its file at once.
class Bundle : public engine::Object {
public:
    void Load();
    void Unload() { OnUnload(); }
    /// Null when the bundle has failed or has no asset of that name and type. It waits for a bundle that is on its way.
    std::shared_ptr<engine::Asset> LoadAsset(std::string_view szAssetName, AssetType type);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view szAssetName) {
        return std::static_pointer_cast<T>(LoadAsset(szAssetName, AssetType::Of<T>()));
    }
    void Retain() { ++references; }
    void Release();

    /// False only while a background open is on its way; true once it has ended, also when it failed.
    virtual bool isDone() { return true; }
    /// The open bundle, or null when it has failed or is not open; asking for a background bundle waits for it.
    virtual engine::AssetBundle* assetBundle() { return _assetBundle.get(); }

    int references = 0;
    /// Set when opening has failed.
    std::optional<std::string> error;
    std::vector<engine::Ref<Bundle>> dependencies;
    std::string path;
    std::string name;
    engine::Hash128 version;

protected:
    virtual void OnLoad();
    virtual void OnUnload() { _assetBundle.reset(); }
    void Fail(std::string_view szStep, std::string_view szReason);

private:
    std::shared_ptr<engine::AssetBundle> _assetBundle;
};

/// Opens its file in the background.
class BundleAsync : public Bundle {
public:
    bool isDone() override;
    engine::AssetBundle* assetBundle() override;

protected:
    void OnLoad() override;
    void OnUnload() override { _request.reset(); }

    std::shared_ptr<engine::BundleRequest> _request;
};

/// Downloads its file, unless its version is in the cache.
class BundleWWW : public BundleAsync {
private:
    void OnLoad() override;
};

/// Gives the folder of a bundle, ending in "/", or none to leave the choice to others.
using OverrideDataPathDelegate = std::function<std::optional<std::string>(const std::string& szBundleName)>;

/// Finds and opens bundles with their dependencies, and unloads those that nobody holds.
class Bundles {
public:
    /// Unloads everything and starts again from this folder. False when it has no index.
    static bool Initialize(std::string szPath);
    /// These count the caller in. They give null only before a successful Initialize.
    static Bundle* Load(std::string_view szName);
    static Bundle* LoadAsync(std::string_view szName);
    /// The upkeep of each frame. A chain of bundles unloads one level at a time.
    static void Update();

    /// The first override that answers wins.
    static std::vector<OverrideDataPathDelegate>& overrideBaseDownloadingURL();
    static std::string GetDataPath(const std::string& szName);
    /// Variant names, the preferred one first.
    static std::vector<std::string>& activeVariants();
    static std::string RemapVariantName(std::string_view szName);
};

/// "Manifest.txt": the bundle in which each asset key lives.
class Manifest {
public:
    /// A line with ":" names a bundle, and the lines below it are its keys. A bundle that is named twice, or a key
    /// before the first bundle, throws a std::runtime_error and leaves the manifest empty.
    void Load(std::string_view szText);
    /// Empty for a key that is not listed.
    std::string GetBundleName(std::string_view szAssetKey) const;

    std::vector<std::string> allAssets;
    std::vector<std::string> allBundles;
    /// From a key to its place in `allBundles`, and from a bundle to the places of its keys in `allAssets`.
    std::map<std::string, int, std::less<>> amap;
    std::map<std::string, std::vector<int>, std::less<>> bmap;

private:
    void ReadLine(std::string_view szLine);
};
