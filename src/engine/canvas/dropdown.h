#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls.h"

namespace engine {

class Text;

/// One choice among several, from a list that a click opens. Build on the template ui/dropdown.
class Dropdown : public Control {
public:
    static void Describe(Schema<Dropdown>& schema);

    /// The texts of the choices; with none, the value reads 0.
    const std::vector<std::string>& Options() const { return options_; }
    /// Keeps the index where it can, and tells no listener.
    void SetOptions(std::vector<std::string> options);
    /// The index of the choice, kept among the options.
    int GetValue() const { return value_; }
    /// Tells `onChanged` when the kept index changes.
    void SetValue(int index);

    /// The rows of the open list are named "Option0", "Option1" and so on.
    void Open();
    /// Hides the list and destroys its rows; nothing when it is closed.
    void Close();
    bool IsOpen() const;

    void OnPointerClick(const PointerEvent& event) override;

    Signal<int> onChanged;

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    int Clamped(int index) const;
    void ShowChoice();
    void AddRow(int index);
    void PlaceList();

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Text> label_;
    /// Shown while it is open; `list_` is the scroll view in it, and `row_` the hidden toggle that each row copies.
    Ref<Node> popup_, list_, row_;
    std::vector<Ref<Node>> rows_;
};

}  // namespace engine
