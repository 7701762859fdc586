#pragma once

#include "engine/input/input.h"

namespace engine {

class Node;

/// What a listener hears of a pointer: which one, where it is, and where it went down.
struct PointerEvent {
    int pointer = kLeftMouse;
    /// In pixels from the bottom left.
    Vec2 position;
    /// Where the press that this event belongs to began; zero for a hover while no press is under way.
    Vec2 pressPosition;

    /// The left mouse button or a finger.
    bool IsPrimary() const { return pointer >= kLeftMouse; }
};

// Components implement these to hear from the pointer, and hear nothing while they are disabled or hidden. An event
// starts at the front graphic that catches the pointer and goes to the nearest node, from there upwards, that listens.

/// Hears also when the pointer is over something below its node.
class HoverListener {
public:
    /// Once as the pointer comes over the node or below it, and once as it leaves; also on a loss of the window's
    /// focus.
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent& event) = 0;

protected:
    ~HoverListener() = default;
};

/// Hears a press that begins on its node or below it, its release and, where the pointer stays, the click.
class PressListener {
public:
    /// As the press begins.
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    /// Wherever the pointer is by then. It comes early, and without a click, when another node takes over for a drag.
    virtual void OnPointerUp(const PointerEvent& event) = 0;
    /// After the up, if the pointer is still over the node.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}

protected:
    ~PressListener() = default;
};

/// A drag stays with the node on which it began.
class DragListener {
public:
    /// The start at the press's first move (once it has wandered a few pixels, when a node above the pressed one takes
    /// it over), a drag at that move and each later one, and the end at the release.
    virtual void OnDragStart(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnDragEnd(const PointerEvent& /*event*/) {}
    /// False leaves the drag to the nodes above.
    virtual bool TakesDrags() const { return true; }

protected:
    ~DragListener() = default;
};

/// Hears the mouse wheel turned over its node or below it.
class WheelListener {
public:
    /// False leaves the turn to the nodes above.
    virtual bool OnWheel(float notches) = 0;

protected:
    ~WheelListener() = default;
};

/// Gets the keyboard while it has the focus, which a press anywhere else takes away.
class KeyboardListener {
public:
    /// Each key as it goes down, and the text that it types, in the order they came.
    virtual void OnKey(Key key) = 0;
    virtual void OnTyping(const Typing& typing) = 0;
    /// When another listener, or none, takes the focus; not when it is given the focus it has.
    virtual void OnFocusLost() = 0;

protected:
    ~KeyboardListener() = default;
};

/// The queries on what the pointer is over, and the keyboard's focus.
struct Pointer {
    /// The node of the front graphic that catches the pointer at this point of the screen, or null.
    static Node* NodeAt(Vec2 position);
    /// The node that a press there would go to, or null.
    static Node* PressTargetAt(Vec2 position);
    /// Whether the mouse, or that finger, is over anything that catches it.
    static bool IsOverCanvas(int pointer = kLeftMouse);

    /// The listener must be a component. Null takes the focus away.
    static void SetKeyboardFocus(KeyboardListener* listener);
    /// Null when none has it, or the one that had it is gone.
    static KeyboardListener* KeyboardFocus();

    /// For the frame step: hands out this frame's input.
    static void Dispatch();
};

}  // namespace engine
