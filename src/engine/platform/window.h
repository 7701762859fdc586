#pragma once

#include <string>

namespace engine {

/// The game's one window. It closes when the engine ends.
struct Window {
    /// Opens it as the player last left it. Without a display it throws, with the reason.
    static void Open(const std::string& title);
    /// Open, and not minimised.
    static bool IsVisible();
    /// Hands what the player has done since the last call to the input, and asks the engine to quit when the window
    /// has been closed.
    static void PumpEvents();
};

}  // namespace engine
