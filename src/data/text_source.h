#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The setting that names an authoring project. While it is set, tables and language files are read from loose
/// files in that folder in place of the packed assets.
inline constexpr std::string_view kAuthoringFolderSetting = "authoring.folder";
inline constexpr std::string_view kAuthoringTableFolder = "Assets/res/peizhi/csv";
inline constexpr std::string_view kAuthoringLanguageFolder = "Assets/res/peizhi/translate";

/// The text of a table by its file name; none when it is missing or cannot be read.
std::optional<std::string> LoadTableText(const std::string& szName);

/// The bytes of a language file; none when there is no such asset. A missing loose file throws.
std::optional<std::string> LoadLanguageText(const std::string& szName);
