#include <CLI/CLI.hpp>
#include <random>

#include "app/launch.h"
#include "app/register.h"
#include "data/language_mgr.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/log.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramName = "shelter";
constexpr const char* kWindowTitle = "Shelter";
constexpr const char* kLogFileName = "shelter.log";
/// The log of the game before, kept beside the new one.
constexpr const char* kPreviousLogFileName = "shelter.previous.log";
constexpr int kBadUsage = 2;

const std::map<std::string, LanguageEnum> kLanguages{
    {"cn", LanguageEnum::ChineseSimplified}, {"hk", LanguageEnum::ChineseTraditional}, {"en", LanguageEnum::English}};

struct sOptions {
    std::string szDataFolder;
    std::string szContentFolder;
    std::string szLanguage;
    bool bDebugLog = false;
};

fs::path EnvironmentPath(const char* szName) {
    const char* szValue = std::getenv(szName);
    return szValue ? szValue : "";
}

fs::path DefaultDataFolder() {
    if (const fs::path data = EnvironmentPath("XDG_DATA_HOME"); data.is_absolute()) return data / kProgramName;
    if (const fs::path home = EnvironmentPath("HOME"); !home.empty()) return home / ".local/share" / kProgramName;
    throw std::runtime_error("There is no home folder to keep saves in: give --data-dir");
}

/// Beside the program in a build tree, and under share/ when it is installed.
fs::path DefaultContentFolder() {
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    return fs::exists(here / "content") ? here / "content" : (here / SHELTER_INSTALLED_CONTENT).lexically_normal();
}

engine::Folders FoldersOf(const sOptions& options) {
    return {options.szDataFolder.empty() ? DefaultDataFolder() : fs::absolute(options.szDataFolder),
            options.szContentFolder.empty() ? DefaultContentFolder() : fs::absolute(options.szContentFolder)};
}

void PrepareDataFolder(const fs::path& folder, bool bDebugLog) {
    std::error_code error;
    fs::create_directories(folder, error);
    // A missing log is nothing to keep; one that cannot be moved is written over, as before.
    std::error_code ignored;
    fs::rename(folder / kLogFileName, folder / kPreviousLogFileName, ignored);
    if (error || !engine::OpenLogFile(folder / kLogFileName,
                                      bDebugLog ? engine::LogLevel::Debug : engine::LogLevel::Info)) {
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

/// False when a failure has been logged; one that has not is thrown.
bool Play(const sOptions& options) {
    engine::CatchStopSignals();
    const engine::Folders folders = FoldersOf(options);
    RequireContent(folders.content);
    PrepareDataFolder(folders.data, options.bDebugLog);
    engine::LogDebug("{} {} starts on the content in {}", kProgramName, SHELTER_VERSION, folders.content.string());

    engine::Engine game(
        {.folders = folders, .seed = std::random_device()(), .calendar = SecondsSince1970(), .repeatable = false},
        RegisterGame);
    engine::Window::Open(kWindowTitle);
    if (!options.szLanguage.empty()) CLanguageMgr::Instance().ChangeLanguage(kLanguages.at(options.szLanguage));
    if (!engine::Scenes::Load(kLaunchScene)) return false;
    engine::LogInfo("The game is running");
    engine::RunMainLoop(game);
    engine::LogInfo("The game is ending");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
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
        commandLine.parse(argc, argv);
        return Play(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const CLI::Success& helpOrVersion) {
        return commandLine.exit(helpOrVersion);
    } catch (const CLI::ParseError& mistake) {
        fmt::print(stderr, "{}: {} (see --help)\n", kProgramName, mistake.what());
        return kBadUsage;
    } catch (const std::exception& failure) {
        engine::LogError("{}", failure.what());
        return EXIT_FAILURE;
    }
}
