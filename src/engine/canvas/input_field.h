#pragma once

#include <string>

#include "engine/canvas/controls.h"

namespace engine {

class Text;

/// One line that the player types. Return or a press elsewhere ends the edit; Escape ends it and takes it back.
/// Build on the template ui/input_field.
class InputField : public Control, public KeyboardListener {
public:
    static void Describe(Schema<InputField>& schema);

    /// What has been typed so far, also in the middle of an edit, without the letters still being composed.
    const std::string& GetText() const { return text_; }
    /// Keeps only the letters that the field admits, up to its `limit`, as typing would; `onChanged` if that changes
    /// it.
    void SetText(std::string_view text);

    /// Takes the keyboard, with the caret at the end; nothing while it edits already, is not interactable or not live.
    void BeginEdit();
    /// Gives the keyboard back, keeping the text, and raises `onEndEdit`; nothing while it does not edit.
    void EndEdit();
    bool IsEditing() const { return editing_; }
    /// Whether the last edit was ended by Escape.
    bool WasCancelled() const { return cancelled_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnKey(Key key) override;
    void OnTyping(const Typing& typing) override;
    void OnFocusLost() override;

    /// The most characters that it takes; 0 is no limit.
    int limit = 0;
    /// Takes only digits, after an optional minus.
    bool integer = false;
    Signal<const std::string&> onChanged;
    Signal<const std::string&> onEndEdit;

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    void OnLateFrame() override;

    std::size_t Length() const;
    bool Admits(char32_t letter, const std::u32string& before) const;
    /// Puts what it admits of the text in place of a run of characters, with the caret after it.
    void Replace(std::size_t from, std::size_t count, std::string_view text);
    void MoveCaret(std::size_t index);
    void Show();

    std::string text_;
    std::string textBeforeEdit_;
    std::string composition_;
    std::size_t caretIndex_ = 0;
    float caretMovedAt_ = 0;
    bool editing_ = false;
    bool cancelled_ = false;
    /// The label slides inside its parent to keep the caret, its child, in view.
    Ref<Text> label_;
    Ref<Node> placeholder_, caret_;
};

}  // namespace engine
