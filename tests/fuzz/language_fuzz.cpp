// A language file as it lies in the text bundle.

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string_view>

#include "data/language_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        std::map<int, std::string> texts;
        ParseLanguageFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml", texts);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
