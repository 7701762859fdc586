#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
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
    Game game;
    game.ArriveHome();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    game.Look();
    Readings readings;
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
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
    game.Look();
    return readings;
}

/// Resident megabytes after as many changes of scene, once the allocator has given back what it can.
double ResidentAfterChanges(Game& game, int& nChanges, int nUntil) {
    for (; nChanges < nUntil; ++nChanges) {
        const int nTo = nChanges % 2 == 0 ? kAwayScenes[(nChanges / 2) % std::size(kAwayScenes)] : kHome;
        TravelTo(game, nTo);
        game.Look();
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
    const double fEarly = ResidentAfterChanges(game, nChanges, kEarlyChanges);
    const double fLate = ResidentAfterChanges(game, nChanges, kLateChanges);
    return {{"growth", fLate / fEarly}};
}

double HomeMegabytes() {
    return ProbeReading("home", "peak") - ProbeReading("window", "peak");
}

}  // namespace

std::vector<Probe> MemoryProbes() {
    return {{"window", EmptyWindow}, {"home", Home}, {"scenes", SceneChanges}};
}

std::vector<Figure> MemoryFigures() {
    return {
        {"memory_mb", 100, HomeMegabytes},
        {"memory_growth", 1.05, [] { return ProbeReading("scenes", "growth"); }},
    };
}
