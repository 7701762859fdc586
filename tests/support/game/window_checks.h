#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/language_mgr.h"
#include "support/game/game_test.h"
#include "ui/ui_define.h"

struct sMaterialConfig;

namespace engine {
class Node;
}

/// Fails the test for each text on the screen that leaves its rectangle, splits a word or has a letter that the font
/// lacks, naming the window, the label and the language; and for each part that a template lacks.
void ExpectSoundInterface();
/// The same for the texts below this node alone; gives how many texts it looked at.
int ExpectTextsFit(const engine::Node& within);

/// A screen size that a layout is checked on, named "1280x720" in a test's name. The interface is fitted to the screen
/// that the game starts on: a screen widened later, as a desktop's window may be, keeps the fit of 1920x1080, where the
/// game starts in a test, and is named "3440x1440_widened".
struct sScreen {
    int nWidth;
    int nHeight;
    bool bWidened = false;
    static std::string Name(const sScreen& screen);
};
/// Gives the screen that size, fitting the interface to it as on a machine whose screen has it from the start unless
/// the screen is widened.
void ShapeTheScreen(Game& game, const sScreen& screen);
/// Fails the test for each of these controls that leaves the screen, and for each two that overlap,
/// naming them.
void ExpectWholeAndApart(const std::vector<const engine::Node*>& listControl, sScreen screen);

/// Of these, the one that is widest when laid out on one line in the game's font.
std::string Widest(const std::vector<std::string>& listText);
/// Of these texts in the current language, the widest: what a window must hold where the game picks one of them.
std::string WidestText(std::initializer_list<int> listTextID);
/// The item of the widest name among those that go into the bag.
const sMaterialConfig& WidestItem();

/// Tells the test of every window how to open this one with real data, in a game that has just arrived at home. A
/// window that opens well without a record needs none. They stand at namespace scope in tests/ui/samples/.
struct WindowSample {
    using Opener = std::function<void(Game& game)>;

    WindowSample(eUIWnd eWnd, Opener open);
    /// Empty when the window has no sample.
    static Opener Find(eUIWnd eWnd);
    /// Opens the window by its sample, or with no record where it has none.
    static void Open(Game& game, eUIWnd eWnd);
};
