#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/bundle_file.h"

namespace engine {

/// An open bundle file. All who open one path share one object, and so the same assets; when the last of them lets go,
/// it is unloaded with what was loaded from it.
class AssetBundle {
public:
    /// Takes the bytes of a bundle file, on any thread. Damaged ones throw a std::runtime_error with the reason.
    explicit AssetBundle(std::string file);
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// The version that the file states, which the constructor has checked against its entries.
    Hash128 Version() const { return BundleFileVersion(file_); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// Decodes the asset on first use. Null when there is no such key or it does not decode.
    std::shared_ptr<Asset> Load(std::string_view key);
    /// The asset as it is stored. An unknown key or a damaged entry throws a std::runtime_error.
    AssetEntry Entry(std::string_view key) const;

    /// Forgets the assets that nobody else holds, and tells whether there were any.
    bool UnloadUnused();

private:
    const StoredAsset* Find(std::string_view key) const;

    const std::string file_;
    const std::vector<StoredAsset> stored_;
    std::map<std::string_view, std::shared_ptr<Asset>> loaded_;
};

/// A bundle, or the reason why there is none.
struct OpenedBundle {
    std::shared_ptr<AssetBundle> bundle;
    std::string error;
};

/// A bundle on its way.
class BundleRequest {
public:
    virtual ~BundleRequest() = default;
    /// Whether `Result` would give at once, without waiting; a failure counts as done.
    virtual bool IsDone() = 0;
    /// Waits until the request is done.
    virtual const OpenedBundle& Result() = 0;
};

OpenedBundle OpenBundle(const std::filesystem::path& file);
/// In a repeatable game it is done on the next frame.
std::unique_ptr<BundleRequest> OpenBundleInBackground(const std::filesystem::path& file);
/// Fetches a bundle, unless the cache in the data folder has that version. Only a download that has the version is
/// cached. Any other fails, except under kAnyBundleVersion.
std::unique_ptr<BundleRequest> DownloadBundle(std::string url, Hash128 version);
inline constexpr Hash128 kAnyBundleVersion{{1, 0, 0, 0}};

/// The engine lets go of every bundle and its assets; whatever is opened next is read from its file again.
void UnloadAllBundles();
/// Frees the assets that only their bundle holds. Templates stay, since a Ref to their nodes does not hold them.
void UnloadUnusedAssets();

/// False for a name that would lead out of the folder it is joined to.
bool IsSafeBundleName(std::string_view name);
/// Where a resource update installs bundles, which then take the place of the shipped ones.
std::filesystem::path OverrideFolder();

/// The bundle that holds the index, and the index's key in it.
inline constexpr std::string_view kIndexBundleName = "AssetBundles";
inline constexpr std::string_view kIndexKey = "AssetBundles.index";

/// Which bundles there are and what they hold. An unknown name has no dependencies and the version zero.
class BundleIndex : public Asset {
public:
    /// Reads {name: {version, dependencies: [names], keys: [keys]}, ...}.
    explicit BundleIndex(const Value& data);

    /// The bundles that are named "base.variant", in the index's order.
    std::vector<std::string> NamesWithVariant() const;
    /// Direct and indirect ones.
    std::vector<std::string> DependenciesOf(std::string_view name) const;
    /// The zero hash for a bundle that the index does not list.
    Hash128 VersionOf(std::string_view name) const;
    /// Empty for an unknown key.
    std::string BundleOf(std::string_view assetKey) const;
    /// The keys that end so, sorted.
    std::vector<std::string> Keys(std::string_view ending = {}) const;

private:
    struct Listing {
        std::string name;
        Hash128 version;
        std::vector<std::string> dependencies;
    };

    const Listing* Find(std::string_view name) const;

    std::vector<Listing> bundles_;
    std::map<std::string, std::size_t, std::less<>> bundleOfKey_;
};

/// The index of the content folder, or of the override folder. Null when there is none or it is damaged.
std::shared_ptr<BundleIndex> ContentIndex();
/// An asset of the content as it is stored. It throws when there is no such asset.
AssetEntry ContentEntry(std::string_view key);
/// The source that finds each asset in the bundle of the content that the index names for it, opening that bundle on
/// first use. It has nothing while there is no index.
std::unique_ptr<AssetSource> ContentAssets();

/// What ProvideAsset has put in front of the bundles under this key, or null.
std::shared_ptr<Asset> FindProvidedAsset(std::string_view key);

}  // namespace engine
