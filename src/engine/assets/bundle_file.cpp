/*
 * Packs assets into one string of bytes and takes them apart again. An MD5 digest of the encoded
 * entries serves as the bundle's version and as its checksum. Encoding therefore writes the
 * entries before the head that states their digest, and decoding checks the digest before it reads
 * an entry. The decoded views point into the file's bytes, which must outlive them.
 */
#include "engine/assets/bundle_file.h"

#include <fmt/format.h>
#include <md5.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/assets/message_pack.h"

namespace engine {
namespace {

constexpr std::string_view kFormatName = "shelter bundle 1";
constexpr std::size_t kDigitsPerWord = 8;

// Announces a list of three but writes just its first member; the version and the entries go
// behind it.
std::string FileStart() {
    MessageWriter out;
    out.List(3);
    out.Text(kFormatName);
    return out.Take();
}

std::string FileHead(const Hash128& version) {
    MessageWriter out;
    out.Text(version.ToString());
    return FileStart() + out.Take();
}

}  // namespace

Hash128 Hash128::Of(std::string_view bytes) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    Hash128 hash;
    MD5Final(reinterpret_cast<std::uint8_t*>(hash.words.data()), &context);
    return hash;
}

Hash128 Hash128::Parse(std::string_view text) {
    Hash128 hash;
    if (text.size() != kDigitsPerWord * hash.words.size()) return {};
    for (std::uint32_t& word : hash.words) {
        const char* end = text.data() + kDigitsPerWord;
        // The conversion stops at the first character that is no hexadecimal digit, so an early
        // stop rejects the text.
        if (std::from_chars(text.data(), end, word, 16).ptr != end) return {};
        text.remove_prefix(kDigitsPerWord);
    }
    return hash;
}

std::string Hash128::ToString() const {
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", words[0], words[1], words[2], words[3]);
}

std::string EncodeBundle(std::vector<StoredAsset> assets) {
    // With distinct keys, the same assets give the same version in whatever order they come.
    std::ranges::sort(assets, {}, &StoredAsset::key);
    MessageWriter out;
    out.List(assets.size());
    for (const StoredAsset& asset : assets) {
        out.List(3);
        out.Text(asset.key);
        out.Bytes(asset.info);
        out.Bytes(asset.bytes);
    }
    const std::string entries = out.Take();
    return FileHead(Hash128::Of(entries)) + entries;
}

Hash128 BundleFileVersion(std::string_view file) {
    const std::string start = FileStart();
    if (!file.starts_with(start)) throw std::runtime_error("it is not a bundle of this version of the game");
    return Hash128::Parse(MessageReader(file.substr(start.size())).Text());
}

std::vector<StoredAsset> DecodeBundle(std::string_view file) {
    const Hash128 version = BundleFileVersion(file);
    // The head takes 55 bytes: 18 for the start and 37 for the version, whose 32 digits need the
    // long text form. If the stated version is shorter, that can lie past the end, where substr
    // would throw std::out_of_range.
    const std::string_view entries = file.substr(std::min(file.size(), FileHead(version).size()));
    if (Hash128::Of(entries) != version) throw std::runtime_error("it is damaged: its checksum is wrong");

    MessageReader in(entries);
    std::vector<StoredAsset> assets;
    for (auto left = in.List(); left > 0; --left) {
        in.List();
        // Braces evaluate left to right, which keeps the reads in the order of writing.
        assets.push_back({.key = in.Text(), .info = in.Bytes(), .bytes = in.Bytes()});
    }
    return assets;
}

}  // namespace engine
