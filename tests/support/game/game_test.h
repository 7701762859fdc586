#pragma once

#include <gmock/gmock.h>

#include <chrono>

#include "support/engine_test.h"
#include "support/player.h"

using namespace std::chrono_literals;

/// The real game on the packed content, with a fixed seed and a data folder of its own. It starts in an empty scene
/// with every class registered, and loads only what a test touches.
class Game : public Player {
public:
    explicit Game(std::uint64_t seed = 1);
    /// Keeps its saves and settings in that folder under its own, as a player who gives the game a data folder does.
    Game(std::uint64_t seed, const std::filesystem::path& dataBelow);

    /// Loads the scene that the program starts with.
    void Launch();
    /// Launches as a player who has chosen the difficulty before, and steps until the loading screen has gone.
    void ArriveHome();
    /// Ends the game as closing its window does.
    void Quit();
    /// Quits, and starts again in an empty scene on the same data folder.
    void Restart(std::uint64_t seed = 1);

    /// Steps the frames in which the game's clock, if it runs, moves on by this much.
    void PassGameTime(std::chrono::seconds gameTime);

    const TempFolder& DataFolder() const { return dataFolder_; }

private:
    TempFolder dataFolder_;
    std::filesystem::path dataPath_ = dataFolder_.Path();
    std::optional<engine::Engine> engine_;
};

/// `Spawn` and `ProvideYaml` add to the running game what only a test needs.
class GameTest : public testing::Test {
protected:
    Game game;
};
