#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

/// Zip archives with UTF-8 entry names. Every failure throws.
struct CZipUtil {
    /// Packs those of the files that exist, without their folders. A blank password is none.
    static void Zip(const std::vector<std::filesystem::path>& files, const std::filesystem::path& ZipedFileName,
                    std::string_view Password = {});
    /// Unpacks an archive held in memory, skipping entries that would land outside the folder. It always overwrites.
    static void UnZip(std::string_view bytes, const std::filesystem::path& TargetDirectory,
                      std::string_view Password = {}, bool OverWrite = true);
};
