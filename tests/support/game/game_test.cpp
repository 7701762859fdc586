/*
 * Runs the game on an engine held in an optional, so that Quit can drop it and Restart can build
 * another over the same data folder. Both constructors start through Restart.
 */
#include "support/game/game_test.h"

#include "app/launch.h"
#include "app/register.h"
#include "core/clock_listeners.h"
#include "core/game_config.h"
#include "engine/base/preferences.h"
#include "ui/masks.h"
#include "ui/ui_mgr.h"

Game::Game(std::uint64_t seed) : Player(engine_) {
    Restart(seed);
}

Game::Game(std::uint64_t seed, const std::filesystem::path& dataBelow)
    : Player(engine_), dataPath_(dataFolder_.Path() / dataBelow) {
    std::filesystem::create_directories(dataPath_);
    Restart(seed);
}

void Game::Launch() {
    if (!engine::Scenes::Load(kLaunchScene)) throw std::runtime_error("the game cannot be launched");
    Step();
}

void Game::ArriveHome() {
    auto& preferences = engine::Preferences::Shared();
    if (!preferences.Has(DPlayerPrefs::GAME_DIFFICULTY)) preferences.SetInt(DPlayerPrefs::GAME_DIFFICULTY, 0);
    Launch();
    // The loading window must exist before its being hidden counts, or the wait could end before
    // it has opened.
    StepUntil([] { return FindWnd<CUI_Common_Loading>() && !IsWndVisible(eUIWnd::UI_Common_Loading); });
}

void Game::Quit() {
    engine_.reset();
}

void Game::Restart(std::uint64_t seed) {
    Quit();
    engine_.emplace(engine::EngineOptions{.folders = {dataPath_, PackedContent()}, .seed = seed}, RegisterGame);
}

void Game::PassGameTime(std::chrono::seconds gameTime) {
    // With 30 game seconds to a tick, 600 would take 20 times kFramesPerSecond frames; a part of a
    // frame is dropped.
    Step(static_cast<int>(gameTime.count() * engine::kFramesPerSecond / kGameSecondsPerTick));
}
