#include "support/game/game_test.h"

#include "app/launch.h"
#include "app/register.h"

namespace {

constexpr int kGameSecondsPerSecond = 30;

}  // namespace

Game::Game() : Player(engine_) {
    Restart();
}

void Game::Launch() {
    if (!engine::Scenes::Load(kLaunchScene)) throw std::runtime_error("the game cannot be launched");
    Step();
}

void Game::Quit() {
    engine_.reset();
}

void Game::Restart(std::uint64_t seed) {
    Quit();
    engine_.emplace(engine::EngineOptions{.folders = {dataFolder_.Path(), PackedContent()}, .seed = seed},
                    RegisterGame);
}

void Game::PassGameTime(std::chrono::seconds gameTime) {
    Step(static_cast<int>(gameTime.count() * engine::kFramesPerSecond / kGameSecondsPerSecond));
}
