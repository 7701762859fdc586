/*
 * Opens asset bundles by name, counts their holders and closes them when nobody is left. Open
 * resolves the variant, then either retains the bundle already in the shared table or enters a new
 * one and opens its dependencies. Release only lowers a count; Update later removes finished
 * bundles without holders and gives back their dependencies. Initialize has to come first, since
 * Open refuses to work without the index. Manifest is separate from that index: it parses the text
 * that maps asset keys to bundle names.
 */
#include "core/bundles.h"

#include "engine/assets/asset_bundle.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/time.h"

namespace {

// A path that starts with one of these is downloaded; other paths are opened as files.
constexpr std::string_view kWebSchemes[] = {"http://", "https://", "file://", "ftp://"};

// The table owns the bundles. Callers get plain pointers, which stay good only while their
// reference holds the bundle and no Initialize comes in between.
struct sBundlesState {
    std::vector<std::string> activeVariants;
    std::string dataPath;
    std::vector<OverrideDataPathDelegate> overrides;
    std::shared_ptr<engine::BundleIndex> manifest;
    std::map<std::string, engine::Owned<Bundle>> bundles;
};

sBundlesState& State() {
    return engine::Global<sBundlesState>();
}

// The web check comes first, so for such a path bAsync makes no difference.
engine::Owned<Bundle> MakeBundle(std::string_view szPath, bool bAsync) {
    if (std::ranges::any_of(kWebSchemes, [&](auto szScheme) { return szPath.starts_with(szScheme); })) {
        return engine::MakeOwned<BundleWWW>();
    }
    if (bAsync) return engine::MakeOwned<BundleAsync>();
    return engine::MakeOwned<Bundle>();
}

/// Enters a bundle in the table and starts to open it, with no holder and no dependencies yet.
Bundle& Enter(const std::string& szName, engine::Hash128 version, bool bAsync) {
    const std::string szPath = Bundles::GetDataPath(szName) + szName;
    engine::LogDebug("加载的assetBundleName = {}<>{}", szName, static_cast<float>(engine::Time::Real()));
    Bundle& bundle = *(State().bundles[szName] = MakeBundle(szPath, bAsync));
    bundle.path = szPath;
    bundle.name = szName;
    bundle.version = version;
    bundle.Load();
    return bundle;
}

// The wish for async counts only when the bundle is not in the table yet; otherwise the caller
// gets the existing one, perhaps still opening. Dependencies are retained once per open bundle,
// not once per holder: if A needs B and A is loaded twice, A counts 2 and B counts 1.
Bundle* Open(std::string_view szAskedName, bool bAsync) {
    const auto pIndex = State().manifest;
    if (!pIndex) {
        engine::LogError("The bundle index must be initialised first by Bundles.Initialize()");
        return nullptr;
    }
    const std::string szName = Bundles::RemapVariantName(szAskedName);
    if (const auto opened = State().bundles.find(szName); opened != State().bundles.end()) {
        opened->second->Retain();
        return opened->second.Get();
    }
    // The bundle is in the table before its dependencies are opened, so a circular dependency
    // finds it there instead of recursing without end. The reference stays valid while the table
    // grows, because the table holds owning pointers.
    Bundle& bundle = Enter(szName, pIndex->VersionOf(szName), bAsync);
    for (const std::string& szDependency : pIndex->DependenciesOf(szName)) {
        bundle.dependencies.emplace_back(Open(szDependency, bAsync));
    }
    bundle.Retain();
    return &bundle;
}

}  // namespace

void Bundle::Load() {
    // The name comes from the manifest or the index, and a download can replace both.
    if (!engine::IsSafeBundleName(name)) return Fail("LoadFromFile failed.", "its name leaves the folder");
    OnLoad();
}

void Bundle::OnLoad() {
    engine::OpenedBundle opened = engine::OpenBundle(path);
    _assetBundle = std::move(opened.bundle);
    if (!_assetBundle) Fail("LoadFromFile failed.", opened.error);
}

// Setting the error is what marks the bundle as failed: from then on LoadAsset returns null, and
// an async bundle counts as done.
void Bundle::Fail(std::string_view szStep, std::string_view szReason) {
    error = fmt::format("{} {}", path, szStep);
    engine::LogError("{} ({})", *error, szReason);
}

// An asset that has the name but not the type asked for is treated as not found.
std::shared_ptr<engine::Asset> Bundle::LoadAsset(std::string_view szAssetName, AssetType type) {
    engine::AssetBundle* pBundle = error ? nullptr : assetBundle();
    const auto pAsset = pBundle ? pBundle->Load(szAssetName) : nullptr;
    return type.Matches(pAsset.get()) ? pAsset : nullptr;
}

// Nothing is closed here. A bundle at zero stays in the table until Bundles::Update, and loading
// it again before then simply revives it.
void Bundle::Release() {
    if (--references < 0) engine::LogError("refCount < 0");
}

void BundleAsync::OnLoad() {
    _request = engine::OpenBundleInBackground(path);
}

bool BundleAsync::isDone() {
    // A bundle whose name was refused has an error and no request, and counts as done so that
    // nobody waits for it.
    if (error || !_request) return true;
    if (!_request->IsDone()) return false;
    // Taking the result now turns a failure into `error` before anybody acts on the flag.
    assetBundle();
    return true;
}

engine::AssetBundle* BundleAsync::assetBundle() {
    // The check on the error also makes a failed open log only once, however often the bundle is
    // asked for.
    if (error || !_request) return nullptr;
    const engine::OpenedBundle& opened = _request->Result();
    if (!opened.bundle) Fail("LoadFromFileAsync falied.", opened.error);
    return opened.bundle.get();
}

void BundleWWW::OnLoad() {
    // Unlike the two file-based kinds, a download passes the version along with the path.
    _request = engine::DownloadBundle(path, version);
}

// Starts over with a new data path. The active variants are cleared and have to be set again
// afterwards, while the registered overrides stay. Bundles in the table are unloaded whatever
// their count, so pointers handed out earlier must not be used any more.
bool Bundles::Initialize(std::string szPath) {
    sBundlesState& state = State();
    state.activeVariants.clear();
    state.dataPath = std::move(szPath);
    for (const auto& [szName, pBundle] : std::exchange(state.bundles, {})) pBundle->Unload();
    engine::UnloadAllBundles();

    // The index is entered directly, since Open needs the very index that is being loaded here.
    Bundle& index = Enter(std::string(engine::kIndexBundleName), engine::kAnyBundleVersion, false);
    // This reference has no matching Release, and it keeps Update from dropping the index bundle.
    index.Retain();
    state.manifest = index.LoadAsset<engine::BundleIndex>(engine::kIndexKey);
    return state.manifest != nullptr;
}

Bundle* Bundles::Load(std::string_view szName) {
    return Open(szName, false);
}

Bundle* Bundles::LoadAsync(std::string_view szName) {
    return Open(szName, true);
}

void Bundles::Update() {
    std::vector<engine::Owned<Bundle>> listUnused;
    auto& bundles = State().bundles;
    for (auto entry = bundles.begin(); entry != bundles.end();) {
        // A bundle still opening is kept even without holders, until its request has finished.
        if (entry->second->isDone() && entry->second->references < 1) {
            // The iterator moves on before the entry is extracted, as extraction would leave it
            // pointing outside the table.
            listUnused.push_back(std::move(bundles.extract(entry++).mapped()));
        } else {
            ++entry;
        }
    }
    // Dependencies are released after the scan, so one that falls to zero here is closed by the
    // next Update, not by this one.
    for (const auto& pBundle : listUnused) {
        pBundle->Unload();
        for (const auto& pDependency : std::exchange(pBundle->dependencies, {})) {
            if (pDependency) pDependency->Release();
        }
    }
}

std::vector<OverrideDataPathDelegate>& Bundles::overrideBaseDownloadingURL() {
    return State().overrides;
}

// The overrides are asked in the order they were added, and the first that names a folder wins.
std::string Bundles::GetDataPath(const std::string& szName) {
    for (const OverrideDataPathDelegate& override : State().overrides) {
        if (auto szFolder = override(szName)) return std::move(*szFolder);
    }
    return State().dataPath;
}

std::vector<std::string>& Bundles::activeVariants() {
    return State().activeVariants;
}

// Picks the variant that stands earliest in the active list. With "hd" and "sd" active, their
// ranks are 0 and 1 and an inactive variant has rank 2, so both "ui" and "ui.sd" become "ui.hd" if
// that exists. A name without variants comes back unchanged.
std::string Bundles::RemapVariantName(std::string_view szName) {
    std::string szBest(szName);
    if (!State().manifest) return szBest;
    const auto& listActive = activeVariants();
    // A variant that is not active ranks behind all that are.
    const std::size_t nInactiveRank = listActive.size();
    std::size_t nBestRank = nInactiveRank + 1;
    for (const std::string& szCandidate : State().manifest->NamesWithVariant()) {
        const auto listParts = engine::Split(szCandidate, '.');
        if (listParts[0] != szName.substr(0, szName.find('.'))) continue;
        const std::size_t nRank = std::ranges::find(listActive, listParts[1]) - listActive.begin();
        // On equal rank the candidate listed first stays, which also decides between several
        // inactive variants.
        if (nRank >= nBestRank) continue;
        nBestRank = nRank;
        szBest = szCandidate;
    }
    if (nBestRank == nInactiveRank) {
        engine::LogWarning("Ambigious asset bundle variant chosen because there was no matching active variant: {}",
                           szBest);
    }
    return szBest;
}

void Manifest::Load(std::string_view szText) {
    *this = {};
    // Parsed into a separate object, so that a line that throws leaves this manifest empty and not
    // half filled.
    Manifest read;
    // A line ending of two characters turns into an extra empty line here, which ReadLine skips.
    for (const std::string& szLine : engine::Split(engine::ReplaceAll(szText, "\r", "\n"), '\n')) read.ReadLine(szLine);
    *this = std::move(read);
}

// A line with a colon opens a bundle, and the lines after it are its assets. From "ui:", "icon",
// "fx:", "spark" come the bundles ui (0) and fx (1), and amap leads icon to 0 and spark to 1. Text
// after the colon is ignored.
void Manifest::ReadLine(std::string_view szLine) {
    if (szLine.empty()) return;
    if (const auto nColon = szLine.find(':'); nColon != szLine.npos) {
        const std::string& szBundle = allBundles.emplace_back(szLine.substr(0, nColon));
        if (bmap.try_emplace(szBundle).second) return;
        throw std::runtime_error(fmt::format("The manifest names the bundle {} twice", szBundle));
    }
    // Leading tabs are indentation. The min covers a line of nothing but tabs, where the search
    // finds no position and the key becomes empty.
    const std::string szKey(szLine.substr(std::min(szLine.size(), szLine.find_first_not_of('\t'))));
    if (allBundles.empty()) throw std::runtime_error(fmt::format("The manifest lists {} before any bundle", szKey));
    bmap[allBundles.back()].push_back(static_cast<int>(allAssets.size()));
    // An asset listed under two bundles is found in the later one, because its entry is
    // overwritten.
    amap[szKey] = static_cast<int>(allBundles.size()) - 1;
    allAssets.push_back(szKey);
}

// The empty result for an unknown key is what the callers test for to tell that no bundle has it.
std::string Manifest::GetBundleName(std::string_view szAssetKey) const {
    const auto found = amap.find(szAssetKey);
    return found == amap.end() ? "" : allBundles[found->second];
}
