/*
 * Sends a line to the log file, if one is open, and then to either the receiver or standard error.
 * One mutex guards all three, which is why the single-threaded sinks are enough.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>
#include <optional>

namespace engine {
namespace {

constexpr const char* kPattern = "%T.%e %l: %v";

struct Outputs {
    Outputs() { console.set_pattern(kPattern); }

    std::mutex mutex;
    spdlog::logger console{"console", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    std::optional<spdlog::logger> file;
    std::function<void(LogLevel, std::string_view)> receiver;
};

Outputs& TheOutputs() {
    static Outputs outputs;
    return outputs;
}

spdlog::level::level_enum ToBackend(LogLevel level) {
    // Indexed by the value of LogLevel, so the order must match that enum.
    constexpr std::array kLevels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return kLevels[static_cast<std::size_t>(level)];
}

}  // namespace

void Log(LogLevel level, std::string_view line) {
    Outputs& outputs = TheOutputs();
    const std::lock_guard lock(outputs.mutex);
    if (outputs.file) outputs.file->log(ToBackend(level), line);
    // Called with the mutex held, so a receiver must not log or call RedirectLog itself. It gets
    // lines of every level.
    if (outputs.receiver) return outputs.receiver(level, line);
    outputs.console.log(ToBackend(level), line);
}

bool OpenLogFile(const std::filesystem::path& file, LogLevel lowest) {
    Outputs& outputs = TheOutputs();
    const std::lock_guard lock(outputs.mutex);
    try {
        // The sink is made before `emplace` touches the optional, so a file that cannot be opened
        // leaves the earlier log in use.
        outputs.file.emplace("file", std::make_shared<spdlog::sinks::basic_file_sink_st>(file.string(), true));
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
    outputs.file->set_pattern(kPattern);
    outputs.file->set_level(ToBackend(lowest));
    // Debug is the lowest level, so each written line is flushed at once and is not lost in a
    // buffer if the process dies.
    outputs.file->flush_on(spdlog::level::debug);
    return true;
}

void RedirectLog(std::function<void(LogLevel, std::string_view)> receiver) {
    Outputs& outputs = TheOutputs();
    const std::lock_guard lock(outputs.mutex);
    outputs.receiver = std::move(receiver);
}

}  // namespace engine
