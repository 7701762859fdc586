/*
 * Builds the ready-made tweens out of a getter, a setter and an end value. They go through Change,
 * which gives Tween::Start a function that reads the starting value and returns a course: its
 * length, for tweens by speed, and a function that sets the value for a share of the way. The text
 * tweens run a count of letters through Float and turn it into what the label shows, with tags
 * left out of the count.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/strings.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace engine::tween {
namespace {

/// Unlike Lerp it overshoots, and it ends exactly on `to`.
template <class T>
T Between(T from, T to, float share) {
    // Rounding can make the sum miss `to`, hence the case for 1. A share of 1.1 takes a way from 0
    // to 10 on to 11.
    return share == 1 ? to : from + (to - from) * share;
}

// Overload resolution prefers this to the template for colours, so they go through Lerp.
Color Between(Color from, Color to, float share) {
    return share == 1 ? to : Lerp(from, to, share);
}

template <class T>
float Distance(T from, T to) {
    return glm::distance(from, to);
}

float Distance(Color from, Color to) {
    // The channel that changes most sets the length: if red moves by 1 and the others by less, a
    // speed of 2 takes half a second.
    return std::max(
        {std::abs(to.r - from.r), std::abs(to.g - from.g), std::abs(to.b - from.b), std::abs(to.a - from.a)});
}

/// The getter and the setter are only called while the target exists.
template <class T, class Get, class Set>
Tween& Change(const Object& target, T to, float seconds, Get get, Set set) {
    // The outer function runs in Tween::Begin, so `from` is read then and not when the tween is
    // made. The inner one keeps it for the whole run.
    return Tween::Start(target, seconds, [=] {
        const T from = get();
        return Tween::Course{Distance(from, to), [=](float share) { set(Between(from, to, share)); }};
    });
}

template <class T, class Owner>
Tween& Change(Owner& owner, T to, float seconds, T (Owner::*get)() const, void (Owner::*set)(T)) {
    return Change(*detail::AsObject(&owner), to, seconds, std::bind_front(get, &owner), std::bind_front(set, &owner));
}

/// The length of the tag that the text starts with, or 0.
std::size_t TagLength(std::u32string_view text) {
    if (!text.starts_with('<')) return 0;
    const std::size_t end = text.find_first_of(U"<>", 1);
    if (end == text.npos) return 0;
    // Only what StripMarkup removes entirely is a tag, which keeps this in step with the letter
    // counts in Type. Any other '<' counts as a letter.
    return StripMarkup(EncodeUtf8(text.substr(0, end + 1))).empty() ? end + 1 : 0;
}

/// The text's first characters, with all of its tags, so that what is open is also closed.
std::string FirstCharacters(std::u32string_view text, int count) {
    std::u32string shown;
    while (!text.empty()) {
        const std::size_t tag = TagLength(text);
        const std::size_t length = std::max<std::size_t>(tag, 1);
        // A tag is tested first and so uses up none of the count: two characters of "<b>abc</b>"
        // give "<b>ab</b>".
        if (tag > 0 || count-- > 0) shown += text.substr(0, length);
        text.remove_prefix(length);
    }
    return EncodeUtf8(shown);
}

}  // namespace

Tween& Float(const Object& target, float from, float to, float seconds, std::function<void(float)> set) {
    // The getter ignores the target, so this start is fixed by the caller.
    return Change(target, to, seconds, [from] { return from; }, std::move(set));
}

Tween& Move(Node& node, Vec3 to, float seconds) {
    return Change(node, to, seconds, &Node::Position, &Node::SetPosition);
}

Tween& MoveLocal(Node& node, Vec3 to, float seconds) {
    return Change(node, to, seconds, &Node::LocalPosition, &Node::SetLocalPosition);
}

Tween& MoveAnchored(Node& node, Vec2 to, float seconds) {
    RectTransform* rect = &node.GetRect();
    // The node is the target, though its rect is what moves, so that tween::Kill on the node finds
    // this.
    return Change(node, to, seconds, std::bind_front(&RectTransform::AnchoredPosition, rect),
                  std::bind_front(&RectTransform::SetAnchoredPosition, rect));
}

Tween& Turn(Node& node, float degrees, float seconds) {
    // The start is restated as an angle near the end: from 350 to 10 the difference is 20, so it
    // runs from -10 to 10 and not back through 340 degrees.
    const auto nearestStart = [&node, degrees] { return degrees - DeltaDegrees(node.LocalAngles().z, degrees); };
    return Change(node, degrees, seconds, nearestStart,
                  [&node](float z) { node.SetLocalAngles(ToVec3(node.LocalAngles(), z)); });
}

Tween& Scale(Node& node, Vec3 to, float seconds) {
    return Change(node, to, seconds, &Node::LocalScale, &Node::SetLocalScale);
}

Tween& Scale(Node& node, float to, float seconds) {
    return Scale(node, Vec3(to), seconds);
}

Tween& Tint(Tintable& target, Color to, float seconds) {
    return Change(target, to, seconds, &Tintable::GetColor, &Tintable::SetColor);
}

Tween& Fade(Tintable& target, float alpha, float seconds) {
    return Change(
        *detail::AsObject(&target), alpha, seconds, [&target] { return target.GetColor().a; },
        [&target](float value) { target.SetAlpha(Clamp01(value)); });
}

Tween& Fade(CanvasGroup& group, float alpha, float seconds) {
    return Change(
        group, alpha, seconds, [&group] { return group.alpha; },
        [&group](float value) { group.alpha = Clamp01(value); });
}

Tween& Fill(Image& image, float amount, float seconds) {
    return Change(image, amount, seconds, &Image::FillAmount, &Image::SetFillAmount);
}

Tween& Slide(Slider& slider, float value, float seconds) {
    return Change(slider, value, seconds, &Slider::GetValue, &Slider::SetValue);
}

Tween& Reveal(Text& label, std::string text, float seconds) {
    // Must come before the text is moved into the label.
    const float count = DecodeUtf8(StripMarkup(text)).size();
    label.SetText(std::move(text));
    label.ShowFirstLetters(0);
    return Float(label, 0, count, seconds, [&label](float shown) {
        // An ease such as InBack first goes below 0, and a negative number would turn into a huge
        // std::size_t.
        label.ShowFirstLetters(static_cast<std::size_t>(std::max(RoundToInt(shown), 0)));
    });
}

Tween& Type(Text& label, std::string text, float seconds, std::size_t shownAtOnce) {
    const float count = DecodeUtf8(StripMarkup(text)).size();
    // The floor for every step: of 10 letters with 4 at once, a count of 3 still shows 4, and a
    // count of 7 shows 7.
    const int least = static_cast<int>(std::min(static_cast<float>(shownAtOnce), count));
    label.Foresee(text);
    std::u32string whole = DecodeUtf8(text);
    // Done now and not in the first step, so that these letters are there during a delay too.
    if (least > 0) label.SetText(FirstCharacters(whole, least));
    return Float(label, 0, count, seconds, [&label, least, whole = std::move(whole)](float shown) {
        label.SetText(FirstCharacters(whole, std::max(RoundToInt(shown), least)));
    });
}

}  // namespace engine::tween
