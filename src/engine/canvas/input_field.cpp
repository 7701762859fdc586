/*
 * Edits one line of text with a caret, from typing, keys, the clipboard and an input method.
 * Changes of the text go through Replace, which filters the letters, stores the result, and has
 * MoveCaret and Show bring the label up to date before onChanged is raised. Positions count
 * decoded letters, not bytes, and the caret stays within the text. BeginEdit takes the keyboard
 * focus; EndEdit only gives it up, and OnFocusLost does the rest.
 */
#include "engine/canvas/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/base/strings.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/text_block.h"
#include "engine/platform/desktop.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr float kBlinkSeconds = 1;
constexpr char32_t kDeleteCode = 0x7F;

/// The distance from the start of the label to each gap between its letters, both ends included.
std::vector<float> GapsOf(const Text& label) {
    // There is one more gap than letters, so the result is never empty: advances of 0.5 and 0.25
    // at a font size of 20 give 0, 10 and 15.
    std::vector<float> gaps{0};
    for (const auto& letter : label.Block().Letters()) gaps.push_back(gaps.back() + letter.advance * label.FontSize());
    return gaps;
}

bool IsControlHeld() {
    // A key that has just gone up still counts, so that a quick Ctrl+V is not lost when both keys
    // are released together.
    const auto isDown = [](Key key) { return Input::IsHeld(key) || Input::WentUp(key); };
    return isDown(Key::LeftControl) || isDown(Key::RightControl);
}

}  // namespace

void InputField::Describe(Schema<InputField>& schema) {
    schema.Inherit<Control>();
    schema.Field("text", &InputField::text_);
    schema.Field("limit", &InputField::limit);
    schema.Field("integer", &InputField::integer);
    schema.Field("label", &InputField::label_);
    schema.Field("placeholder", &InputField::placeholder_);
    schema.Field("caret", &InputField::caret_);
}

void InputField::SetText(std::string_view text) {
    Replace(0, Length(), text);
}

std::size_t InputField::Length() const {
    return DecodeUtf8(text_).size();
}

bool InputField::Admits(char32_t letter, const std::u32string& before) const {
    if (integer) return (letter >= U'0' && letter <= U'9') || (letter == U'-' && before.empty());
    return letter >= U' ' && letter != kDeleteCode;
}

void InputField::Replace(std::size_t from, std::size_t count, std::string_view text) {
    const std::u32string old = DecodeUtf8(text_);
    // Limiting the end to the size lets Delete at the end of the text remove nothing. `from` has
    // no such limit and must not lie past the end.
    const std::u32string tail = old.substr(std::min(from + count, old.size()));
    std::u32string head = old.substr(0, from);
    for (const char32_t letter : DecodeUtf8(text)) {
        // The tail counts as well, so that an insertion never pushes out what follows: with a
        // limit of 5, pasting "xyz" in the middle of "abcd" gives "abxcd".
        const bool isFull = limit > 0 && std::ssize(head) + std::ssize(tail) >= limit;
        // A leading minus has to stay first, so nothing is let in ahead of it.
        const bool beforeMinus = integer && tail.starts_with(U'-');
        if (!isFull && !beforeMinus && Admits(letter, head)) head += letter;
    }
    const std::string result = EncodeUtf8(head + tail);
    const bool changed = result != std::exchange(text_, result);
    MoveCaret(head.size());
    if (changed) onChanged(result);
}

void InputField::MoveCaret(std::size_t index) {
    caretIndex_ = std::min(index, Length());
    caretMovedAt_ = Time::Unscaled();
    Show();
}

void InputField::BeginEdit() {
    if (editing_ || !IsInteractable() || !IsActiveAndEnabled()) return;
    Pointer::SetKeyboardFocus(this);
    editing_ = true;
    cancelled_ = false;
    textBeforeEdit_ = text_;
    Desktop::StartTextInput(GetNode().GetRect().WorldRect());
    // Comes after editing_ is set, because Show takes the caret's visibility from it.
    MoveCaret(Length());
}

void InputField::EndEdit() {
    if (editing_) Pointer::SetKeyboardFocus(nullptr);
}

void InputField::OnFocusLost() {
    editing_ = false;
    composition_.clear();
    Desktop::StopTextInput();
    // With editing_ already off, this hides the caret and scrolls the text back to its start.
    MoveCaret(0);
    onEndEdit(std::string(text_));
}

void InputField::OnPointerDown(const PointerEvent& event) {
    if (!Accepts(event)) return;
    if (!label_) return BeginEdit();
    const float x = label_->GetNode().ToLocal(ToVec3(event.position)).x;
    // Measured before BeginEdit, which puts the caret at the end and may scroll the label away
    // from under the pointer. With gaps at 0, 10 and 15, a press at 8 picks index 1.
    const std::vector<float> gaps = GapsOf(*label_);
    const auto nearest = std::ranges::min_element(gaps, {}, [x](float gap) { return std::abs(gap - x); });
    BeginEdit();
    MoveCaret(nearest - gaps.begin());
}

// While the input method is composing, the keys are its own. Escape never reaches the window behind the field.
void InputField::OnKey(Key key) {
    if (key == Key::Escape || !composition_.empty()) Input::Swallow(key);
    if (!composition_.empty()) return;
    switch (key) {
        // The index is unsigned, so it is raised to 1 before the subtraction to keep 0 from
        // wrapping.
        case Key::Left: return MoveCaret(std::max<std::size_t>(caretIndex_, 1) - 1);
        case Key::Right: return MoveCaret(caretIndex_ + 1);
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(Length());
        case Key::Delete: return Replace(caretIndex_, 1, "");
        case Key::Backspace:
            if (caretIndex_ > 0) Replace(caretIndex_ - 1, 1, "");
            return;
        case Key::V:
            if (IsControlHeld()) Replace(caretIndex_, 0, Desktop::Clipboard());
            return;
        case Key::Escape:
            cancelled_ = true;
            // The old text goes back before the edit ends, so onEndEdit reports it.
            SetText(textBeforeEdit_);
            return EndEdit();
        case Key::Return:
        case Key::KeypadEnter: return EndEdit();
        default: return;
    }
}

void InputField::OnTyping(const Typing& typing) {
    composition_ = typing.composing ? typing.text : "";
    // Letters still being composed stay out of text_; the empty replacement is there to redraw the
    // label with them in it.
    Replace(caretIndex_, 0, typing.composing ? "" : typing.text);
}

void InputField::OnCreated() {
    Show();
}

void InputField::OnDisabled() {
    Control::OnDisabled();
    EndEdit();
}

void InputField::OnLateFrame() {
    if (!editing_) return;
    if (!IsInteractable()) return EndEdit();
    // The caret is lit for the first half of each period, counted from its last move, so it stays
    // visible while it is moving.
    if (caret_) caret_->SetActive(std::fmod(Time::Unscaled() - caretMovedAt_, kBlinkSeconds) < kBlinkSeconds / 2);
}

void InputField::Show() {
    if (placeholder_) placeholder_->SetActive(text_.empty() && composition_.empty());
    if (caret_) caret_->SetActive(editing_);
    if (!label_) return;
    const std::u32string composed = DecodeUtf8(composition_);
    label_->SetText(EncodeUtf8(DecodeUtf8(text_).insert(caretIndex_, composed)));
    if (!caret_) return;

    const std::vector<float> gaps = GapsOf(*label_);
    const float caretX = gaps[std::min(caretIndex_ + composed.size(), gaps.size() - 1)];
    caret_->GetRect().SetAnchoredPosition({caretX, 0});

    RectTransform& line = label_->GetNode().GetRect();
    const float room = label_->GetNode().Parent()->GetRect().Size().x - caret_->GetRect().Size().x;
    // Keeps the present scroll unless that would leave room unused after the text.
    const float keptFull = std::max(line.AnchoredPosition().x, room - gaps.back());
    // Then scrolls just enough to keep the caret in view. With a room of 100 and the caret at the
    // end of a text 150 wide, the shift goes from 0 to -50; moving the caret back to 20 makes it
    // -20.
    const float shift = std::min({std::max(keptFull, -caretX), room - caretX, 0.0f});
    line.SetAnchoredPosition({editing_ ? shift : 0, 0});
}

}  // namespace engine
