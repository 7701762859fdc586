/*
 * Keeps the player's choice of resolution and full screen, and brings the SDL window into line
 * with it. The choice is shared state: Apply stores it first and then changes the window if there
 * is one, so that without a window the questions about size and mode are answered from it. Opening
 * the window reads the choice from the preferences, and setting a resolution writes it back there.
 * The file also fills closed standard streams.
 */
#include "engine/platform/screen.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/preferences.h"
#include "engine/platform/device.h"
#include "engine/platform/window.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr std::string_view kWidthKey = "Screen.Width";
constexpr std::string_view kHeightKey = "Screen.Height";
constexpr std::string_view kFullScreenKey = "Screen.FullScreen";

constexpr DisplayMode kSmallestWindow{640, 360};
constexpr DisplayMode kFirstWindow{1280, 720};
// Listed from the smallest up, as Modes promises. The last one, 1920 by 1080, is also the default
// choice and the imagined display's own mode.
constexpr DisplayMode kImaginedModes[] = {{1024, 768, 60}, {1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};

struct ScreenChoice {
    DisplayMode resolution = std::end(kImaginedModes)[-1];
    bool fullScreen = false;
};

/// A display that keeps its refresh rate to itself counts as keeping the game's pace.
DisplayMode FromNative(const SDL_DisplayMode& mode) {
    return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : kFramesPerSecond};
}

// SDL answers with a negative number on failure, which becomes display 0, the first one.
int DisplayOf(SDL_Window* window) {
    return std::max(0, SDL_GetWindowDisplayIndex(window));
}

/// The display changes its mode only for a resolution that it offers and is not in.
void ShowFullScreen(SDL_Window* window, DisplayMode resolution) {
    SDL_DisplayMode desktop{}, offered{};
    // The refresh rate stays 0, which leaves it to SDL.
    const SDL_DisplayMode wanted{.w = resolution.width, .h = resolution.height};
    SDL_GetDesktopDisplayMode(DisplayOf(window), &desktop);
    // SDL may answer with a larger mode than the one asked for, so the size is compared again. If
    // 1500 by 900 is wanted and the closest is 1600 by 900, the mode stays as it is and the window
    // covers the desktop instead.
    const bool changesMode = (wanted.w != desktop.w || wanted.h != desktop.h) &&
                             SDL_GetClosestDisplayMode(DisplayOf(window), &wanted, &offered) && offered.w == wanted.w &&
                             offered.h == wanted.h;
    if (changesMode) SDL_SetWindowDisplayMode(window, &offered);
    if (SDL_SetWindowFullscreen(window, changesMode ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        LogWarning("Full screen is not available: {}", SDL_GetError());
    }
}

void ShowWindowed(SDL_Window* window, DisplayMode resolution) {
    // Starts as the wanted size, so that nothing is cut down if the usable bounds cannot be read.
    // With usable bounds of 1920 by 1040, a choice of 1920 by 1080 gives a window of 1920 by 1040.
    SDL_Rect room{0, 0, resolution.width, resolution.height};
    // Asked before full screen ends, so that the window is centred on the display that it filled.
    const int display = DisplayOf(window);
    SDL_SetWindowFullscreen(window, 0);
    SDL_GetDisplayUsableBounds(display, &room);
    SDL_SetWindowSize(window, std::min(resolution.width, room.w), std::min(resolution.height, room.h));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void Apply(const ScreenChoice& choice) {
    Global<ScreenChoice>() = choice;
    if (SDL_Window* window = Device::FindWindow()) {
        (choice.fullScreen ? ShowFullScreen : ShowWindowed)(window, choice.resolution);
    }
}

}  // namespace

void Window::Open(const std::string& title) {
    const Preferences& preferences = Preferences::Shared();
    // A saved size below the smallest window is raised, each side by itself: 500 by 400 becomes
    // 640 by 400.
    const DisplayMode resolution{std::max(kSmallestWindow.width, preferences.GetInt(kWidthKey, kFirstWindow.width)),
                                 std::max(kSmallestWindow.height, preferences.GetInt(kHeightKey, kFirstWindow.height))};
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // Touches do not come a second time as mouse events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Device::OpenWindow(title, kFirstWindow.width, kFirstWindow.height);
    SDL_SetWindowMinimumSize(Device::FindWindow(), kSmallestWindow.width, kSmallestWindow.height);
    SDL_StopTextInput();
    // The window opens at the first size and only here takes on the saved one, since Apply needs
    // it to exist.
    Apply({resolution, preferences.GetInt(kFullScreenKey) != 0});
}

void KeepStandardStreamsOpen() {
    // Ascending order matters, because open gives out the lowest free number. With 0 and 2 closed,
    // the first open yields 0 and the second yields 2.
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is this one, since those below it are open by now.
        const int opened = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != stream && opened >= 0) close(opened);
    }
}

bool Window::IsVisible() {
    SDL_Window* window = Device::FindWindow();
    return window && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED);
}

// The chosen resolution stands in when there is no window. Neither side is ever below 1, so a
// caller may divide by them.
Vec2 Screen::Size() {
    DisplayMode size = Global<ScreenChoice>().resolution;
    if (SDL_Window* window = Device::FindWindow()) SDL_GetWindowSizeInPixels(window, &size.width, &size.height);
    return Vec2(std::max(size.width, 1), std::max(size.height, 1));
}

std::vector<DisplayMode> Screen::Modes() {
    SDL_Window* window = Device::FindWindow();
    if (!window) return {std::begin(kImaginedModes), std::end(kImaginedModes)};
    // The set sorts the modes and drops equal ones, such as two that differ only in details that
    // DisplayMode leaves out.
    std::set<DisplayMode> modes;
    for (int i = 0; i < SDL_GetNumDisplayModes(DisplayOf(window)); ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(DisplayOf(window), i, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            modes.insert(FromNative(mode));
        }
    }
    // Some drivers list only a mode of no size; the display still offers the one that it is in.
    if (modes.empty()) modes.insert(CurrentMode());
    return {modes.begin(), modes.end()};
}

DisplayMode Screen::CurrentMode() {
    SDL_DisplayMode mode;
    SDL_Window* window = Device::FindWindow();
    if (window && SDL_GetCurrentDisplayMode(DisplayOf(window), &mode) == 0) return FromNative(mode);
    // An imagined display in full screen has switched to the chosen resolution; in a window it
    // stays at 1920 by 1080.
    return IsFullScreen() ? Global<ScreenChoice>().resolution : std::end(kImaginedModes)[-1];
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    Apply({{width, height, kFramesPerSecond}, fullScreen});
    Preferences& preferences = Preferences::Shared();
    // The size is saved as asked for, even where ShowWindowed had to make the window smaller.
    preferences.SetInt(kWidthKey, width);
    preferences.SetInt(kHeightKey, height);
    preferences.SetInt(kFullScreenKey, fullScreen);
}

void Screen::SetFullScreen(bool fullScreen) {
    const DisplayMode resolution = Global<ScreenChoice>().resolution;
    // Compared with what the window really shows, so a switch that failed earlier is tried again.
    if (fullScreen != IsFullScreen()) SetResolution(resolution.width, resolution.height, fullScreen);
}

bool Screen::IsFullScreen() {
    SDL_Window* window = Device::FindWindow();
    // The desktop kind of full screen includes this flag too, so one test covers both.
    return window ? (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0 : Global<ScreenChoice>().fullScreen;
}

}  // namespace engine
