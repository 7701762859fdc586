/*
 * Texts, lists and files all end in the one digest of a byte range.
 */
#include "core/md5_util.h"

#include <md5.h>

#include "engine/base/files.h"

std::string CMD5Util::MD5(std::string_view buffer) {
    char szDigest[MD5_DIGEST_STRING_LENGTH];
    // The returned pointer refers to the local array, so the string has to copy it before
    // returning.
    return MD5Data(reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size(), szDigest);
}

std::string CMD5Util::MD5(std::span<const std::string> listContent) {
    return MD5(fmt::format("{}", fmt::join(listContent, "")));
}

std::string CMD5Util::GetMD5FromFile(const std::filesystem::path& fileName) {
    const auto bytes = engine::ReadFile(fileName);
    return bytes ? MD5(*bytes) : "";
}
