#pragma once

#include <vector>

#include "engine/base/math.h"

namespace engine {

/// A size and refresh rate that the display offers, in pixels and frames a second; ordered by width, then height.
struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;

    auto operator<=>(const DisplayMode&) const = default;
};

/// What the game is drawn on. Without a window it is an imagined one of 1920 by 1080 that obeys at once.
struct Screen {
    /// In pixels. It changes between frames, when the player resizes the window.
    static Vec2 Size();

    /// What the display offers, the smallest first.
    static std::vector<DisplayMode> Modes();
    /// The mode that the display is in.
    static DisplayMode CurrentMode();

    /// These are kept for the next start.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetFullScreen(bool fullScreen);
    static bool IsFullScreen();
};

}  // namespace engine
