#pragma once

#include <string_view>

#include "engine/base/subscriptions.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/schema.h"
#include "player/input/input_record.h"

namespace engine {
class Image;
}

/// The node of one of the main character's sticks on either game's play screen.
struct sJoystickNode {
    std::string_view szNodeName;
    eMainCharacterJoystickID eJoystickID;
};

inline constexpr sJoystickNode kMainCharacterJoysticks[] = {
    {"Joystick_Move", eMainCharacterJoystickID::Move},       {"Joystick_Attack", eMainCharacterJoystickID::Attack},
    {"Joystick_Shoot", eMainCharacterJoystickID::Shoot},     {"Joystick_Mount", eMainCharacterJoystickID::Mount},
    {"Joystick_FastRun", eMainCharacterJoystickID::FastRun},
};

/// The pass in which a joystick reads its knob.
enum class eJoystickUpdateEnum { EveryFrame = 0, EveryFrameLate = 1, EveryPhysicsStep = 2 };

/// An on-screen stick that one pointer at a time can hold. Its base jumps to where the press lands, its knob follows
/// the drag within the base's rim, and it reports the press as down, updates, a long press, and an up or a cancel.
class CUIJoystick : public engine::Component, public engine::PressListener, public engine::DragListener {
public:
    static void Describe(engine::Schema<CUIJoystick>& schema);

    /// Seconds of dragging before the long press.
    static constexpr float LONG_PRESS_DURATION = 0.1f;
    /// Seconds that a press with the delay flag waits before it is reported.
    static constexpr float kPointerDownDelay = 0.13f;
    /// Seconds after enabling before the joystick takes its rest point.
    static constexpr float kInitDelay = 0.1f;
    /// Pixels of drag below which the knob counts as still.
    static constexpr float kDragDeadZone = 5;
    static constexpr int kNoPointer = -999;

    void OnDrag(const engine::PointerEvent& eventData) override;
    void OnPointerDown(const engine::PointerEvent& eventData) override;
    void OnPointerUp(const engine::PointerEvent& eventData) override;

    /// Reports the held press as down, from where it was pressed; with the delay flag it runs that long after the
    /// press, unless the press has ended by then.
    void ExecutePointerDown();
    /// One step of the drag, at the rate that `m_eUpdateEnum` picks: while the knob is past the dead zone it reports
    /// the update and, after `LONG_PRESS_DURATION` of that, the long press once. A joystick that cannot be dragged
    /// reports zeros while pressed. Nothing before `Init`.
    void OnInputUpdate(float fDeltaTime);
    /// Takes the knob's and base's rest places and the rest point; once only.
    void Init();

    /// From the origin of this press to the knob, in pixels.
    engine::Vec2 GetDirVector() const { return m_CurPoint - m_OriginPoint; }
    /// The knob's offset over half the base, per axis, as last laid out.
    engine::Vec2 GetNormalizedVector() const;
    /// Whether a screen point lies within the cancel area as drawn; false without one.
    bool IsPointerInCancelArea(engine::Vec2 v2PointerPos) const;

    /// Whether the rest point has been taken; presses are refused until then.
    bool IsInit() const { return m_bInit; }
    /// A press is being reported.
    bool IsPointerDown() const { return m_bPointerDown; }
    bool OwnsPointer() const { return m_nPointerID != kNoPointer; }
    bool IsPointerDownPending() const;

    eJoystickUpdateEnum m_eUpdateEnum = eJoystickUpdateEnum::EveryFrame;
    engine::Ref<engine::Image> m_imgFront;
    engine::Ref<engine::Image> m_imgBack;
    engine::Ref<engine::Node> m_pCancelArea;
    /// Without it the joystick is a button: the knob stays put, updates carry zero and there is no long press.
    bool m_bCanDrag = true;
    bool m_bPointerDownDelay = false;

    engine::BoundCalls JoystickDownEvent;
    engine::BoundCalls JoystickUpEvent;
    engine::BoundCalls JoystickEnterCancelEvent;
    engine::BoundCalls JoystickExitCancelEvent;

    /// With the drag and the normalised knob offset.
    engine::Signal<engine::Vec2, engine::Vec2> onJoystickDown;
    /// The same, and whether the long press was reached.
    engine::Signal<engine::Vec2, engine::Vec2, bool> onJoystickUp;
    engine::Signal<engine::Vec2, engine::Vec2> onJoystickUpdate;
    engine::Signal<engine::Vec2, engine::Vec2> onJoystickStartLongPress;
    engine::Signal<> onJoystickCancel;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    void OnFocusChanged(bool bFocused);
    /// Ends the press as a cancel, whoever holds it, and drops whatever was waiting.
    void ForceCancel();
    void UpdateCancelArea(engine::Vec2 v2Pos);
    float GetCanvasScale() const;
    void PlaceImages() const;
    void ClearPress();
    /// The rest point is on the screen; after a change of the screen's size, or of the pixels to a unit of its canvas,
    /// it is laid out and taken anew.
    void TakeRestPoint();

    engine::Vec2 m_CurPoint{0};
    engine::Vec2 m_OriginPoint{0};
    engine::Vec2 m_InitPoint{0};
    bool m_bLongPress = false;
    float m_fLongPressTimeCount = 0;
    bool m_bEnterCancel = false;
    bool m_bPointerDown = false;
    int m_nPointerID = kNoPointer;
    engine::PointerEvent m_pCurrentDownData;
    bool m_bInit = false;
    engine::Vec2 m_v2RestScreenSize{0};
    float m_fRestCanvasScale = 0;
    engine::Vec2 m_v2FrontRestPosition{0};
    engine::Vec2 m_v2BackRestPosition{0};
    engine::Subscriptions m_subscriptions;
};

/// Holds its joystick with the move keys on a desktop: the keys press it, steer it and let it go.
class CUIJoystick_MovePC : public engine::Component {
public:
    static void Describe(engine::Schema<CUIJoystick_MovePC>& /*schema*/) {}

    /// Presses the joystick as a left mouse button would.
    void MoveStart();
    /// Reports an update of the joystick with that direction, of length 1 or 0, and no knob offset.
    void Move(engine::Vec2 v2Dir);
    /// Lets the joystick go as the mouse button would.
    void MoveEnd();

    /// Whether a move key holds the joystick.
    bool IsMoving() const { return m_bIsMoving; }

private:
    void OnPhysicsStep() override;
    /// A press refused before the joystick was ready, or ended by a forced cancel, is made again.
    void PressAgainIfDropped();

    bool m_bIsMoving = false;
};

/// Holds the fire button of rapid-fire weapons with key E on a desktop.
class CUIJoystick_ShootPC : public engine::Component {
public:
    static void Describe(engine::Schema<CUIJoystick_ShootPC>& /*schema*/) {}

    static constexpr engine::Key kShootKey = engine::Key::E;

private:
    void OnDisabled() override { m_bPointerDown = false; }
    void OnFrame() override;

    bool m_bPointerDown = false;
};

/// Presses its joystick while a key is held on a desktop, as a click of the left button would: the operate button
/// answers F.
class CUIJoystick_KeyPC : public engine::Component {
public:
    static void Describe(engine::Schema<CUIJoystick_KeyPC>& schema) {
        schema.Field("m_eKey", &CUIJoystick_KeyPC::m_eKey);
    }

    engine::Key m_eKey = engine::Key::F;

private:
    void OnDisabled() override { m_bPressing = false; }
    void OnFrame() override;

    /// The key pressed the joystick, and will let it go.
    bool m_bPressing = false;
};

/// The input record of one joystick event, with the pointer where the engine last saw it.
sUIInputData JoystickRecord(eMainCharacterJoystickID eJoystickID, sUIInputData::eInputType eInput, engine::Vec2 v2Dir,
                            engine::Vec2 v2Normalized);

/// Hands every event of the joystick to `onInput` as one input record with the joystick's id, for as long as `owner`
/// lives. Nothing is built while the signal has no subscriber. The input windows all wire their joysticks so.
void ForwardJoystickRecords(CUIJoystick& joystick, eMainCharacterJoystickID eJoystickID, const engine::Object& owner,
                            const engine::Signal<const sUIInputData&>& onInput);
