#pragma once

#include <fmt/core.h>

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Writes one line. Standard error gets Info and above, the log file what it was opened for. Safe on any thread.
void Log(LogLevel level, std::string_view line);
/// Also writes the lines of that level and above to this file from now on, in place of what it held; false when it
/// cannot be opened.
bool OpenLogFile(const std::filesystem::path& file, LogLevel lowest = LogLevel::Info);
/// Sends the lines here in place of standard error, until an empty function is given.
void RedirectLog(std::function<void(LogLevel, std::string_view)> receiver);

template <class... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
