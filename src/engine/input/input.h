#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/signal.h"

namespace engine {

/// Keys by their place on the keyboard. The letters and the digits are each consecutive.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Escape, Return, KeypadEnter, Tab, Backspace, Delete, Home, End,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl,
    Count,
};
// clang-format on

/// Each mouse button is a pointer of its own; touches count from 0.
inline constexpr int kLeftMouse = -1;
inline constexpr int kRightMouse = -2;
inline constexpr int kMiddleMouse = -3;

/// A key that repeats sends further downs.
struct KeyChange {
    Key key = Key::None;
    bool down = true;
};
/// Positions are in pixels from the bottom left. The mouse moves as kLeftMouse, whichever button is held.
struct PointerMove {
    int pointer = kLeftMouse;
    Vec2 position;
};
/// A pointer pressed (`down`) or let go at a place, in pixels from the bottom left.
struct PointerChange {
    int pointer = kLeftMouse;
    Vec2 position;
    bool down = true;
};
/// Positive is away from the player.
struct WheelTurn {
    float notches = 0;
};
/// Typed text, or what the input method has put together so far.
struct Typing {
    std::string text;
    bool composing = false;
};
/// Losing the focus lets go of every key and pointer.
struct FocusChange {
    bool focused = true;
};
using InputEvent = std::variant<KeyChange, PointerMove, PointerChange, WheelTurn, Typing, FocusChange>;

/// A finger that is down: its pointer number and where it is now, in pixels from the bottom left.
struct Touch {
    int pointer = 0;
    Vec2 position;
};

/// Keyboard, mouse and touches as they were at the start of this frame. It goes on while the game is paused.
struct Input {
    /// Queues an event for the next frame. The window and the tests both come in here.
    static void Post(InputEvent event);
    /// What this frame has brought, in order.
    static std::span<const InputEvent> Events();

    /// WentDown and WentUp hold for one frame; a quick tap gives both in the same one.
    static bool WentDown(Key key);
    static bool IsHeld(Key key);
    static bool WentUp(Key key);
    /// Hides this frame's press from whoever asks later.
    static void Swallow(Key key);

    /// "Horizontal" and "Vertical" (WASD and the arrows) in -1..1, and "Mouse ScrollWheel", 0.1 for each notch.
    static float RawAxis(std::string_view name);
    /// The same, with the keys easing in and out.
    static float Axis(std::string_view name);

    /// Where the mouse was last seen, in pixels from the bottom left.
    static Vec2 MousePosition();
    /// A mouse button (kLeftMouse...) or a finger's id; a pointer never seen is up.
    static bool PointerWentDown(int pointer = kLeftMouse);
    static bool IsPointerHeld(int pointer = kLeftMouse);
    static bool PointerWentUp(int pointer = kLeftMouse);
    /// The fingers that are down, the oldest first.
    static const std::vector<Touch>& Touches();

    /// True until the window is first told otherwise.
    static bool HasFocus();
    /// Raised with the new focus as the frame begins, once a loss has let go of every key and pointer. It lives as
    /// long as the game's input state: hold its registrations in a `Subscriptions`.
    static Signal<bool>& OnFocusChanged();

    /// Forgets the last frame's changes and takes in what was posted since. The engine does this at the start of each
    /// frame, before anything asks.
    static void BeginFrame();
};

}  // namespace engine
