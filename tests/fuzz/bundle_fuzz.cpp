// A bundle file: its entries, each entry's information, and the bundle index when it is one.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/message_pack.h"

// Takes the input through the same stages as a bundle: version, entries, each entry's information
// and, for the index entry, its lookups. A std::exception counts as a proper refusal; anything
// else ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    try {
        (void)engine::BundleFileVersion(file);
        for (const engine::StoredAsset& stored : engine::DecodeBundle(file)) {
            if (stored.info.empty()) continue;
            // Caught for each entry, so that one with damaged information does not keep the fuzzer
            // from those after it.
            try {
                const engine::Value info = engine::DecodeValue(stored.info);
                if (stored.key != engine::kIndexKey) continue;
                const engine::BundleIndex index(info);
                for (const std::string& name : index.NamesWithVariant()) (void)index.DependenciesOf(name);
                for (const std::string& key : index.Keys()) (void)index.BundleOf(key);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
