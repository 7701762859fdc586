#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

/// MD5 digests as 32 lowercase hexadecimal digits. Safe on any thread.
struct CMD5Util {
    static std::string MD5(std::string_view buffer);
    /// The digest of the texts joined with nothing between them.
    static std::string MD5(std::span<const std::string> listContent);
    /// The empty text when the file cannot be read.
    static std::string GetMD5FromFile(const std::filesystem::path& fileName);
};
