#pragma once

#include <memory>

#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/bound_calls.h"

namespace engine {

// Setting a control's value from code tells its listeners as the player's change does: only when it is another value.

/// Something that the player works. Its image lights up under the pointer; all of it sinks when pressed and fades when
/// it is not interactable. A subclass that overrides a hook or a pointer method calls this class's too.
class Control : public CanvasElement, public HoverListener, public PressListener {
public:
    enum class State { Normal, Hovered, Pressed, Disabled };

    static void Describe(Schema<Control>& schema);

    /// `interactable` in data. Off, it takes no press and shows as disabled.
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Disabled first, then pressed, then hovered.
    State GetState() const;

    void Restyle(Look& look) const override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    /// When off, it looks the same in every state.
    bool feedback = true;
    /// How far it moves down when pressed, in canvas units.
    float sink = 0;
    std::shared_ptr<Sprite> disabledSprite;

protected:
    /// Whether this event may work it.
    bool Accepts(const PointerEvent& event) const { return interactable_ && event.IsPrimary(); }
    void OnDisabled() override;

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

/// A control that makes its calls when the player clicks it: a press and a release over it with the primary pointer,
/// while it is interactable. It sinks by 3 when pressed unless the data says otherwise.
class Button : public Control {
public:
    Button() { sink = 3; }
    static void Describe(Schema<Button>& schema);

    void OnPointerClick(const PointerEvent& event) override;

    /// Made in order at each click; none while it is not interactable.
    BoundCalls onClick;
};

/// Of the toggles below its node, one is on at a time.
class ToggleGroup : public Component {
public:
    static void Describe(Schema<ToggleGroup>& schema);

    /// Lets the player switch off the one that is on.
    bool allowNone = false;
};

/// A control that a click switches on or off, showing one mark or the other. In a group that does not allow none, a
/// click on the one that is on leaves it on.
class Toggle : public Control {
public:
    static void Describe(Schema<Toggle>& schema);

    /// `isOn` in data. Switching on first switches off the others of its group.
    bool IsOn() const { return isOn_; }
    /// Nothing, and no `onChanged`, when it is so already.
    void SetOn(bool on);

    void OnPointerClick(const PointerEvent& event) override;

    /// Shown while it is on, and while it is off.
    Ref<Node> onMark, offMark;
    /// Raised with the new value after each change, by a click or from code, once the marks and the group agree.
    Signal<bool> onChanged;

protected:
    void OnCreated() override;

private:
    void ShowMarks();

    bool isOn_ = false;
};

/// A value from left to right. With graphics that do not catch the pointer it is a progress bar.
class Slider : public Control, public DragListener {
public:
    static void Describe(Schema<Slider>& schema);

    /// Kept between `min` and `max`, and rounded if `whole` is set.
    float GetValue() const { return value_; }
    /// Not a number gives `min`. Raises `onChanged` only when the kept value differs.
    void SetValue(float value);
    float Min() const { return min_; }
    float Max() const { return max_; }
    /// Keeps the value in the new range, raising `onChanged` if that moves it.
    void SetRange(float min, float max);
    /// The value in 0..1 of the range.
    float Fraction() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    bool whole = false;
    /// The right anchor of `fill` and both anchors of `handle` follow the value across their parents.
    Ref<Node> fill, handle;
    Signal<float> onChanged;

protected:
    void OnCreated() override;

private:
    void ShowValue();

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
};

}  // namespace engine
