#pragma once

#include "engine/base/math.h"
#include "engine/base/subscriptions.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/component.h"

namespace engine {

/// Moves `content` inside its parent `viewport` by drag and wheel, and never past its ends. Content that is smaller
/// than the viewport rests at its own pivot. A row of the content, a child of it, that lies wholly outside the mask
/// is neither drawn nor pointed at, nor walked for either: what a row shows keeps to its rectangle. A subclass that
/// overrides one of the hooks below calls this class's too.
class ScrollView : public Component, public DragListener, public WheelListener {
public:
    static void Describe(Schema<ScrollView>& schema);

    /// 1 is the top and 0 the bottom. Content that code has moved too far reads beyond these until the frame ends.
    float VerticalPosition() const { return PositionOn(1); }
    void SetVerticalPosition(float position) { ScrollTo(position, 1); }
    /// 0 is the left and 1 the right.
    float HorizontalPosition() const { return PositionOn(0); }
    void SetHorizontalPosition(float position) { ScrollTo(position, 0); }

    bool TakesDrags() const override;
    void OnDragStart(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    bool OnWheel(float notches) override;

    Ref<Node> viewport, content;
    /// Optional: shows within its parent which part is in view. The parent is hidden while everything is.
    Ref<Node> thumb;
    bool horizontal = false;
    bool vertical = true;
    /// Canvas units for each notch; 0 leaves the wheel alone.
    float wheelStep = 90;
    /// The horizontal and the vertical position, in each frame that has changed them.
    Signal<Vec2> onScrolled;

protected:
    /// Every move by drag, wheel or glide goes through here.
    virtual void SetContentAnchoredPosition(Vec2 position);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Rect ContentBounds() const;
    /// How much larger than the viewport the content is.
    Vec2 Excess() const;
    Vec2 Directions() const { return Vec2(horizontal, vertical); }
    float PositionOn(int axis) const;
    void ScrollTo(float position, int axis);
    /// The anchored position that is as near to this one as the ends allow.
    Vec2 Limited(Vec2 position) const;
    void MoveBy(Vec2 step);
    void Settle();
    void ShowThumb();

    bool dragging_ = false;
    Vec2 lastPointer_;
    Vec2 draggedThisFrame_;
    Vec2 velocity_;
    Vec2 reported_{0, 1};
    Subscriptions laidOut_;
};

/// The track of a scroll view's thumb, which the player can press and drag.
class ScrollBar : public Component, public PressListener, public DragListener {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& event) override;

private:
    /// From the middle of the thumb to where it was taken hold of, in pixels.
    Vec2 grip_;
};

}  // namespace engine
