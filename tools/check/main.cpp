/*
 * Runs the asset, game and body checks on a packed content folder inside a started engine, and
 * prints each distinct fault once, in sorted order. Exit code 2 stands for wrong arguments, 1 for
 * faults.
 */
#include "app/register.h"
#include "check/asset_check.h"
#include "check/body_check.h"
#include "check/game_checks.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace {

/// An error line that the game logs along the way counts as a fault too.
std::set<std::string> FindFaults(const std::filesystem::path& content) {
    std::set<std::string> faults;
    engine::RedirectLog([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) faults.emplace(line);
        if (level == engine::LogLevel::Warning) fmt::print(stderr, "warning: {}\n", line);
    });
    try {
        const engine::Engine running({.folders = {.content = content}}, RegisterGame);
        check::AddIdKinds();
        for (const auto findFaults : {check::CheckAssets, check::CheckGame, check::CheckBodies}) {
            for (std::string& fault : findFaults()) faults.insert(std::move(fault));
        }
    } catch (const std::exception& error) {
        // An exception ends the run as one more fault, and the checks after it are skipped.
        faults.emplace(error.what());
    }
    // The log handler holds a reference to the local set, so it must go before the function
    // returns.
    engine::RedirectLog(nullptr);
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "Usage: shelter_check PACKED_CONTENT_FOLDER\n");
        return 2;
    }
    const std::set<std::string> faults = FindFaults(argv[1]);
    for (const std::string& fault : faults) fmt::print(stderr, "{}\n", fault);
    return faults.empty() ? 0 : 1;
}
