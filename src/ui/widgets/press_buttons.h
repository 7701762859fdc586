#pragma once

#include "engine/canvas/pointer.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

/// Turns the pointer on its element into actions, with a long press after `m_fLongPressTime` of holding. Its times
/// are real ones, so that it works while the game stands still.
class CUIPointerTrigger : public engine::Component, public engine::HoverListener, public engine::PressListener {
public:
    static void Describe(engine::Schema<CUIPointerTrigger>& schema);

    // Each replaces its action; none clears it.
    void SetPointerEnterCallback(engine::Callback<> action) { m_PointerEnterCallback = std::move(action); }
    void SetPointerExitCallback(engine::Callback<> action) { m_PointerExitCallback = std::move(action); }
    void SetPointerDownCallback(engine::Callback<> action) { m_PointerDownCallback = std::move(action); }
    void SetPointerUpCallback(engine::Callback<> action) { m_PointerUpCallback = std::move(action); }
    void SetLongPressCallback(engine::Callback<> action) { m_LongPressCallback = std::move(action); }
    void SetLongPressUpCallback(engine::Callback<> action) { m_LongPressUpCallback = std::move(action); }

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    /// Between the press and its release, or until the trigger is disabled; the long press begins only when a
    /// long-press action is set.
    bool IsPressed() const { return m_bPointerDown; }
    bool IsLongPress() const { return m_bIsLongPress; }

    /// Seconds of holding before the long press begins.
    float m_fLongPressTime = 0.2f;

private:
    void OnFrame() override;
    /// A trigger that goes away in the middle of a press still reports the release.
    void OnDisabled() override;
    void OnDestroyed() override;
    void EndPress();

    bool m_bPointerEnter = false;
    bool m_bPointerDown = false;
    bool m_bIsLongPress = false;
    float m_fTimeCount = 0;
    engine::Callback<> m_PointerEnterCallback;
    engine::Callback<> m_PointerExitCallback;
    engine::Callback<> m_PointerDownCallback;
    engine::Callback<> m_PointerUpCallback;
    engine::Callback<> m_LongPressCallback;
    engine::Callback<> m_LongPressUpCallback;
};

/// Repeats its action while it is held, faster the longer it is: the plus and minus of a count picker. The window
/// binds the plain click to the same step, so that a tap makes one step.
class CUINumberButton : public engine::Component, public engine::PressListener {
public:
    static void Describe(engine::Schema<CUINumberButton>& schema);

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    engine::Signal<> onExecuteCallback;

private:
    void OnFrame() override;
    void OnDisabled() override;

    bool m_bPointerDown = false;
    /// Real seconds held.
    float m_fTimeCount = 0;
    /// Real time of the last repeat.
    float m_fLastTime = 0;
};

/// A confirm button with a blocked look, and a bar that fills over a time before an action runs.
class CUISliderButton : public engine::Component {
public:
    enum class eButtonState { Highlight, Block };

    static void Describe(engine::Schema<CUISliderButton>& schema);

    /// Clicks on either button call it.
    void Init(engine::Callback<> onClickConfirmCallback) { m_onClickCallback = std::move(onClickConfirmCallback); }
    void SetState(eButtonState eState);
    eButtonState GetState() const { return m_eState; }
    /// Fills the bar in real seconds, then calls back once. A second Play starts again with the new action.
    void Play(float fSliderTime, engine::Callback<> onFinishCallback);
    /// Stops the bar; the action of the Play does not run.
    void BreakOff();
    void SetButtonText(eButtonState eState, std::string_view szText) const;
    void SetSliderText(std::string_view szText) const;
    void OnClickConfirmCallback();
    void OnFinishCallback();

private:
    void OnCreated() override;

    engine::Callback<> m_onClickCallback;
    engine::Callback<> m_onFinishCallback;
    engine::Ref<engine::Button> m_pHighlightButton;
    engine::Ref<engine::Button> m_pBlockButton;
    engine::Ref<engine::Slider> m_pSlider;
    eButtonState m_eState = eButtonState::Highlight;
};
