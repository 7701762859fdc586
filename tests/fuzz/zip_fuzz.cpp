// A zip archive unpacked into a folder of its own, with and without a password. Nothing may land outside it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "core/zip_util.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Sandbox() {
    static const fs::path folder = [] {
        char pattern[] = "/tmp/shelter-zip-fuzz-XXXXXX";
        return fs::path(mkdtemp(pattern));
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path target = Sandbox() / "inside" / "target";
    fs::remove_all(Sandbox());
    fs::create_directories(target);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        CZipUtil::UnZip(bytes, target, size % 2 == 0 ? "" : "secret");
    } catch (const std::exception&) {
    }
    // The only things beside the target folder are the ones made here.
    for (const auto& entry : fs::recursive_directory_iterator(Sandbox())) {
        const fs::path relative = entry.path().lexically_relative(target);
        if (relative.empty() || *relative.begin() == "..") {
            if (entry.path() != Sandbox() / "inside" && entry.path() != target) std::abort();
        }
    }
    return 0;
}
