// MessagePack as bundles hold it: what decodes must encode back to bytes that decode to the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/message_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Value value;
    try {
        value = engine::DecodeValue(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string encoded = engine::EncodeValue(value);
    if (engine::EncodeValue(engine::DecodeValue(encoded)) != encoded) std::abort();
    return 0;
}
