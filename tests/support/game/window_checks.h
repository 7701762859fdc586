#pragma once

#include <functional>

#include "support/game/game_test.h"
#include "ui/ui_define.h"

/// Fails the test for each text on the screen that leaves its rectangle, and each part that a template lacks.
void ExpectSoundInterface();

/// Tells the test of every window how to open this one with real data, in a game that has just arrived at home. A
/// window that opens well without a record needs none. They stand at namespace scope in tests/ui/samples/.
struct WindowSample {
    using Opener = std::function<void(Game& game)>;

    WindowSample(eUIWnd eWnd, Opener open);
    /// Empty when the window has no sample.
    static Opener Find(eUIWnd eWnd);
};
