// "Manifest.txt": which bundle holds each asset key.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/bundles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Manifest manifest;
    try {
        manifest.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    // Stands outside the try, so an exception from looking up a key that the manifest itself lists
    // ends the run as a failure.
    for (const std::string& key : manifest.allAssets) (void)manifest.GetBundleName(key);
    return 0;
}
