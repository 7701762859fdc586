/*
 * Walks the packed index key by key and turns exceptions into lines of text, so that one broken
 * asset does not end the run. Prefabs and scenes are built and destroyed at once; other keys go to
 * their decoder, or are passed over where none is found.
 */
#include "check/asset_check.h"

#include "engine/assets/asset_bundle.h"
#include "engine/base/files.h"
#include "engine/scene/document.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"

namespace check {
namespace {

void CheckEntry(engine::AssetEntry entry, Faults& faults) {
    if (entry.key.ends_with(".prefab") || entry.key.ends_with(engine::kSceneEnding)) {
        engine::BuildDocument(entry.info, entry.key.substr(0, entry.key.rfind('.')), &faults).DestroyNow();
        engine::FreeRetired();
    } else if (const engine::AssetDecoder decode = engine::Registry::Shared().FindDecoder(entry.key)) {
        decode(std::move(entry));
    }
}

void CheckAsset(const std::string& key, Faults& faults) {
    engine::SourcePlace place{std::make_shared<const std::string>(key)};
    try {
        engine::AssetEntry entry = engine::ContentEntry(key);
        // Taken before the entry is moved away, since the handler below still needs it; until then
        // a failure is placed at the key itself.
        if (entry.info.place.file) place = entry.info.place;
        CheckEntry(std::move(entry), faults);
    } catch (const engine::ContentError& fault) {
        faults.emplace_back(fault.what());
    } catch (const std::exception& error) {
        faults.emplace_back(engine::ContentError(place, error.what()).what());
    }
}

}  // namespace

Faults CheckAssets() {
    const auto index = engine::ContentIndex();
    if (!index) return {fmt::format("{}:0: there is no packed content", engine::ContentFolder().string())};
    Faults faults;
    for (const std::string& key : index->Keys()) CheckAsset(key, faults);
    const std::set<std::string> distinct(faults.begin(), faults.end());
    return {distinct.begin(), distinct.end()};
}

}  // namespace check
