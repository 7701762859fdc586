#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A 128-bit digest; a bundle's version is the digest of its entries.
struct Hash128 {
    std::array<std::uint32_t, 4> words{};

    /// The MD5 digest of the bytes.
    static Hash128 Of(std::string_view bytes);
    /// Reads the 32 hexadecimal digits of ToString; anything else gives zero.
    static Hash128 Parse(std::string_view text);
    std::string ToString() const;
    bool operator==(const Hash128&) const = default;
};

/// An asset as it lies in a bundle file. It owns none of its bytes.
struct StoredAsset {
    std::string_view key;
    std::string_view info;  ///< An encoded Value, or empty.
    std::string_view bytes;
};

/// The MessagePack list [format name, version, [[key, info, bytes], ...]], with the entries in the order of their keys.
std::string EncodeBundle(std::vector<StoredAsset> assets);
/// The entries of a bundle file, as views into it. A damaged file throws a std::runtime_error with the reason.
std::vector<StoredAsset> DecodeBundle(std::string_view file);
/// The version that a bundle file states. It throws when the file does not begin as a bundle does.
Hash128 BundleFileVersion(std::string_view file);

}  // namespace engine
