/*
 * Turns pointer events into a control's state, and that state into its look and the calls to its
 * listeners. The pointer methods set flags that GetState ranks and Restyle reads, while an
 * accepted click or drag ends in onClick, SetOn or SetValue. The two setters store the value
 * first, then update what is shown, and raise onChanged last, so that a listener finds the picture
 * in step with the value.
 */
#include "engine/canvas/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

constexpr float kHoverGlow = 0.1f;
constexpr Color kPressedTint{0.86f, 0.84f, 0.82f};
constexpr Color kDisabledTint{0.85f, 0.85f, 0.85f, 0.55f};
/// For a control whose sprite already says that it is disabled.
constexpr Color kMildDisabledTint{0.88f, 0.88f, 0.88f};

}  // namespace

void Control::Describe(Schema<Control>& schema) {
    schema.Field("interactable", &Control::interactable_);
    schema.Field("feedback", &Control::feedback);
    schema.Field("sink", &Control::sink);
    schema.Field("disabledSprite", &Control::disabledSprite);
    schema.Method("SetInteractable", &Control::SetInteractable);
}

Control::State Control::GetState() const {
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    return hovered_ ? State::Hovered : State::Normal;
}

void Control::Restyle(Look& look) const {
    if (!feedback) return;
    switch (GetState()) {
        case State::Normal: break;
        case State::Hovered: look.glow = kHoverGlow; break;
        case State::Pressed:
            look.tint = look.tint * kPressedTint;
            // `nudge` is in world units and `sink` in canvas units, hence the scale: a sink of 3
            // at a world scale of 0.5 moves the picture down by 1.5. The absolute value keeps it
            // going down on a mirrored node.
            look.nudge.y -= sink * std::abs(GetNode().WorldScale().y);
            break;
        case State::Disabled:
            look.tint = look.tint * (disabledSprite ? kMildDisabledTint : kDisabledTint);
            look.standIn = disabledSprite.get();
            break;
    }
}

void Control::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
}

void Control::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
}

void Control::OnPointerDown(const PointerEvent& event) {
    if (Accepts(event)) pressed_ = true;
}

// Does not ask whether the control is interactable, so one that is switched off in mid-press is
// still released.
void Control::OnPointerUp(const PointerEvent& event) {
    if (event.IsPrimary()) pressed_ = false;
}

void Control::OnDisabled() {
    hovered_ = pressed_ = false;
}

void Button::Describe(Schema<Button>& schema) {
    schema.Inherit<Control>();
    schema.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) onClick();
}

void ToggleGroup::Describe(Schema<ToggleGroup>& schema) {
    schema.Field("allowNone", &ToggleGroup::allowNone);
}

void Toggle::Describe(Schema<Toggle>& schema) {
    schema.Inherit<Control>();
    schema.Field("isOn", &Toggle::isOn_);
    schema.Field("onMark", &Toggle::onMark);
    schema.Field("offMark", &Toggle::offMark);
    schema.Method("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool on) {
    // The new value is stored before anything is called, so a listener that sets it again returns
    // here.
    if (on == std::exchange(isOn_, on)) return;
    ShowMarks();
    if (const auto* group = GetNode().GetInParents<ToggleGroup>(); group && on) {
        for (Toggle* other : group->GetNode().GetAllInChildren<Toggle>(Inactive::Include)) {
            if (other == this || !other->IsAlive()) continue;
            // The search also reaches toggles under a nested group, and those are left alone. The
            // ones switched off here raise their onChanged before this toggle raises its own.
            if (other->GetNode().GetInParents<ToggleGroup>() == group) other->SetOn(false);
        }
    }
    onChanged(on);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    const auto* group = GetNode().GetInParents<ToggleGroup>();
    const bool mustStayOn = isOn_ && group && !group->allowNone;
    if (Accepts(event) && !mustStayOn) SetOn(!isOn_);
}

void Toggle::OnCreated() {
    ShowMarks();
}

void Toggle::ShowMarks() {
    if (onMark) onMark->SetActive(isOn_);
    if (offMark) offMark->SetActive(!isOn_);
}

void Slider::Describe(Schema<Slider>& schema) {
    schema.Inherit<Control>();
    schema.Field("value", &Slider::value_);
    schema.Field("min", &Slider::min_);
    schema.Field("max", &Slider::max_);
    schema.Field("whole", &Slider::whole);
    schema.Field("fill", &Slider::fill);
    schema.Field("handle", &Slider::handle);
    schema.Method("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float value) {
    // Not a number is caught first, as it would pass through the clamp and count as a change at
    // each call. The larger of the two ends gives the clamp a valid range even when max_ lies
    // below min_.
    value = std::isnan(value) ? min_ : std::clamp(whole ? std::round(value) : value, min_, std::max(min_, max_));
    const bool changed = value != std::exchange(value_, value);
    // Needed for an unchanged value too, since the range may have moved: 5 is half of 0..10 but a
    // quarter of 0..20.
    ShowValue();
    if (changed) onChanged(value);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    SetValue(value_);
}

float Slider::Fraction() const {
    return max_ > min_ ? Clamp01((value_ - min_) / (max_ - min_)) : 0;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!Accepts(event)) return;
    Node& track = handle ? *handle->Parent() : fill ? *fill->Parent() : GetNode();
    const Rect span = track.GetRect().LocalRect();
    // The track need not begin at 0 in its own space: if it runs from -100 to 100, a pointer at 50
    // is 150 along, or 0.75 of the width.
    const float along = track.ToLocal(ToVec3(event.position)).x - span.min.x;
    if (span.Size().x > 0) SetValue(Lerp(min_, max_, along / span.Size().x));
}

void Slider::OnCreated() {
    SetValue(value_);
}

void Slider::ShowValue() {
    const float fraction = Fraction();
    if (fill) fill->GetRect().SetAnchors({0, 0}, {fraction, 1});
    if (!handle) return;
    RectTransform& rect = handle->GetRect();
    rect.SetAnchors({fraction, rect.AnchorMin().y}, {fraction, rect.AnchorMax().y});
}

}  // namespace engine
