#include "core/encrypt_helper.h"

#include <algorithm>

#include "engine/base/preferences.h"

namespace {

// Files that exist were scrambled with these defaults: they must never change.
constexpr std::string_view kDefaultSaveKey = "h3arth&moss#9-lamp~q";
constexpr std::string_view kDefaultResourceKey = "cr8te!rope_4+tar:pin/z";

/// Bytes scrambled at a time: the key laid end to end over about this many, so that each stretch is one plain XOR that
/// the compiler widens, rather than a byte at a time with the key's place to wrap.
constexpr std::size_t kStretch = 4096;

void ApplyKey(std::span<char> bytes, std::string_view szKey) {
    if (szKey.empty()) throw std::invalid_argument("the scrambler needs a key");
    std::string keys;
    keys.reserve(kStretch + szKey.size());
    while (keys.size() < std::min(kStretch, bytes.size())) keys += szKey;
    const char* pKeys = keys.data();
    for (std::size_t nAt = 0; nAt < bytes.size(); nAt += keys.size()) {
        const std::size_t nCount = std::min(keys.size(), bytes.size() - nAt);
        char* pBytes = bytes.data() + nAt;
        for (std::size_t i = 0; i < nCount; ++i) pBytes[i] ^= pKeys[i];
    }
}

}  // namespace

std::string CEncryptHelper::ENCRYPT_HEAD_DB() {
    return engine::Settings::Shared().Get("key.save", kDefaultSaveKey);
}

std::string CEncryptHelper::ENCRYPT_HEAD_ASSETBUNDLE() {
    return engine::Settings::Shared().Get("key.resources", kDefaultResourceKey);
}

bool CEncryptHelper::IsEncrypt(std::string_view byStream) {
    return byStream.starts_with(ENCRYPT_HEAD);
}

std::string CEncryptHelper::Encrypt(std::string_view byStream, std::string_view EncryptKey) {
    if (IsEncrypt(byStream)) return std::string(byStream);
    std::string bytes(ENCRYPT_HEAD);
    bytes += byStream;
    ApplyKey(std::span(bytes).subspan(ENCRYPT_HEAD.size()), EncryptKey);
    return bytes;
}

std::string CEncryptHelper::Decode(std::string_view byStream, std::string_view EncryptKey) {
    if (!IsEncrypt(byStream)) return std::string(byStream);
    std::string bytes(byStream.substr(ENCRYPT_HEAD.size()));
    ApplyKey(bytes, EncryptKey);
    return bytes;
}
