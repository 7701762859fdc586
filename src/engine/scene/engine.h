#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/files.h"
#include "engine/scene/time.h"

namespace engine {

class Registry;

/// What a game is started with: where its data lies, and what makes two runs of it the same.
struct EngineOptions {
    Folders folders;
    /// Seeds the one random source; the same seed and input give the same game.
    std::uint64_t seed = 1;
    /// The date at the start, in seconds since 1970.
    double calendar = 1'700'000'000;
    /// Real time is the sum of the frames, background work ends on a fixed frame, and no window or sound card is used.
    bool repeatable = true;
};

/// One running game. Its end destroys every node and resets all process-wide state, so that another can follow.
class Engine {
public:
    explicit Engine(EngineOptions options = {}, const std::function<void(Registry&)>& registerGame = nullptr);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// Runs one frame of this unscaled length.
    void Step(float seconds = kFrameSeconds);

    /// Whether the running game was started `repeatable` (see EngineOptions); true before any game starts.
    static bool IsRepeatable();
    /// Asks whoever steps the engine to stop after this frame.
    static void RequestQuit();
    static bool IsQuitRequested();
    /// The player closes the window: the game stops, unless the handler that it has set answers false, having asked
    /// the player first.
    static void RequestClose();
    /// The handler of closing the window; an empty one lets the window close at once.
    static void SetCloseHandler(std::function<bool()> handler);
    /// Logs the reason and asks to stop after this frame, because the game cannot go on: content that it needs is
    /// missing or damaged. Whoever steps the engine tells the player. The first reason is the one kept.
    static void Fail(std::string reason);
    /// Empty unless the game has failed.
    static const std::string& FailureReason();
    /// True from the quit notice on.
    static bool IsEnding();
};

}  // namespace engine
