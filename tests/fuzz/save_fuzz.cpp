// A save file as the folder holds it: scrambled or plain, then read as a whole world and by its head alone.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/encrypt_helper.h"
#include "save/db_tables.h"

namespace {

/// Any key does: the fuzzer finds out the bytes that a key turns into a database as easily as plain ones.
constexpr std::string_view kKey = "fuzz key";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const std::string plain = CEncryptHelper::Decode(bytes, kKey);
        (void)ReadDatabaseHead(plain);
        const sDBGameWorld world = ReadDatabase(plain);
        // What was read must write again.
        if (world.pNode_DBData) (void)ReadDatabase(WriteDatabase(world));
    } catch (const std::exception&) {
    }
    return 0;
}
