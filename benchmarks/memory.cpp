#include <fmt/format.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "combat/entity.h"
#include "core/game_system.h"
#include "figure.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using Clock = std::chrono::steady_clock;
using Readings = std::map<std::string, double>;

constexpr int kHome = 101;
/// The places that a change of scene goes to, turn about with home, so that each kind of scene is built and torn down.
constexpr int kAwayScenes[] = {150, 160, 170, 151};
constexpr int kEarlyChanges = 20;
constexpr int kLateChanges = 200;
constexpr int kBagItems = 500;
/// Weapons and tools: each unit is an item of its own, and so a slot of its own in the bag.
constexpr int kSingleItems[] = {1001, 1004, 1101, 3001, 3002};

/// A line of /proc/self/status, in megabytes.
double StatusMegabytes(std::string_view szKey) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(szKey) && line.size() > szKey.size() && line[szKey.size()] == ':') {
            std::istringstream fields(line.substr(szKey.size() + 1));
            double kilobytes = 0;
            fields >> kilobytes;
            return kilobytes / 1024;
        }
    }
    throw std::runtime_error(fmt::format("/proc/self/status has no {}", szKey));
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// What the program needs before any content: a window, drawn into.
Readings EmptyWindow() {
    std::optional<engine::Engine> running;
    running.emplace();
    Player player{running};
    for (int frame = 0; frame < 60; ++frame) {
        player.Step();
        player.Look();
    }
    return {{"peak", StatusMegabytes("VmHWM")}};
}

/// The game started as a player starts it, ten seconds at home, and then a full bag opened.
Readings Home() {
    const auto start = Clock::now();
    Game game;
    game.ArriveHome();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    game.Look();
    Readings readings{{"first_frame_ms", MillisecondsSince(start)}};
    for (int frame = 0; frame < 600; ++frame) {
        game.Step();
        if (frame % 10 == 0) game.Look();
    }
    readings["peak"] = StatusMegabytes("VmHWM");

    const int nOwner = CGameSceneMgr::GetCurrentCharacterEntity()->nCustomID;
    constexpr int nKinds = std::size(kSingleItems);
    for (int i = 0; i < nKinds; ++i) {
        const int nUnits = kBagItems / nKinds + (i < kBagItems % nKinds ? 1 : 0);
        Systems().containerSystem->AddMaterialToContainer(nOwner, eContainerTypeEnum::Bag, kSingleItems[i], nUnits,
                                                          false);
    }
    game.Step(2);
    const auto opening = Clock::now();
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
    game.Look();
    readings["bag_ms"] = MillisecondsSince(opening);
    return readings;
}

/// Resident megabytes after as many changes of scene, once the allocator has given back what it can.
double ResidentAfterChanges(Game& game, int& nChanges, int nUntil, std::vector<double>& changeMs) {
    for (; nChanges < nUntil; ++nChanges) {
        const int nTo = nChanges % 2 == 0 ? kAwayScenes[(nChanges / 2) % std::size(kAwayScenes)] : kHome;
        const auto start = Clock::now();
        TravelTo(game, nTo);
        game.Look();
        changeMs.push_back(MillisecondsSince(start));
        game.Step(30);
    }
    malloc_trim(0);
    return StatusMegabytes("VmRSS");
}

Readings SceneChanges() {
    Game game;
    game.ArriveHome();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    int nChanges = 0;
    std::vector<double> changeMs;
    const double fEarly = ResidentAfterChanges(game, nChanges, kEarlyChanges, changeMs);
    const double fLate = ResidentAfterChanges(game, nChanges, kLateChanges, changeMs);
    std::ranges::sort(changeMs);
    return {{"growth", fLate / fEarly}, {"change_ms", changeMs[changeMs.size() / 2]}};
}

const std::map<std::string, Readings (*)()> kProbes = {
    {"window", EmptyWindow},
    {"home", Home},
    {"scenes", SceneChanges},
};

/// Runs a probe in a process of its own, so that its peak is its own, and reads what it printed.
Readings RunProbe(const std::string& szProbe) {
    static std::map<std::string, Readings> done;
    if (const auto found = done.find(szProbe); found != done.end()) return found->second;

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the probe");
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("the probe cannot be started");
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const char* args[] = {"shelter_bench", kProbeFlag, szProbe.c_str(), nullptr};
        execv("/proc/self/exe", const_cast<char* const*>(args));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("the {} probe failed", szProbe));

    Readings readings;
    std::istringstream lines(output);
    std::string key;
    double value = 0;
    while (lines >> key >> value) readings[key] = value;
    return done[szProbe] = readings;
}

double Reading(const std::string& szProbe, const std::string& szKey) {
    const Readings readings = RunProbe(szProbe);
    const auto found = readings.find(szKey);
    if (found == readings.end()) throw std::runtime_error(fmt::format("the {} probe gave no {}", szProbe, szKey));
    return found->second;
}

double HomeMegabytes() {
    return Reading("home", "peak") - Reading("window", "peak");
}

}  // namespace

int RunMemoryProbe(const std::string& szProbe) {
    const auto found = kProbes.find(szProbe);
    if (found == kProbes.end()) return EXIT_FAILURE;
    for (const auto& [key, value] : found->second()) fmt::print("{} {}\n", key, value);
    return EXIT_SUCCESS;
}

std::vector<Figure> MemoryFigures() {
    return {
        {"memory_mb", 100, HomeMegabytes},
        {"memory_growth", 1.05, [] { return Reading("scenes", "growth"); }},
        {"first_frame_ms", kNoLimit, [] { return Reading("home", "first_frame_ms"); }},
        {"scene_change_ms", kNoLimit, [] { return Reading("scenes", "change_ms"); }},
        {"bag_500_ms", kNoLimit, [] { return Reading("home", "bag_ms"); }},
    };
}
