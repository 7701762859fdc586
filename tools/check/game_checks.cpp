/*
 * Adds to the table checks a comparison of two ways to find an asset's bundle, the game's manifest
 * and the engine's content index, and tells the shared registry which row and text ids exist.
 */
#include "check/game_checks.h"

#include "check/table_check.h"
#include "core/asset_mgr.h"
#include "data/language_mgr.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/registry.h"

namespace check {
namespace {

/// The game's code finds assets through the manifest, the engine through the index.
void CheckManifest(Faults& faults) {
    const auto index = engine::ContentIndex();
    // Without an index there is nothing to compare, and no fault is reported.
    if (!index) return;
    CAssetMgr::Instance();
    for (const std::string& key : index->Keys()) {
        if (CAssetMgr::GetBundleName(key) == index->BundleOf(key)) continue;
        faults.push_back(fmt::format("Manifest.txt:0: {} is not listed under {}", key, index->BundleOf(key)));
    }
}

}  // namespace

void AddIdKinds() {
    AddTableIdKinds();
    engine::Registry::Shared().AddIdKind("text", [](const engine::Value& id) { return !Tr(id.AsInt()).empty(); });
}

Faults CheckGame() {
    Faults faults = CheckTables();
    CheckManifest(faults);
    return faults;
}

}  // namespace check
