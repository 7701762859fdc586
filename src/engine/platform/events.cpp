/*
 * Empties SDL's event queue and turns what it finds into the engine's own input changes.
 * Window::PumpEvents hands each event to Handle, which picks a handler by type; the handlers
 * translate keys, buttons and positions and pass the result to Input::Post. A request to quit goes
 * to Engine::RequestClose instead. Nothing is kept here between events, and types that Handle does
 * not list are dropped.
 */
#include <SDL.h>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/scene/engine.h"

namespace engine {
namespace {

// Digit0 stands here because SDL numbers the 0 key after 9, outside the run from 1 that KeyAt
// counts along.
constexpr std::pair<SDL_Scancode, Key> kNamedKeys[] = {
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
};

Key KeyAt(SDL_Scancode place) {
    // Relies on Key listing its letters and the digits from 1 in unbroken order: SDL_SCANCODE_C is
    // two past A, so it gives Key::A plus 2.
    const auto after = [](Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); };
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return after(Key::A, place - SDL_SCANCODE_A);
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return after(Key::Digit1, place - SDL_SCANCODE_1);
    for (const auto& [named, key] : kNamedKeys) {
        if (named == place) return key;
    }
    return Key::None;
}

/// From fractions of the window, counted from the top left.
Vec2 ToScreen(float x, float y) {
    // The screen's y grows upwards: a point a quarter of the way down lands at three quarters of
    // the height.
    return Vec2(x, 1 - y) * Screen::Size();
}

/// On a dense display, one of the window's units is several pixels.
Vec2 MouseToScreen(int x, int y) {
    int width = 1, height = 1;
    SDL_GetWindowSize(Device::FindWindow(), &width, &height);
    // The half aims at the middle of the unit: in a window 800 wide, x runs from 0.5/800 to
    // 799.5/800.
    return ToScreen((x + 0.5f) / width, (y + 0.5f) / height);
}

void PostKey(const SDL_KeyboardEvent& event) {
    const Key key = KeyAt(event.keysym.scancode);
    if (key != Key::None) Input::Post(KeyChange{key, event.state == SDL_PRESSED});
}

void PostButton(const SDL_MouseButtonEvent& event) {
    // The side buttons number above the right one; without this they would count as the middle
    // button below.
    if (event.button > SDL_BUTTON_RIGHT) return;
    const int pointer = event.button == SDL_BUTTON_LEFT    ? kLeftMouse
                        : event.button == SDL_BUTTON_RIGHT ? kRightMouse
                                                           : kMiddleMouse;
    Input::Post(PointerChange{pointer, MouseToScreen(event.x, event.y), event.state == SDL_PRESSED});
}

void PostFinger(const SDL_TouchFingerEvent& event) {
    // A trackpad's fingers give places on the pad, not on the screen.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    // Finger ids have 64 bits; the mask keeps the low 31, so the pointer is never negative.
    const int pointer = static_cast<int>(event.fingerId & std::numeric_limits<int>::max());
    const Vec2 position = ToScreen(event.x, event.y);
    // Must come before the PointerChange, which would report a moving finger as lifted.
    if (event.type == SDL_FINGERMOTION) return Input::Post(PointerMove{pointer, position});
    Input::Post(PointerChange{pointer, position, event.type == SDL_FINGERDOWN});
}

void PostFocus(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::Post(FocusChange{true});
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Post(FocusChange{false});
}

void Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Engine::RequestClose();
        case SDL_WINDOWEVENT: return PostFocus(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return PostKey(event.key);
        case SDL_MOUSEMOTION:
            // Motion belongs to the left button's pointer, whichever button is held.
            return Input::Post(PointerMove{kLeftMouse, MouseToScreen(event.motion.x, event.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return PostButton(event.button);
        case SDL_MOUSEWHEEL: return Input::Post(WheelTurn{event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return PostFinger(event.tfinger);
        case SDL_TEXTINPUT: return Input::Post(Typing{event.text.text});
        case SDL_TEXTEDITING: return Input::Post(Typing{event.edit.text, true});
        // SDL leaves this event's text to the receiver to free, so it is released once posted.
        case SDL_TEXTEDITING_EXT: Input::Post(Typing{event.editExt.text, true}); return SDL_free(event.editExt.text);
    }
}

}  // namespace

void Window::PumpEvents() {
    // MouseToScreen needs the window's size.
    if (!Device::FindWindow()) return;
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

}  // namespace engine
