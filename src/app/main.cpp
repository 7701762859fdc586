/*
 * Reads the command line, settles the data and content folders, and runs the game from its launch
 * scene until the main loop ends. Trouble during startup travels as an exception out of the
 * helpers and through Play to main, which logs it, shows it in a box and picks the exit code. Once
 * the engine exists, a failure is read from its failure reason instead. The order in Play matters:
 * content is checked before the data folder is touched, and that folder is held before its log is
 * replaced.
 */
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "app/launch.h"
#include "app/register.h"
#include "data/language_mgr.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/log.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"

namespace {

namespace fs = std::filesystem;

// Also the name of the default data folder: with another value here, saves already made in the old
// folder would no longer be found.
constexpr const char* kProgramName = "shelter";
constexpr const char* kWindowTitle = "Shelter";
constexpr const char* kFailureTitle = "Shelter cannot go on";
constexpr const char* kLogFileName = "shelter.log";
/// The log of the game before, kept beside the new one.
constexpr const char* kPreviousLogFileName = "shelter.previous.log";
// Kept apart from EXIT_FAILURE, so that a script can tell a mistyped command from a game that
// failed.
constexpr int kBadUsage = 2;

// The keys are both the words that --language accepts and the lookup in Play. Because the parser
// checks against this same map, the lookup there cannot miss.
const std::map<std::string, LanguageEnum> kLanguages{
    {"cn", LanguageEnum::ChineseSimplified}, {"hk", LanguageEnum::ChineseTraditional}, {"en", LanguageEnum::English}};

// An empty string means that the option was not given: the folders then get their defaults, and
// the language is left as it is.
struct sOptions {
    std::string szDataFolder;
    std::string szContentFolder;
    std::string szLanguage;
    bool bDebugLog = false;
};

// An unset variable gives an empty path, the same as one set to nothing, since a path cannot be
// built from a null pointer.
fs::path EnvironmentPath(const char* szName) {
    const char* szValue = std::getenv(szName);
    return szValue ? szValue : "";
}

// A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and HOME is tried next. With only
// HOME=/home/player set, the result is /home/player/.local/share/shelter.
fs::path DefaultDataFolder() {
    if (const fs::path data = EnvironmentPath("XDG_DATA_HOME"); data.is_absolute()) return data / kProgramName;
    if (const fs::path home = EnvironmentPath("HOME"); !home.empty()) return home / ".local/share" / kProgramName;
    throw std::runtime_error("There is no home folder to keep saves in: give --data-dir");
}

/// Beside the program in a build tree, and under share/ when it is installed.
fs::path DefaultContentFolder() {
    // The link is resolved to the real program file, so neither the working folder nor a symbolic
    // link used to start the game changes where content is looked for.
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    return fs::exists(here / "content") ? here / "content" : (here / SHELTER_INSTALLED_CONTENT).lexically_normal();
}

// A default is worked out only when its option is empty, so a missing home folder is no error with
// --data-dir. Given paths are made absolute, so they keep their meaning if the working folder
// changes.
engine::Folders FoldersOf(const sOptions& options) {
    return {options.szDataFolder.empty() ? DefaultDataFolder() : fs::absolute(options.szDataFolder).lexically_normal(),
            options.szContentFolder.empty() ? DefaultContentFolder()
                                            : fs::absolute(options.szContentFolder).lexically_normal()};
}

/// Writes and removes a file, as every save does: a folder that is read-only or full is found before the game begins.
void TryWriting(const fs::path& folder) {
    const fs::path probe = folder / ".shelter-write-test";
    FILE* file = std::fopen(probe.c_str(), "wb");
    // Stops at the first step that fails, leaving errno from that step. The flush and fsync are
    // needed because fputs may only fill a buffer, and a full disk would show up later.
    const bool bWritten =
        file && std::fputs("shelter", file) >= 0 && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    // Copied at once, as closing and removing the file may overwrite errno.
    const int nError = errno;
    if (file) std::fclose(file);
    std::remove(probe.c_str());
    if (!bWritten) throw std::system_error(nError, std::generic_category());
}

/// Makes the folder ready and holds it for this game. A second game on it is refused before it touches the first's
/// log or saves.
void PrepareDataFolder(const fs::path& folder, bool bDebugLog, engine::FolderLock& lock) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The last test is there because is_directory can itself set the error; that more exact reason
    // is then kept.
    if (!error && !fs::is_directory(folder, error) && !error) error = std::make_error_code(std::errc::not_a_directory);
    if (!error) {
        try {
            TryWriting(folder);
        } catch (const std::system_error& failure) {
            // Turned back into a code, so that a failed probe and a failed folder creation share
            // the message below.
            error = failure.code();
        }
    }
    if (error) {
        throw std::runtime_error(
            fmt::format("The data folder {} cannot be written to: {}", folder.string(), error.message()));
    }
    if (!lock.TryHold(folder)) {
        throw std::runtime_error(fmt::format(
            "The game is already running with the data folder {}: close it first, or give another --data-dir",
            folder.string()));
    }
    // A missing log is nothing to keep; one that cannot be moved is written over, as before.
    std::error_code ignored;
    // The rename replaces an older previous log, so one earlier game's log is kept at most.
    fs::rename(folder / kLogFileName, folder / kPreviousLogFileName, ignored);
    if (!engine::OpenLogFile(folder / kLogFileName, bDebugLog ? engine::LogLevel::Debug : engine::LogLevel::Info)) {
        throw std::runtime_error(fmt::format("The data folder {} cannot be written to", folder.string()));
    }
}

void RequireContent(const fs::path& folder) {
    const engine::OpenedBundle index = engine::OpenBundle(folder / engine::kIndexBundleName);
    if (index.bundle) return;
    throw std::runtime_error(fmt::format("There is no game content in {}: {}", folder.string(), index.error));
}

double SecondsSince1970() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// False when the game failed and the player has been told why; a failure before it could begin is thrown.
bool Play(const sOptions& options) {
    engine::CatchStopSignals();
    const engine::Folders folders = FoldersOf(options);
    RequireContent(folders.content);
    // Declared before the engine and therefore destroyed after it: the lock object lasts until the
    // engine has been torn down.
    engine::FolderLock dataLock;
    PrepareDataFolder(folders.data, options.bDebugLog, dataLock);
    engine::LogDebug("{} {} starts on the content in {}", kProgramName, SHELTER_VERSION, folders.content.string());

    engine::Engine game(
        {.folders = folders, .seed = std::random_device()(), .calendar = SecondsSince1970(), .repeatable = false},
        RegisterGame);
    engine::Window::Open(kWindowTitle);
    // Done before the launch scene loads, so that the scene already starts in the chosen language.
    if (!options.szLanguage.empty()) CLanguageMgr::Instance().ChangeLanguage(kLanguages.at(options.szLanguage));
    // A scene that does not load skips the main loop and goes straight to the check of the failure
    // reason.
    if (engine::Scenes::Load(kLaunchScene)) {
        engine::LogInfo("The game is running");
        engine::RunMainLoop(game);
        engine::LogInfo("The game is ending");
    }
    if (engine::Engine::FailureReason().empty()) return true;
    engine::Window::ShowFailure(kFailureTitle, engine::Engine::FailureReason());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    engine::KeepStandardStreamsOpen();
    sOptions options;
    CLI::App commandLine("A 2D survival and base-building game.", kProgramName);
    commandLine.set_version_flag("--version", fmt::format("{} {}", kProgramName, SHELTER_VERSION));
    commandLine.add_option("--data-dir", options.szDataFolder,
                           "Where saves, settings and the log are kept (default: ~/.local/share/shelter)");
    commandLine.add_option("--content-dir", options.szContentFolder,
                           "The packed content (default: that which came with the program)");
    commandLine.add_option("--language", options.szLanguage, "Simplified Chinese, traditional Chinese or English")
        ->check(CLI::IsMember(kLanguages));
    commandLine.add_flag("--debug-log", options.bDebugLog,
                         "Also log what only a developer needs, such as each change of a character's state");

    try {
        // Asking for help or the version also leaves parse by an exception. CLI::Success derives
        // from CLI::ParseError, which is itself a std::exception, so the handlers must stay in
        // this order; otherwise --help would end with the code for bad usage.
        commandLine.parse(argc, argv);
        // False means that the player has already seen the reason, so only the exit code is left
        // to set.
        return Play(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const CLI::Success& helpOrVersion) {
        return commandLine.exit(helpOrVersion);
    } catch (const CLI::ParseError& mistake) {
        fmt::print(stderr, "{}: {} (see --help)\n", kProgramName, mistake.what());
        return kBadUsage;
    } catch (const std::exception& failure) {
        // Started from a desktop, the player sees no log: the reason is also shown in a box.
        engine::LogError("{}", failure.what());
        engine::Window::ShowFailure(kFailureTitle, failure.what());
        return EXIT_FAILURE;
    }
}
