/*
 * Gathers posted events and turns them into a picture of keys, pointers, wheel and focus that
 * holds until the next frame, save for what Swallow hides. Input::Post only queues;
 * InputState::BeginFrame drops the last frame's changes, applies the queue in order and then moves
 * the smoothed axes. The queries read that one global InputState, so a posted event shows only
 * after the next BeginFrame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/base/globals.h"
#include "engine/scene/registry.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr std::string_view kWheelAxis = "Mouse ScrollWheel";
constexpr float kAxisPerNotch = 0.1f;
/// A smoothed axis goes from rest to its end, or back, in an eighth of a second.
constexpr float kAxisChangePerSecond = 8;

struct KeyAxis {
    std::string_view name;
    Key less, otherLess, more, otherMore;
};
constexpr std::array kKeyAxes = {KeyAxis{"Horizontal", Key::A, Key::Left, Key::D, Key::Right},
                                 KeyAxis{"Vertical", Key::S, Key::Down, Key::W, Key::Up}};

// Only a real change of `held` sets a flag, so the further downs of a repeating key do not count
// as new presses. The flags add up over a frame: a down and an up together leave both set and
// `held` false.
struct Switch {
    bool held = false, wentDown = false, wentUp = false;

    void Set(bool down) {
        if (down != std::exchange(held, down)) (down ? wentDown : wentUp) = true;
    }
    void BeginFrame() { wentDown = wentUp = false; }
};

// Two keys for the same direction count once, and opposite directions cancel: D with Right gives
// 1, D with A gives 0.
float RawValue(const KeyAxis& axis) {
    const bool more = Input::IsHeld(axis.more) || Input::IsHeld(axis.otherMore);
    const bool less = Input::IsHeld(axis.less) || Input::IsHeld(axis.otherLess);
    return static_cast<float>(more - less);
}

struct InputState {
    void BeginFrame() {
        // Changes come only from events, so a frame that had none left nothing to forget.
        if (!events.empty()) ForgetChanges();
        // The queue is emptied before the loop, so an event posted by a focus handler waits for
        // the next frame and does not disturb the iteration.
        for (const InputEvent& event : std::exchange(queued, {})) Take(event);
        SmoothAxes();
    }

    void ForgetChanges() {
        events.clear();
        wheel = 0;
        for (Switch& key : keys) key.BeginFrame();
        for (auto& [id, pointer] : pointers) pointer.BeginFrame();
    }

    void Take(const InputEvent& event) {
        events.push_back(event);
        std::visit([this](const auto& happening) { Apply(happening); }, event);
    }

    void Apply(const KeyChange& change) { SwitchOf(change.key).Set(change.down); }
    void Apply(const WheelTurn& turn) { wheel += turn.notches * kAxisPerNotch; }
    // Typing changes no state; its text is read from Events().
    void Apply(const Typing&) {}

    void Apply(const PointerMove& move) {
        if (move.pointer < 0) mouse = move.position;
        for (Touch& touch : touches) {
            if (touch.pointer == move.pointer) touch.position = move.position;
        }
    }

    void Apply(const PointerChange& change) {
        pointers[change.pointer].Set(change.down);
        // Erasing first keeps one entry for each finger, even if a second down arrives without an
        // up; that finger then counts as the newest.
        std::erase_if(touches, [&](const Touch& touch) { return touch.pointer == change.pointer; });
        if (change.pointer < 0) {
            mouse = change.position;
        } else if (change.down) {
            touches.push_back({change.pointer, change.position});
        }
    }

    void Apply(const FocusChange& change) {
        // A repeated focus event stops here, so handlers hear of real changes only.
        if (change.focused == std::exchange(focused, change.focused)) return;
        if (!focused) {
            // Going through Set gives each held key its WentUp for this frame, as if the player
            // had let go.
            for (Switch& key : keys) key.Set(false);
            for (auto& [id, pointer] : pointers) pointer.Set(false);
            touches.clear();
        }
        Guarded(nullptr, [this] { onFocusChanged(focused); });
    }

    /// The opposite key turns the axis round at once.
    void SmoothAxes() {
        for (std::size_t i = 0; i < kKeyAxes.size(); ++i) {
            const float raw = RawValue(kKeyAxes[i]);
            // An opposite sign restarts from 0, while a raw value of 0 eases back. With a frame of
            // 1/60 s the step is about 0.13, so 0.5 with the other key held becomes about -0.13.
            const float from = smoothed[i] * raw < 0 ? 0 : smoothed[i];
            smoothed[i] = MoveTowards(from, raw, kAxisChangePerSecond * Time::UnscaledDelta());
        }
    }

    // Key::Count is past the end and makes at() throw std::out_of_range.
    Switch& SwitchOf(Key key) { return keys.at(static_cast<std::size_t>(key)); }

    std::vector<InputEvent> queued, events;
    std::array<Switch, static_cast<std::size_t>(Key::Count)> keys;
    std::map<int, Switch> pointers;
    std::vector<Touch> touches;
    std::array<float, kKeyAxes.size()> smoothed{};
    Vec2 mouse;
    float wheel = 0;
    bool focused = true;
    Signal<bool> onFocusChanged;
};

InputState& State() {
    return Global<InputState>();
}

// The wheel is not in the table, so callers must test for kWheelAxis first; an unknown name throws
// std::invalid_argument.
std::size_t KeyAxisIndex(std::string_view name) {
    const auto found = std::ranges::find(kKeyAxes, name, &KeyAxis::name);
    if (found == kKeyAxes.end()) throw std::invalid_argument("there is no input axis \"" + std::string(name) + "\"");
    return found - kKeyAxes.begin();
}

}  // namespace

void Input::Post(InputEvent event) {
    State().queued.push_back(std::move(event));
}

// The span looks into the live list, so it must not be kept past the next BeginFrame.
std::span<const InputEvent> Input::Events() {
    return State().events;
}

bool Input::WentDown(Key key) {
    return State().SwitchOf(key).wentDown;
}

bool Input::IsHeld(Key key) {
    return State().SwitchOf(key).held;
}

bool Input::WentUp(Key key) {
    return State().SwitchOf(key).wentUp;
}

// IsHeld, WentUp and Events() still show the key.
void Input::Swallow(Key key) {
    State().SwitchOf(key).wentDown = false;
}

float Input::RawAxis(std::string_view name) {
    return name == kWheelAxis ? State().wheel : RawValue(kKeyAxes[KeyAxisIndex(name)]);
}

float Input::Axis(std::string_view name) {
    return name == kWheelAxis ? State().wheel : State().smoothed[KeyAxisIndex(name)];
}

Vec2 Input::MousePosition() {
    return State().mouse;
}

// Asking for an unknown pointer adds an entry that is up.
bool Input::PointerWentDown(int pointer) {
    return State().pointers[pointer].wentDown;
}

bool Input::IsPointerHeld(int pointer) {
    return State().pointers[pointer].held;
}

bool Input::PointerWentUp(int pointer) {
    return State().pointers[pointer].wentUp;
}

const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

bool Input::HasFocus() {
    return State().focused;
}

Signal<bool>& Input::OnFocusChanged() {
    return State().onFocusChanged;
}

void Input::BeginFrame() {
    State().BeginFrame();
}

}  // namespace engine
