#include "core/encrypt_helper.h"

#include "engine/base/preferences.h"

namespace {

// Files that exist were scrambled with these defaults: they must never change.
constexpr std::string_view kDefaultSaveKey = "h3arth&moss#9-lamp~q";
constexpr std::string_view kDefaultResourceKey = "cr8te!rope_4+tar:pin/z";

void ApplyKey(std::span<char> bytes, std::string_view szKey) {
    if (szKey.empty()) throw std::invalid_argument("the scrambler needs a key");
    std::size_t nKeyIndex = 0;
    for (char& byte : bytes) {
        byte ^= szKey[nKeyIndex];
        if (++nKeyIndex == szKey.size()) nKeyIndex = 0;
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
