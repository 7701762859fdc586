#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/value.h"

namespace pack {

/// One file of the content folder.
struct SourceFile {
    std::filesystem::path path;               ///< Below the content folder: "art/items/tools.svg".
    std::shared_ptr<const std::string> name;  ///< As messages show it: "content/art/items/tools.svg".
    std::string text;
    std::string digest;  ///< Of the path and the text.

    engine::SourcePlace Place(int line = 1) const { return {name, line}; }
    std::string Stem() const { return path.stem(); }
    /// "items" for "art/items/tools.svg"; empty for a file that lies directly in "art".
    std::string TopFolder() const;
    /// "art_items" for "art/items/tools.svg".
    std::string BundleName() const;
    engine::Value ReadYaml() const;
};

/// An asset on its way into a bundle.
struct PackedAsset {
    std::string key;
    std::string info;  ///< An encoded Value, or empty.
    std::string bytes;
    engine::SourcePlace place;
    std::set<std::string> uses;  ///< Texts in it that may be keys of other assets.
};
using PackedAssets = std::vector<PackedAsset>;

/// What the steps of one run share: the sources, the cache, the results and the faults. Safe on any thread.
class Job {
public:
    Job(const std::filesystem::path& sourceFolder, std::filesystem::path cacheFolder);

    /// The files anywhere below a folder whose names end so, in the order of their paths.
    std::vector<const SourceFile*> Files(std::string_view folder, std::string_view ending) const;

    /// The digest of this program, for results that depend on the engine's code.
    const std::string& ProgramDigest() const { return programDigest_; }

    /// What `make` gave for the same recipe in an earlier run, or gives now. The recipe names the step and all that
    /// the result depends on.
    PackedAssets Cached(std::string_view recipe, const std::function<PackedAssets()>& make);
    /// Deletes the cached results that this run has not asked for.
    void PruneCache() const;
    int RemadeCount() const { return remade_; }

    void Add(const std::string& bundle, PackedAssets assets);
    std::map<std::string, PackedAssets>& Bundles() { return bundles_; }

    /// Runs some work and keeps what it throws as a fault, at `place` unless the error has a place of its own.
    void Attempt(const engine::SourcePlace& place, const std::function<void()>& work);
    void Report(const engine::ContentError& fault);
    /// "file:line: reason", sorted, each once.
    std::vector<std::string> Faults();

private:
    std::vector<SourceFile> files_;
    std::filesystem::path cacheFolder_;
    std::string programDigest_;

    std::mutex mutex_;
    std::set<std::filesystem::path> cacheInUse_;
    int remade_ = 0;
    std::map<std::string, PackedAssets> bundles_;
    std::set<std::string> faults_;
};

/// Calls `work` with 0 to count - 1, on all cores. The first exception is passed on once all calls have ended.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& work);
/// Puts a whole file in place at once, or throws.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
/// Fails on a key of the map that is not one of these.
void AllowOnly(const engine::Value& map, std::initializer_list<std::string_view> keys);
/// The number under a key of the map, or the fallback.
float FloatOr(const engine::Value& map, std::string_view key, float fallback);

}  // namespace pack
