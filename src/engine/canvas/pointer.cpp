/*
 * Turns the frame's input events into calls on the listeners among the nodes' components. Run
 * takes the events in order and picks a Handle for each; a pointer event is matched with the node
 * under it, then with the hover and press kept for that pointer, to tell what has begun, moved or
 * ended. Listeners may disable or destroy nodes in the middle of this, so nodes and components are
 * held as Refs. Pointer's static functions share one Dispatcher, so the focus that a component
 * sets is the one that gets the keys.
 */
#include "engine/canvas/pointer.h"

#include <algorithm>
#include <map>

#include "engine/base/globals.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// How far, in pixels, a press may wander before a node further up takes it for a drag.
constexpr float kDragThreshold = 10;
/// Windows open and lists move under a resting mouse; looking every few frames is soon enough.
constexpr int kFramesBetweenHoverChecks = 6;

// Gives a list of Refs rather than a walk over the live components, so that a listener may add or
// remove components while the list is worked through.
template <class Listener>
std::vector<Ref<Component>> ListenersOn(const Node* node) {
    std::vector<Ref<Component>> listeners;
    if (!node) return listeners;
    for (Component* component : node->Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Listener*>(component)) listeners.push_back(component);
    }
    return listeners;
}

/// Calls each listener of the node that is still enabled when its turn comes.
template <class Listener, class Call>
void ForListeners(const Ref<Node>& node, Call call) {
    for (const Ref<Component>& component : ListenersOn<Listener>(node.Get())) {
        if (!component || !component->IsActiveAndEnabled()) continue;
        Guarded(component.Get(), [&] { call(dynamic_cast<Listener&>(*component)); });
    }
}

template <class Listener>
void Send(const Ref<Node>& node, void (Listener::*method)(const PointerEvent&), const PointerEvent& event) {
    ForListeners<Listener>(node, [&](Listener& listener) { (listener.*method)(event); });
}

// Climbs to the nearest node with an enabled PressListener. Null comes out as null, which Release
// relies on for a release without a click.
Node* PressTarget(Node* node) {
    while (node && ListenersOn<PressListener>(node).empty()) node = node->Parent();
    return node;
}

// Asks the listeners, not just whether there are some: a ScrollView whose content fits says no,
// and the climb goes on to a scroll view around it.
Node* DragTarget(Node* node) {
    for (; node; node = node->Parent()) {
        bool takes = false;
        ForListeners<DragListener>(node, [&](const DragListener& listener) { takes |= listener.TakesDrags(); });
        if (takes) break;
    }
    return node;
}

bool Catches(const ShownGraphic& shown, Vec2 position) {
    if (!shown.graphic->catchesPointer || !shown.look.catchesPointer) return false;
    if (shown.look.clip && !shown.look.clip->Contains(position)) return false;
    Node& node = shown.graphic->GetNode();
    const RectTransform& rect = node.GetRect();
    const Rect bounds = rect.WorldRect();
    // The bounds are the quick test and turn away an empty rectangle before ToLocal. The test in
    // the node's own space then decides for a turned one: a square of 100 turned by 45 degrees has
    // bounds about 141 wide, whose corners are not part of it.
    if (bounds.Size().x <= 0 || bounds.Size().y <= 0 || !bounds.Contains(position)) return false;
    return rect.LocalRect().Contains(Vec2(node.ToLocal(ToVec3(position))));
}

class Dispatcher {
public:
    void Run() {
        for (const InputEvent& event : Input::Events()) {
            std::visit([this](const auto& happening) { Handle(happening); }, event);
        }
        const auto mouse = hovers_.find(kLeftMouse);
        // A loss of the window's focus empties hovers_, so this check rests until a mouse event
        // fills the entry again.
        if (mouse != hovers_.end() && Time::Frame() % kFramesBetweenHoverChecks == 0) {
            HoverOver(Pointer::NodeAt(Input::MousePosition()), {kLeftMouse, Input::MousePosition()});
        }
    }

    void SetFocus(KeyboardListener* listener) {
        // focus_ changes before OnFocusLost is called, so a listener that looks at the focus there
        // sees the new holder, and one that sets it is not overwritten.
        const Ref<KeyboardListener> before = std::exchange(focus_, listener);
        if (before && before != listener) before->OnFocusLost();
    }
    KeyboardListener* Focus() const { return focus_.Get(); }

private:
    struct Press {
        PointerEvent event;
        Ref<Node> pressed, dragged;
        bool dragging = false;
    };

    void Handle(const PointerMove& move) {
        // Of a frame's many mouse moves, only the last matters to what is hovered.
        const bool isLatest = move.pointer >= 0 || move.position == Input::MousePosition();
        if (isLatest) HoverOver(Pointer::NodeAt(move.position), {move.pointer, move.position});
        for (auto& [pointer, press] : presses_) {
            // A mouse move drags the press of each mouse button held, whichever negative pointer
            // it carries; a finger moves its own press alone.
            if (pointer == move.pointer || (pointer < 0 && move.pointer < 0)) Drag(press, move.position);
        }
    }

    void Handle(const PointerChange& change) {
        const Ref<Node> hit = Pointer::NodeAt(change.position);
        const PointerEvent event{change.pointer, change.position, change.position};
        HoverOver(hit.Get(), event);
        // The press leaves the map before its listeners run. A second down without an up between
        // ends the earlier press here, with no node hit and so without a click.
        if (const auto held = presses_.extract(change.pointer)) {
            Release(held.mapped(), change.position, change.down ? nullptr : hit.Get());
        }
        if (change.down) {
            BeginPress(hit, event);
        } else if (change.pointer >= 0) {
            HoverOver(nullptr, event);
        }
    }

    void Handle(const WheelTurn& turn) {
        bool used = false;
        for (Ref<Node> node = Pointer::NodeAt(Input::MousePosition()); node && !used;) {
            // Read before the call, since a listener may destroy the node or move it elsewhere.
            const Ref<Node> parent = node->Parent();
            ForListeners<WheelListener>(node, [&](WheelListener& listener) { used |= listener.OnWheel(turn.notches); });
            node = parent;
        }
    }

    void Handle(const KeyChange& change) {
        if (focus_ && change.down) Guarded(FocusedComponent(), [&] { focus_->OnKey(change.key); });
    }

    void Handle(const Typing& typing) {
        if (focus_) Guarded(FocusedComponent(), [&] { focus_->OnTyping(typing); });
    }

    void Handle(const FocusChange& change) {
        if (change.focused) return;
        // Both maps are emptied before their listeners are called. With no node hit, a press gets
        // its up and its drag end but no click.
        for (const auto& [pointer, press] : std::exchange(presses_, {})) Release(press, press.event.position, nullptr);
        for (const auto& [pointer, nodes] : std::exchange(hovers_, {})) {
            for (const Ref<Node>& node : nodes) Send(node, &HoverListener::OnPointerExit, {pointer});
        }
    }

    void BeginPress(const Ref<Node>& hit, const PointerEvent& event) {
        const Component* focused = FocusedComponent();
        // Comes before OnPointerDown, so that a component which takes the focus as it is pressed
        // keeps it.
        if (focused && !(hit && hit->IsWithin(focused->GetNode()))) Guarded(focused, [this] { SetFocus(nullptr); });
        const Press& press = presses_[event.pointer] = {event, PressTarget(hit.Get()), DragTarget(hit.Get())};
        Send(press.pressed, &PressListener::OnPointerDown, event);
    }

    static void Drag(Press& press, Vec2 position) {
        PointerEvent& event = press.event;
        if (position == std::exchange(event.position, position) || !press.dragged) return;
        if (!press.dragging) {
            // Take a button inside a scroll view: pressed is the button, dragged the view. A move
            // of 6 pixels does nothing; at 12 the button gets its up and is forgotten, so the
            // release brings no click. Where one node takes both, as a ScrollBar does, the drag
            // starts with the first move.
            const bool takesOver = press.pressed && press.pressed != press.dragged;
            if (takesOver && glm::distance(position, event.pressPosition) < kDragThreshold) return;
            if (takesOver) Send(std::exchange(press.pressed, nullptr), &PressListener::OnPointerUp, event);
            press.dragging = true;
            Send(press.dragged, &DragListener::OnDragStart, event);
        }
        Send(press.dragged, &DragListener::OnDrag, event);
    }

    static void Release(const Press& press, Vec2 position, Node* hit) {
        const PointerEvent event{press.event.pointer, position, press.event.pressPosition};
        // Settled before OnPointerUp, which may move or disable nodes and so change the answer.
        const bool clicked = press.pressed && press.pressed == PressTarget(hit);
        Send(press.pressed, &PressListener::OnPointerUp, event);
        if (clicked) Send(press.pressed, &PressListener::OnPointerClick, event);
        if (press.dragging) Send(press.dragged, &DragListener::OnDragEnd, event);
    }

    void HoverOver(Node* hit, PointerEvent event) {
        event.pointer = std::max(event.pointer, kLeftMouse);
        std::vector<Ref<Node>> now;
        for (Node* node = hit; node; node = node->Parent()) now.push_back(node);
        // When the pointer goes from a node to its sibling, their parents are in both lists and
        // hear nothing: the old node exits, then the new one enters.
        const std::vector<Ref<Node>> before = std::exchange(hovers_[event.pointer], now);
        for (const Ref<Node>& node : before) {
            if (std::find(now.begin(), now.end(), node) == now.end()) Send(node, &HoverListener::OnPointerExit, event);
        }
        for (const Ref<Node>& node : now) {
            if (std::find(before.begin(), before.end(), node) != before.end()) continue;
            Send(node, &HoverListener::OnPointerEnter, event);
        }
    }

    const Component* FocusedComponent() const { return dynamic_cast<const Component*>(focus_.Get()); }

    std::map<int, Press> presses_;
    /// For each pointer, the node under it and those above that one.
    std::map<int, std::vector<Ref<Node>>> hovers_;
    Ref<KeyboardListener> focus_;
};

}  // namespace

Node* Pointer::NodeAt(Vec2 position) {
    const std::vector<ShownGraphic> graphics = ShownGraphics();
    const auto front = std::find_if(graphics.rbegin(), graphics.rend(),
                                    [position](const ShownGraphic& shown) { return Catches(shown, position); });
    return front == graphics.rend() ? nullptr : &front->graphic->GetNode();
}

Node* Pointer::PressTargetAt(Vec2 position) {
    return PressTarget(NodeAt(position));
}

bool Pointer::IsOverCanvas(int pointer) {
    if (pointer < 0) return NodeAt(Input::MousePosition());
    return std::ranges::any_of(Input::Touches(),
                               [&](const Touch& touch) { return touch.pointer == pointer && NodeAt(touch.position); });
}

void Pointer::SetKeyboardFocus(KeyboardListener* listener) {
    Global<Dispatcher>().SetFocus(listener);
}

KeyboardListener* Pointer::KeyboardFocus() {
    return Global<Dispatcher>().Focus();
}

void Pointer::Dispatch() {
    Global<Dispatcher>().Run();
}

}  // namespace engine
