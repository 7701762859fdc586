// A scene document as the scene bundles hold it, built into nodes against the game's own classes.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/message_pack.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartFuzzEngine();
    engine::Value document;
    try {
        document = engine::DecodeValue(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    std::vector<std::string> faults;
    try {
        engine::Node& root = engine::BuildDocument(document, "Fuzzed", &faults);
        root.DestroyNow();
    } catch (const engine::ContentError&) {
    }
    return 0;
}
