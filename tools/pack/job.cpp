/*
 * Loads a content folder into memory and gives the packing steps one place to share cached
 * results, packed assets and faults. The constructor fills the list of sources and nothing changes
 * it later, so `Files` reads it without the lock and hands out pointers that live as long as the
 * job. `Cached`, `Add`, `Report` and `Faults` take the mutex; `Bundles`, `RemadeCount` and
 * `PruneCache` do not, so call those when no parallel work is running. `PruneCache` goes by the
 * names that `Cached` has noted, so it has to follow the steps.
 */
#include "pack/job.h"

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/assets/bundle_file.h"
#include "engine/assets/message_pack.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "pack/yaml.h"

namespace pack {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCacheEnding = ".packed";

SourceFile ReadSource(const fs::path& folder, const fs::path& file) {
    const fs::path path = file.lexically_relative(folder);
    auto text = engine::ReadFile(file);
    if (!text) throw std::runtime_error(fmt::format("{} cannot be read", file.string()));
    if (text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
    // The path is hashed too, so a renamed file gets a new digest even when its text is the same.
    const std::string digest = engine::Hash128::Of(path.string() + '\n' + *text).ToString();
    return {path, std::make_shared<const std::string>("content/" + path.string()), std::move(*text), digest};
}

// `DecodeCached` reads the fields in exactly this order, so the two have to change together.
std::string EncodeCached(const PackedAssets& assets) {
    engine::MessageWriter out;
    out.List(assets.size());
    for (const PackedAsset& asset : assets) {
        out.Text(asset.key);
        out.Bytes(asset.info);
        out.Bytes(asset.bytes);
        out.Text(asset.place.file ? *asset.place.file : "");
        out.Number(asset.place.line);
        out.List(asset.uses.size());
        for (const std::string& key : asset.uses) out.Text(key);
    }
    return out.Take();
}

// A std::runtime_error from the reader ends in nullopt, which `Cached` treats like a missing file:
// the result is made again.
std::optional<PackedAssets> DecodeCached(std::string_view bytes) try {
    engine::MessageReader in(bytes);
    PackedAssets assets;
    for (auto left = in.List(); left > 0; --left) {
        PackedAsset& asset = assets.emplace_back();
        asset.key = in.Text();
        asset.info = in.Bytes();
        asset.bytes = in.Bytes();
        asset.place = {std::make_shared<const std::string>(in.Text()), static_cast<int>(in.Number())};
        for (auto uses = in.List(); uses > 0; --uses) asset.uses.emplace(in.Text());
    }
    return assets;
} catch (const std::runtime_error&) {
    return std::nullopt;
}

}  // namespace

std::string SourceFile::TopFolder() const {
    return std::distance(path.begin(), path.end()) > 2 ? std::next(path.begin())->string() : "";
}

// "art/items.v2/a.svg" goes to "art_items_v2", and "art/a.svg", which has no folder below the
// first, goes to "art".
std::string SourceFile::BundleName() const {
    const std::string kind = *path.begin();
    // A point in a bundle's name would mark it as a variant.
    return engine::ReplaceAll(TopFolder().empty() ? kind : kind + '_' + TopFolder(), ".", "_");
}

engine::Value SourceFile::ReadYaml() const {
    return ParseYaml(text, *name);
}

Job::Job(const fs::path& sourceFolder, fs::path cacheFolder) : cacheFolder_(std::move(cacheFolder)) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(sourceFolder)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
            paths.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the order of `Files` the same from run
    // to run.
    std::ranges::sort(paths);
    // The slots exist before the threads start, so each call fills its own element without a lock.
    files_.resize(paths.size());
    InParallel(paths.size(), [&](std::size_t i) { files_[i] = ReadSource(sourceFolder, paths[i]); });
    fs::create_directories(cacheFolder_);
    programDigest_ = engine::Hash128::Of(engine::ReadFile("/proc/self/exe").value()).ToString();
}

std::vector<const SourceFile*> Job::Files(std::string_view folder, std::string_view ending) const {
    // The slash keeps "art" from matching "artwork/a.svg". With an empty folder and an empty
    // ending, each file matches.
    const std::string start = folder.empty() ? "" : std::string(folder) + '/';
    std::vector<const SourceFile*> found;
    for (const SourceFile& file : files_) {
        if (file.path.native().starts_with(start) && file.path.native().ends_with(ending)) found.push_back(&file);
    }
    return found;
}

PackedAssets Job::Cached(std::string_view recipe, const std::function<PackedAssets()>& make) {
    const fs::path file = cacheFolder_ / engine::Hash128::Of(recipe).ToString().append(kCacheEnding);
    const auto bytes = engine::ReadFile(file);
    auto assets = bytes ? DecodeCached(*bytes) : std::nullopt;
    const bool isNew = !assets;
    // `make` runs outside the lock, so slow steps can overlap and may call `Report` or `Add`
    // themselves. If it throws, nothing is stored or counted.
    if (isNew) assets = make();

    const std::lock_guard lock(mutex_);
    // Two threads with the same recipe would use the same ".new" file, so the write stays under
    // the lock.
    if (isNew) WriteFile(file, EncodeCached(*assets));
    remade_ += isNew;
    cacheInUse_.insert(file.filename());
    return std::move(*assets);
}

void Job::PruneCache() const {
    for (const fs::path& file : fs::directory_iterator(cacheFolder_)) {
        // Checking the ending spares other files kept in this folder, such as the packer's
        // "last_run".
        if (file.extension() == kCacheEnding && !cacheInUse_.contains(file.filename())) fs::remove(file);
    }
}

void Job::Add(const std::string& bundle, PackedAssets assets) {
    const std::lock_guard lock(mutex_);
    std::ranges::move(assets, std::back_inserter(bundles_[bundle]));
}

// A throw ends just this piece of work, so the caller can go on and one run can collect many
// faults.
void Job::Attempt(const engine::SourcePlace& place, const std::function<void()>& work) {
    try {
        work();
    } catch (const engine::ContentError& fault) {
        Report(fault);
    } catch (const std::exception& error) {
        Report({place, error.what()});
    }
}

void Job::Report(const engine::ContentError& fault) {
    const std::lock_guard lock(mutex_);
    faults_.insert(fault.what());
}

std::vector<std::string> Job::Faults() {
    const std::lock_guard lock(mutex_);
    return {faults_.begin(), faults_.end()};
}

void InParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    std::once_flag failed;
    std::exception_ptr failure;
    const auto takeTurns = [&] {
        // Each increment hands out a different index, so quick threads simply take more turns.
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                // The loop goes on after a failure; later exceptions are dropped.
                std::call_once(failed, [&] { failure = std::current_exception(); });
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        // The calling thread works too: with 3 calls on 8 cores, two workers start. A core count
        // of 0, which the standard allows, leaves the work to the caller. The workers join at the
        // end of this block, before `failure` is read.
        const std::size_t threads = std::min<std::size_t>(count, std::thread::hardware_concurrency());
        while (workers.size() + 1 < threads) workers.emplace_back(takeTurns);
        takeTurns();
    }
    if (failure) std::rethrow_exception(failure);
}

// Unlike engine::ReplaceFile this does not wait for the disk: whatever is lost can be packed again.
void WriteFile(const fs::path& file, std::string_view bytes) {
    const fs::path next = file.string() + ".new";
    std::ofstream out(next, std::ios::binary);
    out.write(bytes.data(), bytes.size());
    // Closing flushes the buffer, so a full disk may show only here; the check has to come after
    // it. The rename then replaces the old file in one step.
    out.close();
    if (!out) throw std::runtime_error(fmt::format("{} cannot be written", file.string()));
    fs::rename(next, file);
}

void AllowOnly(const engine::Value& map, std::initializer_list<std::string_view> keys) {
    for (const engine::Value& entry : map.AsMap()) {
        if (std::ranges::find(keys, entry.key) != keys.end()) continue;
        entry.Fail(fmt::format("unknown key \"{}\"; there are {}", entry.key, fmt::join(keys, ", ")));
    }
}

float FloatOr(const engine::Value& map, std::string_view key, float fallback) {
    const engine::Value* entry = map.Find(key);
    return entry ? entry->AsFloat() : fallback;
}

}  // namespace pack
