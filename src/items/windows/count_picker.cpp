/*
 * Keeps one count in step with two step buttons, a typed field and an optional slider. Each
 * handler changes `m_nCurNumber` within 1 to `MaxNum()` and then calls the derived window's
 * `UpdateView`, which can use `ShowCountParts` to draw the shared controls. A maximum of 0 means
 * there is nothing to pick, and the handlers then return without a redraw.
 */
#include "items/windows/count_picker.h"

#include <algorithm>

#include "engine/base/math.h"
#include "engine/base/strings.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "items/windows/item_window_kit.h"

namespace {

constexpr float kDimmedAlpha = 0.5f;

}  // namespace

void CUICountPicker::BindCountParts() {
    ItemWindows::BindStepButton(*this, "Bt_Reduce", {this, &CUICountPicker::OnClickReduce});
    ItemWindows::BindStepButton(*this, "Bt_Add", {this, &CUICountPicker::OnClickAdd});
    if (auto* pField = GetPart<engine::InputField>("InputField_Num"))
        pField->onEndEdit.Add(this, &CUICountPicker::OnInputFieldEndEditCallback);
    if (auto* pSlider = Slider()) pSlider->onChanged.Add(this, &CUICountPicker::OnSldierChangeCallback);
}

void CUICountPicker::SetSliderRange() const {
    if (auto* pSlider = Slider()) pSlider->SetRange(1, static_cast<float>(MaxNum()));
}

// Null when the window has no such node or the node carries no slider; callers test for it.
engine::Slider* CUICountPicker::Slider() const {
    const engine::Node* pNode = GetOptionalNode("Slider_Number");
    return pNode ? pNode->Get<engine::Slider>() : nullptr;
}

// Draws the count as it stands without clamping it. With a maximum of 5, a count of 5 leaves minus
// usable and plus blocked, and a count of 1 the reverse.
void CUICountPicker::ShowCountParts() const {
    const auto enable = [this](std::string_view szButton, bool bEnabled) {
        engine::Node* pNode = GetNode(szButton);
        if (!pNode) return;
        if (auto* pButton = pNode->Get<engine::Button>()) pButton->SetInteractable(bEnabled);
        if (engine::Node* pBlock = pNode->Find("Img_Block")) pBlock->SetActive(!bEnabled);
        if (auto* pLabel = pNode->GetInChildren<engine::Text>())
            pLabel->SetColor(pLabel->GetColor().WithAlpha(bEnabled ? 1.0f : kDimmedAlpha));
    };
    enable("Bt_Reduce", m_nCurNumber > 1);
    enable("Bt_Add", m_nCurNumber < MaxNum());
    if (auto* pField = GetPart<engine::InputField>("InputField_Num")) pField->SetText(std::to_string(m_nCurNumber));
    if (auto* pSlider = Slider()) pSlider->SetValue(static_cast<float>(m_nCurNumber));
}

int CUICountPicker::ClampedNumber() const {
    // With a maximum of 5, 0 becomes 1 and 9 becomes 5. The inner `max` keeps the upper bound from
    // falling below the lower one, which `std::clamp` does not allow; a maximum of 0 thus gives 1.
    return std::clamp(m_nCurNumber, 1, std::max(MaxNum(), 1));
}

void CUICountPicker::OnInputFieldEndEditCallback(const std::string& szText) {
    if (MaxNum() <= 0) return;
    // Text that is no number leaves the count, and the redraw puts it back into the field.
    if (const auto nTyped = engine::ParseInt(szText)) m_nCurNumber = *nTyped > 0 ? std::min(*nTyped, MaxNum()) : 1;
    UpdateView();
}

void CUICountPicker::OnSldierChangeCallback(float fValue) {
    if (MaxNum() <= 0) return;
    // The slider moves in fractions, and 3.7 counts as 3. The redraw follows even when the count
    // did not change.
    const int nValue = engine::TruncToInt(fValue);
    if (nValue >= 1 && nValue <= MaxNum()) m_nCurNumber = nValue;
    UpdateView();
}

void CUICountPicker::OnClickReduce() {
    // Returning before the click sound keeps a button held at its limit silent.
    if (MaxNum() <= 0 || m_nCurNumber <= 1) return;
    ItemWindows::PlayClick();
    --m_nCurNumber;
    UpdateView();
}

void CUICountPicker::OnClickAdd() {
    if (MaxNum() <= 0 || m_nCurNumber + 1 > MaxNum()) return;
    ItemWindows::PlayClick();
    ++m_nCurNumber;
    UpdateView();
}
