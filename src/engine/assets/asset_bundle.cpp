/*
 * Opens asset bundles from files or downloads and loads their assets on demand. A global table
 * keeps weak references to bundles by path, so that a file which is still open is shared and not
 * read twice, and strong ones to the bundles that content data needs. Content lookups go from an
 * asset key through the index to a bundle name, then to the bundle, which decodes the asset once
 * and keeps it. The background requests are polled with `IsDone` before their `Result` is taken.
 */
#include "engine/assets/asset_bundle.h"

#include <future>

#include "engine/assets/message_pack.h"
#include "engine/base/files.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/platform/web_request.h"
#include "engine/scene/document.h"
#include "engine/scene/engine.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct BundleTable {
    /// Every open bundle, by path or address.
    std::map<std::string, std::weak_ptr<AssetBundle>> open;
    /// Those that the engine holds for the assets that content data names, by name; null when one has failed.
    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> content;
    // Empty until the index is first asked for. A null inside means that the search was made and
    // found none, so it is not repeated.
    std::optional<std::shared_ptr<BundleIndex>> index;
};

std::shared_ptr<AssetBundle> FindOpen(const fs::path& file) {
    // The path is normalised so that "a/./b" and "a/b" meet in one entry. An unknown path gets an
    // empty entry, whose lock gives null.
    return Global<BundleTable>().open[file.lexically_normal()].lock();
}

/// Enters a bundle in the table, unless another has opened the same file meanwhile.
OpenedBundle Share(const fs::path& file, OpenedBundle opened) {
    if (auto earlier = FindOpen(file)) return {std::move(earlier)};
    // A failed bundle is stored as an empty reference, so the next attempt reads the file again.
    Global<BundleTable>().open[file.lexically_normal()] = opened.bundle;
    return opened;
}

// Turns a decoding error into the result's error text, so that callers need no handler of their
// own.
OpenedBundle FromBytes(std::string bytes) try {
    return {std::make_shared<AssetBundle>(std::move(bytes))};
} catch (const std::runtime_error& error) {
    return {nullptr, error.what()};
}

// Leaves the bundle table alone, which lets `FileRequest` run it on another thread; `Share` then
// enters the result on the thread that asks for it.
OpenedBundle ReadBundle(const fs::path& file) {
    auto bytes = ReadFile(file);
    return bytes ? FromBytes(std::move(*bytes)) : OpenedBundle{nullptr, "it cannot be read"};
}

class FileRequest : public BundleRequest {
public:
    explicit FileRequest(fs::path file) : file_(std::move(file)), held_(FindOpen(file_)) {
        // A repeatable run starts no thread, as its timing would vary; `Result` then opens the
        // file on the spot.
        if (!held_ && !Engine::IsRepeatable()) reading_ = std::async(std::launch::async, ReadBundle, file_);
    }

    bool IsDone() override {
        // Without a background read the request is done one frame later, even if the bundle was
        // open already.
        if (!reading_.valid()) return result_ || Time::Frame() > startFrame_;
        return reading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    const OpenedBundle& Result() override {
        // `get` waits for an unfinished read and can be called only once, so the outcome is kept
        // in `result_`.
        if (!result_) result_ = reading_.valid() ? Share(file_, reading_.get()) : OpenBundle(file_);
        return *result_;
    }

private:
    fs::path file_;
    // Keeps a bundle that was already open alive until `Result` looks it up again.
    std::shared_ptr<AssetBundle> held_;
    std::int64_t startFrame_ = Time::Frame();
    // A future from std::async waits in its destructor, so dropping the request early blocks until
    // the read ends.
    std::future<OpenedBundle> reading_;
    std::optional<OpenedBundle> result_;
};

class Download : public BundleRequest {
public:
    Download(std::string url, Hash128 version) : url_(std::move(url)), version_(version) {
        OpenedBundle cached = ReadBundle(CacheFile());
        // The cached file is used only if it has the wanted version; otherwise the transfer starts
        // at once.
        if (cached.bundle && cached.bundle->Version() == version_) {
            result_ = Share(CacheFile(), std::move(cached));
        } else {
            transfer_.emplace(WebRequest{.url = url_, .timeoutSeconds = kTimeoutSeconds});
        }
    }

    // `transfer_` is empty once there is a result, so the result has to be tested first.
    bool IsDone() override { return result_ || transfer_->Poll(); }

    const OpenedBundle& Result() override {
        if (!result_) result_ = Accept(transfer_->Reply());
        transfer_.reset();
        return *result_;
    }

private:
    static constexpr float kTimeoutSeconds = 600;

    // The name depends on the address alone, so a newer version replaces the older one in the
    // cache.
    fs::path CacheFile() const { return DataFolder() / "BundleCache" / Hash128::Of(url_).ToString(); }

    OpenedBundle Accept(const WebReply& reply) const {
        if (!reply.error.empty()) return {nullptr, reply.error};
        OpenedBundle opened = FromBytes(reply.body);
        // A download for any version is neither compared nor cached.
        if (!opened.bundle || version_ == kAnyBundleVersion) return opened;
        if (opened.bundle->Version() != version_) return {nullptr, "it is not the version that the index lists"};

        std::error_code ignored;
        fs::create_directories(CacheFile().parent_path(), ignored);
        // A failed write costs only the cache; the bundle in memory is still returned.
        if (!ReplaceFile(CacheFile(), reply.body)) LogWarning("The download of {} cannot be cached", url_);
        return opened;
    }

    std::string url_;
    Hash128 version_;
    std::optional<WebTransfer> transfer_;
    std::optional<OpenedBundle> result_;
};

fs::path ContentFile(std::string_view name) {
    std::error_code ignored;
    // A file in the override folder goes before the shipped one. With no data folder that path
    // would be relative to the working directory, so it is not tried.
    const bool isUpdated = !DataFolder().empty() && fs::is_regular_file(OverrideFolder() / name, ignored);
    return (isUpdated ? OverrideFolder() : ContentFolder()) / name;
}

std::shared_ptr<AssetBundle> ContentBundle(const std::string& name) {
    // The entry is made first and stays null on failure, so a bundle that cannot be opened is
    // tried and logged only once.
    const auto [held, isNew] = Global<BundleTable>().content.try_emplace(name);
    if (!isNew) return held->second;
    const auto [bundle, error] =
        IsSafeBundleName(name) ? OpenBundle(ContentFile(name)) : OpenedBundle{nullptr, "its name leaves the folder"};
    if (!bundle) LogError("The bundle {} cannot be opened: {}", name, error);
    return held->second = bundle;
}

std::shared_ptr<AssetBundle> ContentBundleOf(std::string_view key) {
    const auto index = ContentIndex();
    const std::string name = index ? index->BundleOf(key) : "";
    return name.empty() ? nullptr : ContentBundle(name);
}

class ContentSource : public AssetSource {
public:
    bool Contains(std::string_view key) override {
        const auto index = ContentIndex();
        // Asks the index alone, so the bundle that holds the asset need not be opened.
        return index && !index->BundleOf(key).empty();
    }

    std::shared_ptr<Asset> Load(std::string_view key) override {
        const auto bundle = ContentBundleOf(key);
        return bundle ? bundle->Load(key) : nullptr;
    }
};

}  // namespace

// Decodes the member, since the parameter has been moved from by then.
AssetBundle::AssetBundle(std::string file) : file_(std::move(file)), stored_(DecodeBundle(file_)) {}

const StoredAsset* AssetBundle::Find(std::string_view key) const {
    // The binary search needs `stored_` sorted by key.
    const auto found = std::ranges::lower_bound(stored_, key, {}, &StoredAsset::key);
    return found != stored_.end() && found->key == key ? &*found : nullptr;
}

AssetEntry AssetBundle::Entry(std::string_view key) const {
    const StoredAsset* stored = Find(key);
    if (!stored) throw std::runtime_error(fmt::format("there is no asset {}", key));
    return {std::string(key), stored->info.empty() ? Value() : DecodeValue(stored->info), std::string(stored->bytes)};
}

std::shared_ptr<Asset> AssetBundle::Load(std::string_view key) {
    const StoredAsset* stored = Find(key);
    if (!stored) return nullptr;
    // The entry is there while the asset decodes, so that one which asks for itself gets null.
    if (const auto [held, isNew] = loaded_.try_emplace(stored->key); !isNew) return held->second;
    try {
        // The map is searched again after decoding, which may itself have loaded other assets of
        // this bundle. A failure leaves null in place, so later calls give null without a new
        // attempt.
        return loaded_[stored->key] = DecodeAsset(Entry(key));
    } catch (const std::runtime_error& error) {
        LogError("The asset {} is damaged: {}", key, error.what());
        return nullptr;
    }
}

bool AssetBundle::UnloadUnused() {
    return 0 < std::erase_if(loaded_, [](const auto& entry) {
               // A count of 1 means that only this cache holds the asset. Templates stay
               // regardless, and so do the null entries of failed loads, whose count is 0.
               return entry.second.use_count() == 1 && !dynamic_cast<Template*>(entry.second.get());
           });
}

OpenedBundle OpenBundle(const fs::path& file) {
    if (auto bundle = FindOpen(file)) return {std::move(bundle)};
    return Share(file, ReadBundle(file));
}

std::unique_ptr<BundleRequest> OpenBundleInBackground(const fs::path& file) {
    return std::make_unique<FileRequest>(file);
}

std::unique_ptr<BundleRequest> DownloadBundle(std::string url, Hash128 version) {
    return std::make_unique<Download>(std::move(url), version);
}

void UnloadAllBundles() {
    // The table is emptied before its old contents are destroyed. Bundles held elsewhere live on,
    // but are no longer found by path.
    if (auto* table = FindGlobal<BundleTable>()) std::exchange(*table, {});
}

void UnloadUnusedAssets() {
    // Freeing a sprite can leave its atlas unused.
    for (bool freedAny = true; std::exchange(freedAny, false);) {
        for (const auto& [path, open] : Global<BundleTable>().open) {
            if (const auto bundle = open.lock()) freedAny |= bundle->UnloadUnused();
        }
    }
}

bool IsSafeBundleName(std::string_view name) {
    const fs::path path(name);
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
    return !path.is_absolute() && std::ranges::find(path, "..") == path.end();
}

fs::path OverrideFolder() {
    return DataFolder() / "GameResources";
}

BundleIndex::BundleIndex(const Value& data) {
    for (const Value& bundle : data.AsMap()) {
        // The bundle is not in the list yet, so the current size is the index it is about to get.
        // A key listed by two bundles goes to the later one.
        for (const Value& asset : bundle.At("keys").AsList()) bundleOfKey_[asset.AsText()] = bundles_.size();
        Listing& listing = bundles_.emplace_back(bundle.key, Hash128::Parse(bundle.At("version").AsText()));
        for (const Value& name : bundle.At("dependencies").AsList()) listing.dependencies.push_back(name.AsText());
    }
}

const BundleIndex::Listing* BundleIndex::Find(std::string_view name) const {
    const auto found = std::ranges::find(bundles_, name, &Listing::name);
    return found == bundles_.end() ? nullptr : &*found;
}

std::vector<std::string> BundleIndex::NamesWithVariant() const {
    std::vector<std::string> names;
    for (const Listing& bundle : bundles_) {
        // A dot in the name marks a variant.
        if (bundle.name.find('.') != bundle.name.npos) names.push_back(bundle.name);
    }
    return names;
}

std::vector<std::string> BundleIndex::DependenciesOf(std::string_view name) const {
    const Listing* bundle = Find(name);
    return bundle ? bundle->dependencies : std::vector<std::string>();
}

Hash128 BundleIndex::VersionOf(std::string_view name) const {
    const Listing* bundle = Find(name);
    return bundle ? bundle->version : Hash128();
}

// An empty name means that no bundle lists the key.
std::string BundleIndex::BundleOf(std::string_view assetKey) const {
    const auto found = bundleOfKey_.find(assetKey);
    return found == bundleOfKey_.end() ? "" : bundles_[found->second].name;
}

std::vector<std::string> BundleIndex::Keys(std::string_view ending) const {
    std::vector<std::string> keys;
    for (const auto& [assetKey, bundle] : bundleOfKey_) {
        if (assetKey.ends_with(ending)) keys.push_back(assetKey);
    }
    return keys;
}

std::shared_ptr<BundleIndex> ContentIndex() {
    auto& index = Global<BundleTable>().index;
    if (index) return *index;
    std::error_code ignored;
    const bool hasContent = !ContentFolder().empty() && fs::exists(ContentFile(kIndexBundleName), ignored);
    // The index bundle is fetched by its fixed name, because a lookup by asset key would need the
    // index itself.
    const auto bundle = hasContent ? ContentBundle(std::string(kIndexBundleName)) : nullptr;
    // An asset of another kind under the index key counts as no index.
    return index.emplace(bundle ? std::dynamic_pointer_cast<BundleIndex>(bundle->Load(kIndexKey)) : nullptr);
}

AssetEntry ContentEntry(std::string_view key) {
    if (const auto bundle = ContentBundleOf(key)) return bundle->Entry(key);
    // Reached for an unlisted key and also when the bundle that lists it could not be opened.
    throw std::runtime_error(fmt::format("there is no asset {}", key));
}

std::unique_ptr<AssetSource> ContentAssets() {
    return std::make_unique<ContentSource>();
}

}  // namespace engine
