#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Where the game finds and keeps things. The engine sets both when it starts.
struct Folders {
    std::filesystem::path data;     ///< Saves, preferences, settings and the log.
    std::filesystem::path content;  ///< The packed bundles.
};

const std::filesystem::path& DataFolder();
const std::filesystem::path& ContentFolder();

/// The whole file, or none when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);
/// Writes, syncs and renames, so that a stop at any moment leaves the old file or the new one.
[[nodiscard]] bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
