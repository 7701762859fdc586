/*
 * Turns presses into timed actions: a long press, a repeating step, and a bar that fills before
 * its action runs. The first two work alike: pointer events set a flag and zero a timer, and
 * OnFrame adds unscaled time while the flag stands. Disabling ends the press, so a component
 * hidden under the pointer does not go on counting when it comes back. The slider button leaves
 * its timing to a tween, whose end leads back into OnFinishCallback.
 */
#include "ui/widgets/press_buttons.h"

#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"

namespace {

// Seconds held before the first repeat; a shorter tap never reaches the repeating action.
constexpr float kRepeatAfter = 0.3f;
/// Held up to this long, the button steps every kSlowRepeat; then every kQuickRepeat, and from kFastAfter on at once.
constexpr float kQuickAfter = 1.0f;
constexpr float kFastAfter = 1.5f;
constexpr float kSlowRepeat = 0.1f;
constexpr float kQuickRepeat = 0.05f;
constexpr float kFastRepeat = 0.01f;

// Takes the seconds held: 1.0 still gives 0.1, 1.2 gives 0.05 and 1.6 gives 0.01.
float RepeatInterval(float fHeld) {
    if (fHeld <= kQuickAfter) return kSlowRepeat;
    return fHeld <= kFastAfter ? kQuickRepeat : kFastRepeat;
}

}  // namespace

void CUIPointerTrigger::Describe(engine::Schema<CUIPointerTrigger>& schema) {
    schema.Field("m_fLongPressTime", &CUIPointerTrigger::m_fLongPressTime);
}

void CUIPointerTrigger::OnPointerEnter(const engine::PointerEvent&) {
    if (m_PointerEnterCallback) m_PointerEnterCallback();
    m_bPointerEnter = true;
}

void CUIPointerTrigger::OnPointerExit(const engine::PointerEvent&) {
    if (m_PointerExitCallback) m_PointerExitCallback();
    m_bPointerEnter = false;
}

// The action runs before the flags change, so IsPressed does not yet tell of this press inside it.
void CUIPointerTrigger::OnPointerDown(const engine::PointerEvent&) {
    if (m_PointerDownCallback) m_PointerDownCallback();
    m_bPointerDown = true;
    m_bIsLongPress = false;
    m_fTimeCount = 0;
}

void CUIPointerTrigger::OnPointerUp(const engine::PointerEvent&) {
    EndPress();
}

// Shared by the release and by disabling. The long press's release is reported before the plain
// one, and the flags are cleared after both, so IsLongPress still holds true inside either action.
void CUIPointerTrigger::EndPress() {
    if (m_bIsLongPress && m_LongPressUpCallback) m_LongPressUpCallback();
    if (m_PointerUpCallback) m_PointerUpCallback();
    m_bPointerDown = false;
    m_bIsLongPress = false;
    m_fTimeCount = 0;
}

void CUIPointerTrigger::OnFrame() {
    if (!m_bPointerDown) return;
    // The action waits for the frame after the time has passed the limit: with 0.2 and frames of
    // 0.15 s, the count goes to 0.15, then 0.30, and the third frame begins the long press.
    if (m_fTimeCount <= m_fLongPressTime) {
        m_fTimeCount += engine::Time::UnscaledDelta();
        return;
    }
    // Without a long-press action the time stops counting, and no long press ever begins.
    if (m_bIsLongPress || !m_LongPressCallback) return;
    m_LongPressCallback();
    m_bIsLongPress = true;
}

void CUIPointerTrigger::OnDisabled() {
    if (m_bPointerDown) EndPress();
    // The flag is cleared before the action is called, and an exit is reported only if an enter
    // came before it.
    if (std::exchange(m_bPointerEnter, false) && m_PointerExitCallback) m_PointerExitCallback();
}

void CUIPointerTrigger::OnDestroyed() {
    m_PointerDownCallback = nullptr;
    m_PointerUpCallback = nullptr;
    m_LongPressCallback = nullptr;
    m_LongPressUpCallback = nullptr;
}

void CUINumberButton::Describe(engine::Schema<CUINumberButton>&) {}

void CUINumberButton::OnPointerDown(const engine::PointerEvent&) {
    m_bPointerDown = true;
    m_fTimeCount = 0;
}

void CUINumberButton::OnPointerUp(const engine::PointerEvent&) {
    m_bPointerDown = false;
    m_fTimeCount = 0;
}

void CUINumberButton::OnDisabled() {
    m_bPointerDown = false;
    m_fTimeCount = 0;
}

void CUINumberButton::OnFrame() {
    if (!m_bPointerDown) return;
    m_fTimeCount += engine::Time::UnscaledDelta();
    if (m_fTimeCount < kRepeatAfter) return;
    const float fNow = engine::Time::Unscaled();
    // At most one step is made in a frame, so at 60 frames a second the 0.01 interval means one
    // step every frame.
    if (fNow - m_fLastTime <= RepeatInterval(m_fTimeCount)) return;
    // Counted from now, not from when the step was due: a slow frame is not made up for by extra
    // steps.
    m_fLastTime = fNow;
    onExecuteCallback();
}

void CUISliderButton::Describe(engine::Schema<CUISliderButton>&) {}

// Finds the parts by node name. Each may be absent, and the other methods check for that before
// using them.
void CUISliderButton::OnCreated() {
    engine::Node& node = GetNode();
    if (auto* pButton = node.Find<engine::Button>("Bt_ButtonConfirm")) {
        m_pHighlightButton = pButton;
        pButton->onClick.Add({this, &CUISliderButton::OnClickConfirmCallback});
    }
    if (auto* pButton = node.Find<engine::Button>("Bt_ButtonBlock")) {
        m_pBlockButton = pButton;
        pButton->onClick.Add({this, &CUISliderButton::OnClickConfirmCallback});
    }
    if (auto* pSlider = node.Find<engine::Slider>("Slider_ButtonProgress")) {
        m_pSlider = pSlider;
        pSlider->GetNode().SetActive(false);
        pSlider->SetValue(0);
    }
    // Comes after the lookups, since it shows one button and hides the other.
    SetState(eButtonState::Highlight);
}

void CUISliderButton::SetState(eButtonState eState) {
    m_eState = eState;
    if (m_pHighlightButton) m_pHighlightButton->GetNode().SetActive(eState == eButtonState::Highlight);
    if (m_pBlockButton) m_pBlockButton->GetNode().SetActive(eState == eButtonState::Block);
}

void CUISliderButton::Play(float fSliderTime, engine::Callback<> onFinishCallback) {
    // With any part missing there is nothing to wait for, so the action runs at once, inside this
    // call.
    if (!m_pHighlightButton || !m_pSlider || !m_pBlockButton) {
        if (onFinishCallback) onFinishCallback();
        return;
    }
    m_onFinishCallback = std::move(onFinishCallback);
    m_pSlider->GetNode().SetActive(true);
    // The earlier fill must stop before the value is reset, or two tweens would drive the same
    // bar.
    engine::tween::Kill(*m_pSlider);
    m_pSlider->SetValue(0);
    engine::tween::Slide(*m_pSlider, 1, fSliderTime)
        .Linear()
        .Unscaled()
        .Then({this, &CUISliderButton::OnFinishCallback});
}

void CUISliderButton::BreakOff() {
    if (!m_pSlider) return;
    engine::tween::Kill(*m_pSlider);
    m_pSlider->SetValue(0);
    m_pSlider->GetNode().SetActive(false);
}

void CUISliderButton::SetButtonText(eButtonState eState, std::string_view szText) const {
    const auto& pButton = eState == eButtonState::Highlight ? m_pHighlightButton : m_pBlockButton;
    if (!pButton) return;
    // The button of the other state is inactive, so inactive children are searched too; both texts
    // can be set ahead of a change of state.
    if (auto* pText = pButton->GetNode().GetInChildren<engine::Text>(engine::Inactive::Include))
        pText->SetText(std::string(szText));
}

void CUISliderButton::SetSliderText(std::string_view szText) const {
    if (!m_pSlider) return;
    if (auto* pText = m_pSlider->GetNode().GetInChildren<engine::Text>(engine::Inactive::Include))
        pText->SetText(std::string(szText));
}

void CUISliderButton::OnClickConfirmCallback() {
    if (m_onClickCallback) m_onClickCallback();
}

// The bar is hidden before the action runs, so an action that calls Play again keeps its new bar
// visible.
void CUISliderButton::OnFinishCallback() {
    SetState(m_eState);
    if (m_pSlider) m_pSlider->GetNode().SetActive(false);
    if (m_onFinishCallback) m_onFinishCallback.CallOnce();
}
