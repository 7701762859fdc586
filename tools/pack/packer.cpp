/*
 * Runs the packing steps on one `Job`, checks the keys they made, and writes a file for each
 * bundle plus a manifest and an index. A run whose state equals that of the last finished one ends
 * before the first step, and any fault ends it before the output is written. The keys can be
 * checked only when the steps have added their assets, and the index needs the encoded files for
 * their versions. Each content `Bundle` points at assets inside the job, so the job has to outlive
 * it and its results must stay unchanged meanwhile.
 */
#include "pack/packer.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/message_pack.h"
#include "engine/base/files.h"
#include "pack/job.h"
#include "pack/steps.h"

namespace pack {
namespace {

namespace fs = std::filesystem;
using engine::Value;
using BundleOfKey = std::map<std::string_view, std::string_view>;

constexpr std::string_view kSourceEndings[] = {".yaml", ".csv", ".svg", ".md"};

struct Bundle {
    std::string name;
    // Stays null for the manifest and the index, which is why `KeysOf` checks it.
    const PackedAssets* assets = nullptr;
    std::set<std::string> dependencies;
    std::string file;
};

void CheckEndings(Job& job) {
    for (const SourceFile* file : job.Files("", "")) {
        if (std::ranges::count(kSourceEndings, file->path.extension().native())) continue;
        job.Report({file->Place(), fmt::format("content files end in {}", fmt::join(kSourceEndings, ", "))});
    }
}

void CheckKeys(Job& job) {
    // One map spans the bundles, so a key has to be unique in the whole content, not just within
    // its bundle.
    std::map<std::string_view, const PackedAsset*> byKey;
    for (const auto& [name, assets] : job.Bundles()) {
        for (const PackedAsset& asset : assets) {
            // `MakeManifest` ends a bundle's line with a colon and sets each key on a line of its
            // own after a tab, so these characters would blur its layout.
            if (asset.key.find_first_of(":\t\r\n") != asset.key.npos) {
                job.Report({asset.place, fmt::format("the key \"{}\" cannot stand in the manifest", asset.key)});
            }
            if (const auto other = byKey.find(asset.key); other != byKey.end()) {
                const std::string where = other->second->place.ToString();
                job.Report({asset.place, fmt::format("the key \"{}\" is also made by {}", asset.key, where)});
            }
            // An existing entry stays, so a third asset with the same key is also reported against
            // the first.
            byKey.emplace(asset.key, &asset);
        }
    }
}

/// A bundle depends on those whose keys its assets mention, and on all that these depend on.
void FindDependencies(std::vector<Bundle>& bundles) {
    BundleOfKey bundleOfKey;
    for (const Bundle& bundle : bundles) {
        for (const PackedAsset& asset : *bundle.assets) bundleOfKey[asset.key] = bundle.name;
    }
    for (Bundle& bundle : bundles) {
        for (const PackedAsset& asset : *bundle.assets) {
            for (const std::string& key : asset.uses) {
                // `uses` holds texts that merely may be keys; one that no bundle has is passed
                // over.
                if (const auto home = bundleOfKey.find(key); home != bundleOfKey.end()) {
                    bundle.dependencies.emplace(home->second);
                }
            }
        }
    }
    // The bundle in the middle has to be the outer loop for a single pass to be enough. Say A
    // needs B, B needs C and C needs D: the turn of B gives A also C, and the turn of C gives D to
    // both A and B.
    for (const Bundle& middle : bundles) {
        for (Bundle& bundle : bundles) {
            // A set must not be given its own range to insert, so a bundle that depends on itself
            // is skipped here.
            if (&bundle == &middle || !bundle.dependencies.contains(middle.name)) continue;
            bundle.dependencies.insert(middle.dependencies.begin(), middle.dependencies.end());
        }
    }
    // Mentions within a bundle and circles between bundles leave a bundle among its own
    // dependencies; that entry goes last.
    for (Bundle& bundle : bundles) bundle.dependencies.erase(bundle.name);
}

std::string Encode(const PackedAssets& assets) {
    std::vector<engine::StoredAsset> stored;
    for (const PackedAsset& asset : assets) stored.push_back({asset.key, asset.info, asset.bytes});
    return engine::EncodeBundle(std::move(stored));
}

// The set sorts the keys, so the listings do not depend on the order in which assets were added.
std::set<std::string> KeysOf(const Bundle& bundle) {
    std::set<std::string> keys;
    if (!bundle.assets) return keys;
    for (const PackedAsset& asset : *bundle.assets) keys.insert(asset.key);
    return keys;
}

Bundle MakeManifest(const std::vector<Bundle>& bundles) {
    std::string text;
    for (const Bundle& bundle : bundles) {
        text += fmt::format("{}:\n", bundle.name);
        for (const std::string& key : KeysOf(bundle)) text += '\t' + key + '\n';
    }
    return {.name = "manifest", .file = Encode({{.key = "Manifest.txt", .bytes = text}})};
}

Value ToList(const std::set<std::string>& names) {
    Value list(Value::Kind::List);
    for (const std::string& name : names) list.Append(name);
    return list;
}

Bundle MakeIndex(const std::vector<Bundle>& bundles) {
    Value index;
    for (const Bundle& bundle : bundles) {
        Value& listing = index.Set(bundle.name, {});
        listing.Set("version", engine::BundleFileVersion(bundle.file).ToString());
        listing.Set("dependencies", ToList(bundle.dependencies));
        listing.Set("keys", ToList(KeysOf(bundle)));
    }
    return {.name = std::string(engine::kIndexBundleName),
            .file = Encode({{.key = std::string(engine::kIndexKey), .info = engine::EncodeValue(index)}})};
}

std::vector<Bundle> MakeBundles(Job& job) {
    std::vector<Bundle> bundles;
    for (const auto& [name, assets] : job.Bundles()) bundles.push_back({name, &assets});
    FindDependencies(bundles);
    // Each call writes the file of its own bundle, and the vector does not grow until all have
    // ended.
    InParallel(bundles.size(), [&](std::size_t i) { bundles[i].file = Encode(*bundles[i].assets); });
    // The order decides what is listed: the manifest names the content's bundles, the index names
    // those and the manifest, and neither names itself.
    bundles.push_back(MakeManifest(bundles));
    bundles.push_back(MakeIndex(bundles));
    return bundles;
}

// A file counts as a bundle when its version can be read, so `WriteBundles` leaves other files in
// the output folder alone.
bool IsBundleFile(const fs::path& file) try {
    engine::BundleFileVersion(engine::ReadFile(file).value_or(""));
    return true;
} catch (const std::runtime_error&) {
    return false;
}

/// Writes the bundles that differ from their files, and deletes those that the content no longer has.
std::vector<std::string> WriteBundles(const std::vector<Bundle>& bundles, const fs::path& folder) {
    std::vector<std::string> written;
    for (const Bundle& bundle : bundles) {
        // A missing file gives no value, which equals no bundle, so it is written. An equal file
        // keeps its modification time.
        if (engine::ReadFile(folder / bundle.name) == bundle.file) continue;
        WriteFile(folder / bundle.name, bundle.file);
        written.push_back(bundle.name);
    }
    for (const fs::path& file : fs::directory_iterator(folder)) {
        if (!std::ranges::count(bundles, file.filename().native(), &Bundle::name) && IsBundleFile(file))
            fs::remove(file);
    }
    return written;
}

/// Stays the same for as long as nobody touches the sources, the packer or the output.
std::string StateOf(const Job& job, const fs::path& output) {
    std::string state = job.ProgramDigest();
    for (const SourceFile* file : job.Files("", "")) state += file->digest;
    for (const auto& entry : fs::directory_iterator(output)) {
        state +=
            fmt::format("{} {}", entry.path().filename().string(), entry.last_write_time().time_since_epoch().count());
    }
    return state;
}

}  // namespace

PackReport PackContent(const PackFolders& folders) {
    Job job(folders.source, folders.cache);
    // `StateOf` lists the output folder, so the folder has to exist before the comparison below.
    fs::create_directories(folders.output);
    const fs::path lastRun = folders.cache / "last_run";
    if (engine::ReadFile(lastRun) == StateOf(job, folders.output)) return {};

    for (const auto step : {CheckEndings, PackTables, PackTexts, PackArt, PackSounds, PackVideos, PackDocuments}) {
        step(job);
    }
    CheckKeys(job);
    PackReport report{job.Faults(), job.RemadeCount()};
    // "last_run" is not renewed here, so another run on the same faulty sources reports the faults
    // again.
    if (!report.faults.empty()) return report;

    report.written = WriteBundles(MakeBundles(job), folders.output);
    // Pruning waits for a run without faults, since a step that failed may not have asked for the
    // results it still needs.
    job.PruneCache();
    // The state is taken anew because writing has changed the output's files and times; the
    // earlier one would not match next time.
    WriteFile(lastRun, StateOf(job, folders.output));
    return report;
}

}  // namespace pack
