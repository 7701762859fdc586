/*
 * Shows the chosen option in a label and builds the list of options anew at each opening. Open
 * copies the template row once per option and places the list; a change of a row's toggle closes
 * the list and passes the row's index to SetValue. Close destroys the copies, and also runs when
 * the options are replaced or the control is disabled.
 */
#include "engine/canvas/dropdown.h"

#include <algorithm>

#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

constexpr float kTallestList = 460;

}  // namespace

void Dropdown::Describe(Schema<Dropdown>& schema) {
    schema.Inherit<Control>();
    schema.Field("options", &Dropdown::options_);
    schema.Field("value", &Dropdown::value_);
    schema.Field("label", &Dropdown::label_);
    schema.Field("popup", &Dropdown::popup_);
    schema.Field("list", &Dropdown::list_);
    schema.Field("row", &Dropdown::row_);
    schema.Method("Close", &Dropdown::Close);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    // Rows of an open list hold indices into the old options, so they go first.
    Close();
    options_ = std::move(options);
    value_ = Clamped(value_);
    ShowChoice();
}

void Dropdown::SetValue(int index) {
    index = Clamped(index);
    if (index == std::exchange(value_, index)) return;
    ShowChoice();
    onChanged(index);
}

int Dropdown::Clamped(int index) const {
    // The order matters when there are no options: the lower bound of 0 is applied last and turns
    // -1 into 0. The size is made signed before the subtraction, which would otherwise wrap.
    return std::max(0, std::min(index, static_cast<int>(options_.size()) - 1));
}

void Dropdown::ShowChoice() {
    if (label_) label_->SetText(options_.empty() ? "" : options_[Clamped(value_)]);
}

void Dropdown::Open() {
    if (IsOpen() || options_.empty() || !popup_ || !list_ || !row_) return;
    for (int index = 0; index < std::ssize(options_); ++index) AddRow(index);
    popup_->SetActive(true);
    PlaceList();
}

void Dropdown::AddRow(int index) {
    Node& row = row_->Clone(row_->Parent());
    rows_.push_back(&row);
    row.SetName("Option" + std::to_string(index));
    row.SetActive(true);
    if (auto* text = row.GetInChildren<Text>(Inactive::Include)) text->SetText(options_[index]);
    auto& toggle = row.GetOrAdd<Toggle>();
    // Set before the listener is added, or marking the current choice would close the list at
    // once.
    toggle.SetOn(index == value_);
    toggle.onChanged.Add(this, [this, index](bool) {
        Close();
        SetValue(index);
    });
}

// The list hangs below the box, or stands on it where the screen ends. It starts with the choice in view.
void Dropdown::PlaceList() {
    Node& rows = *row_->Parent();
    RebuildLayout(rows);
    RectTransform& rect = list_->GetRect();
    // What the list adds around its viewport. With a list of 200 and a viewport of 190 it is 10,
    // so rows of 300 make a list of 310, and rows of 600 are held to kTallestList.
    const float frame = rect.Size().y - rows.Parent()->GetRect().Size().y;
    rect.SetSize({rect.Size().x, std::min(rows.GetRect().Size().y + frame, kTallestList)});
    // Edge 0 pins the list's top to the bottom of the box, edge 1 its bottom to the top. The
    // second is kept even if it does not fit either.
    for (const float edge : {0.0f, 1.0f}) {
        rect.SetAnchors({0, edge}, {1, edge});
        rect.SetPivot({0.5f, 1 - edge});
        if (rect.WorldRect().min.y >= 0) break;
    }
    if (auto* view = list_->Get<ScrollView>(); view && options_.size() > 1) {
        view->SetVerticalPosition(1 - static_cast<float>(value_) / static_cast<float>(options_.size() - 1));
    }
}

void Dropdown::Close() {
    if (popup_) popup_->SetActive(false);
    for (const Ref<Node>& row : std::exchange(rows_, {})) {
        if (row) row->Destroy();
    }
}

bool Dropdown::IsOpen() const {
    return popup_ && popup_->IsActiveSelf();
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) Open();
}

void Dropdown::OnCreated() {
    ShowChoice();
}

void Dropdown::OnDisabled() {
    Control::OnDisabled();
    Close();
}

}  // namespace engine
