#pragma once

#include <string>
#include <string_view>

/// The file scrambler: a marker, then the bytes combined with a repeating key. It hides a file; it does not protect it.
struct CEncryptHelper {
    static constexpr std::string_view ENCRYPT_HEAD = "%$@3^";

    /// The keys of the save and of the resource lists. They come from the settings, so ask on the main thread.
    static std::string ENCRYPT_HEAD_DB();
    static std::string ENCRYPT_HEAD_ASSETBUNDLE();

    /// Whether the bytes begin with the marker.
    static bool IsEncrypt(std::string_view byStream);
    /// Bytes that are in the wanted form already come back as they are. Otherwise an empty key throws.
    static std::string Encrypt(std::string_view byStream, std::string_view EncryptKey);
    static std::string Decode(std::string_view byStream, std::string_view EncryptKey);
};
