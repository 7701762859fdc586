#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/base/log.h"
#include "engine/canvas/text/font.h"
#include "engine/platform/device.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"

namespace engine {
namespace {

// The box is drawn by the game itself rather than by the system's message box: that one is placed off the screen
// where no window manager runs, ignores SIGTERM while it waits, and is shown by a child process that outlives a killed
// game, leaving its window on the screen.

constexpr int kWrapWidth = 520;
constexpr int kMargin = 24;
constexpr int kLetterSize = 17;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 36;
/// How often the box looks for a stop signal while nothing else happens.
constexpr int kWaitMilliseconds = 100;
constexpr SDL_Color kParchment{242, 232, 208, 255};
constexpr SDL_Color kInk{61, 40, 23, 255};
constexpr SDL_Color kEmber{214, 108, 38, 255};
constexpr SDL_Color kButtonInk{255, 248, 236, 255};

struct Closer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
template <class T>
using Held = std::unique_ptr<T, Closer>;

/// TTF's start and end, counted by the library, so that the game's own typeface is left as it was.
struct TypefaceLibrary {
    TypefaceLibrary() : started(TTF_Init() == 0) {}
    ~TypefaceLibrary() {
        if (started) TTF_Quit();
    }
    bool started;
};

struct Picture {
    Held<SDL_Texture> texture;
    int width = 0;
    int height = 0;
};

Picture Render(SDL_Renderer* renderer, TTF_Font* font, const char* text, SDL_Color colour, int wrap) {
    const Held<SDL_Surface> surface(TTF_RenderUTF8_Blended_Wrapped(font, text, colour, wrap));
    if (!surface) return {};
    return {Held<SDL_Texture>(SDL_CreateTextureFromSurface(renderer, surface.get())), surface->w, surface->h};
}

void Fill(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color colour) {
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &area);
}

bool Inside(const SDL_Rect& area, int x, int y) {
    const SDL_Point point{x, y};
    return SDL_PointInRect(&point, &area);
}

/// Whether the event closes the box: its OK or close button, Return, Escape or Space.
bool Closes(const SDL_Event& event, Uint32 windowID, const SDL_Rect& button) {
    switch (event.type) {
        case SDL_QUIT: return true;
        case SDL_WINDOWEVENT: return event.window.windowID == windowID && event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN:
            return event.key.windowID == windowID &&
                   (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER ||
                    event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_SPACE);
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID == windowID && event.button.button == SDL_BUTTON_LEFT &&
                   Inside(button, event.button.x, event.button.y);
        default: return false;
    }
}

/// Whether the video driver draws on a display that a player sees: the offscreen and dummy ones draw nowhere, and a
/// box there would wait for ever.
bool DrawsOnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::string_view(driver) == "x11" || std::string_view(driver) == "wayland");
}

/// False when the box could not be made; it then shows nothing.
bool ShowOwnBox(const std::string& title, const std::string& message) {
    if (!DrawsOnADisplay()) return false;
    const TypefaceLibrary library;
    const Held<TTF_Font> font(library.started ? TTF_OpenFont(Font::kFile, kLetterSize) : nullptr);
    if (!font) return false;
    SDL_Window* game = Device::FindWindow();
    const int display = game ? std::max(0, SDL_GetWindowDisplayIndex(game)) : 0;
    // Measured before the window exists, to give it its size at once: a window manager places it by that size.
    const Held<SDL_Surface> measure(TTF_RenderUTF8_Blended_Wrapped(font.get(), message.c_str(), kInk, kWrapWidth));
    const int textHeight = measure ? measure->h : kLetterSize;
    const int width = kWrapWidth + 2 * kMargin;
    const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;
    const Held<SDL_Window> window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                                   SDL_WINDOWPOS_CENTERED_DISPLAY(display), width, height,
                                                   SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP));
    if (!window) return false;
    const Held<SDL_Renderer> renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return false;
    const Picture text = Render(renderer.get(), font.get(), message.c_str(), kInk, kWrapWidth);
    const Picture ok = Render(renderer.get(), font.get(), "OK", kButtonInk, kButtonWidth);
    const SDL_Rect button{(width - kButtonWidth) / 2, height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};
    const Uint32 windowID = SDL_GetWindowID(window.get());
    SDL_RaiseWindow(window.get());
    while (!StopSignalled()) {
        Fill(renderer.get(), {0, 0, width, height}, kParchment);
        const SDL_Rect textPlace{kMargin, kMargin, text.width, text.height};
        SDL_RenderCopy(renderer.get(), text.texture.get(), nullptr, &textPlace);
        Fill(renderer.get(), button, kEmber);
        const SDL_Rect okPlace{button.x + (button.w - ok.width) / 2, button.y + (button.h - ok.height) / 2, ok.width,
                               ok.height};
        SDL_RenderCopy(renderer.get(), ok.texture.get(), nullptr, &okPlace);
        SDL_RenderPresent(renderer.get());
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kWaitMilliseconds) && Closes(event, windowID, button)) break;
    }
    return true;
}

}  // namespace

void Window::ShowFailure(const std::string& title, const std::string& message) {
    // With no display to show it on, trying would only add noise to the reason already written; and a game that was
    // asked to stop does not wait for the player.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return;
    if (StopSignalled()) return;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    }
    const bool started = !SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) && !ShowOwnBox(title, message)) {
        LogDebug("The reason could not be shown in a box: {}", SDL_GetError());
    }
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
