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

    /// Tells the player in a box of its own why the game cannot go on, and waits for it to be closed. It needs no open
    /// window, and does nothing without a display.
    static void ShowFailure(const std::string& title, const std::string& message);
};

/// Points each of standard input, output and error that is closed at /dev/null, before anything else takes its
/// number: a file or socket that did would receive the log, or be read as input.
void KeepStandardStreamsOpen();

}  // namespace engine
