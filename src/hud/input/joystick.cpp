/*
 * Turns pointer, mouse and keyboard input into joystick signals, and those signals into input
 * records. A press passes from OnPointerDown to ExecutePointerDown, at once or after a delay.
 * Drags then move m_CurPoint around m_OriginPoint, OnInputUpdate reports the direction and places
 * the images, and OnPointerUp ends the press with an up or a cancel. Nothing is accepted before
 * Init has stored the rest positions, and m_nPointerID ties drags and releases to the press that
 * began them. The PC components drive the CUIJoystick on their own node with made-up left-mouse
 * events or direct updates, and ForwardJoystickRecords passes the signals on.
 */
#include "hud/input/joystick.h"

#include <cmath>

#include "core/events.h"
#include "engine/base/plane.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"

namespace {

/// Squared lengths below this count as no position at all: a press made by a key carries none.
constexpr float kNoPositionSquared = 1e-10f;

// Sets nothing but the pointer, so ExecutePointerDown finds no position in the event and leaves
// the joystick at its rest point.
engine::PointerEvent MadeEvent(int nPointerID) {
    engine::PointerEvent event;
    event.pointer = nPointerID;
    return event;
}

}  // namespace

void CUIJoystick::Describe(engine::Schema<CUIJoystick>& schema) {
    schema.Field("m_eUpdateEnum", &CUIJoystick::m_eUpdateEnum);
    schema.Field("m_imgFront", &CUIJoystick::m_imgFront);
    schema.Field("m_imgBack", &CUIJoystick::m_imgBack);
    schema.Field("m_pCancelArea", &CUIJoystick::m_pCancelArea);
    schema.Field("m_bCanDrag", &CUIJoystick::m_bCanDrag);
    schema.Field("m_bPointerDownDelay", &CUIJoystick::m_bPointerDownDelay);
    schema.Field("JoystickDownEvent", &CUIJoystick::JoystickDownEvent);
    schema.Field("JoystickUpEvent", &CUIJoystick::JoystickUpEvent);
    schema.Field("JoystickEnterCancelEvent", &CUIJoystick::JoystickEnterCancelEvent);
    schema.Field("JoystickExitCancelEvent", &CUIJoystick::JoystickExitCancelEvent);
    schema.Method("Init", &CUIJoystick::Init);
    schema.Method("ExecutePointerDown", &CUIJoystick::ExecutePointerDown);
}

void CUIJoystick::OnCreated() {
    // Without a front image the node is switched off and focus changes are not subscribed to.
    if (!m_imgFront) {
        GetNode().SetActive(false);
        return;
    }
    m_subscriptions.Add([]() -> auto& { return engine::Input::OnFocusChanged(); }, this, &CUIJoystick::OnFocusChanged);
}

void CUIJoystick::OnEnabled() {
    // Until the delayed Init has run, presses, drags, releases and updates are all dropped.
    // Enabling again after Init keeps the rest positions already taken.
    if (!m_bInit) CallLater(kInitDelay, &CUIJoystick::Init);
}

void CUIJoystick::OnDisabled() {
    ForceCancel();
}

void CUIJoystick::OnFocusChanged(bool bFocused) {
    // ForceCancel does not check for a press itself, so the m_bPointerDown test keeps an idle
    // joystick from sending a cancel when the window loses focus.
    if (!bFocused && m_bInit && m_bPointerDown) ForceCancel();
}

// Ends a press through OnPointerUp, using the joystick's own pointer id so that the id check
// passes, and with m_bEnterCancel set so that listeners get a cancel and not an up. The flag is
// cleared again here because OnPointerUp returns before ClearPress when the press is still pending
// or Init has not run.
void CUIJoystick::ForceCancel() {
    m_bEnterCancel = true;
    OnPointerUp(MadeEvent(m_nPointerID));
    m_bEnterCancel = false;
    // This also drops a pending Init; OnEnabled schedules it again, since m_bInit is still false.
    CancelAllCalls();
    m_bPointerDown = false;
}

void CUIJoystick::Init() {
    if (m_bInit) return;
    m_bInit = true;
    if (m_imgFront) m_v2FrontRestPosition = m_imgFront->GetNode().GetRect().AnchoredPosition();
    if (m_imgBack) m_v2BackRestPosition = m_imgBack->GetNode().GetRect().AnchoredPosition();
    TakeRestPoint();
}

// Puts both images back at their anchored rest positions and takes the pixel position from there.
// The anchored position must be set before Position() is read, because PlaceImages moves the
// images in pixels and the read would otherwise return the last drawn place. The screen size and
// scale are kept so that OnInputUpdate can tell when the rest point is out of date.
void CUIJoystick::TakeRestPoint() {
    m_v2RestScreenSize = engine::Screen::Size();
    m_fRestCanvasScale = GetCanvasScale();
    if (m_imgFront) {
        m_imgFront->GetNode().GetRect().SetAnchoredPosition(m_v2FrontRestPosition);
        m_InitPoint = engine::Flat(m_imgFront->GetNode().Position());
    }
    if (m_imgBack) m_imgBack->GetNode().GetRect().SetAnchoredPosition(m_v2BackRestPosition);
    m_CurPoint = m_InitPoint;
    m_OriginPoint = m_InitPoint;
}

bool CUIJoystick::IsPointerDownPending() const {
    return IsCallPending(&CUIJoystick::ExecutePointerDown);
}

void CUIJoystick::OnPointerDown(const engine::PointerEvent& eventData) {
    if (!m_bInit || OwnsPointer()) return;
    // On a desktop only the left mouse button presses a joystick.
    if (eventData.pointer != engine::kLeftMouse) return;
    m_pCurrentDownData = eventData;
    if (!m_bPointerDownDelay) {
        ExecutePointerDown();
        return;
    }
    // A second press within the delay replaces the first and starts the delay over.
    CancelCall(&CUIJoystick::ExecutePointerDown);
    CallLater(kPointerDownDelay, &CUIJoystick::ExecutePointerDown);
}

void CUIJoystick::ExecutePointerDown() {
    m_bPointerDown = true;
    m_nPointerID = m_pCurrentDownData.pointer;
    const engine::Vec2 v2Pos = m_pCurrentDownData.position;
    // A press with a position moves the whole joystick under the pointer: (3, 4) has a squared
    // length of 25 and becomes both origin and current point. A key press at (0, 0) gives 0 and
    // leaves both at rest.
    if (glm::dot(v2Pos, v2Pos) >= kNoPositionSquared) {
        m_CurPoint = v2Pos;
        m_OriginPoint = v2Pos;
    }
    onJoystickDown(GetDirVector(), GetNormalizedVector());
    JoystickDownEvent();
}

void CUIJoystick::OnDrag(const engine::PointerEvent& eventData) {
    if (!m_bInit || !m_imgBack || eventData.pointer != m_nPointerID) return;
    const engine::Vec2 v2Pos = eventData.position;
    // The cancel area is tested with the raw pointer position, since the clamped point below may
    // never reach an area outside the radius.
    UpdateCancelArea(v2Pos);
    const float fRadius = m_imgBack->GetNode().GetRect().Size().x / 2 * GetCanvasScale();
    const engine::Vec2 v2Offset = v2Pos - m_OriginPoint;
    const float fDistance = glm::length(v2Offset);
    // Keeps the knob within the back image's radius. With a width of 200 and a scale of 1.5 the
    // radius is 150 pixels, so an offset of (300, 0) becomes (150, 0), while (60, 80), of length
    // 100, is used as it is.
    m_CurPoint = fDistance > fRadius ? m_OriginPoint + v2Offset / fDistance * fRadius : v2Pos;
}

// Fires the enter and exit events on a change of side only, not on each drag inside the area. The
// flag left here decides whether the release counts as a cancel.
void CUIJoystick::UpdateCancelArea(engine::Vec2 v2Pos) {
    const bool bInside = IsPointerInCancelArea(v2Pos);
    if (bInside && !m_bEnterCancel) {
        m_bEnterCancel = true;
        JoystickEnterCancelEvent();
    } else if (!bInside && m_bEnterCancel) {
        m_bEnterCancel = false;
        JoystickExitCancelEvent();
    }
}

bool CUIJoystick::IsPointerInCancelArea(engine::Vec2 v2PointerPos) const {
    if (!m_pCancelArea) return false;
    // The radius is taken from the area as it is drawn, in pixels, so that the zone matches its picture whatever
    // the canvas scale.
    const float fRadius = m_pCancelArea->GetRect().WorldRect().Size().x / 2;
    return glm::distance(v2PointerPos, engine::Flat(m_pCancelArea->Position())) < fRadius;
}

float CUIJoystick::GetCanvasScale() const {
    const auto* pCanvas = GetNode().GetInParents<engine::Canvas>();
    return pCanvas ? pCanvas->ScaleFactor() : 1.0f;
}

// Measures from where the images stand, not from m_CurPoint, so it reflects the last PlaceImages.
// An offset of (50, 0) on a back image 200 wide gives 0.5. A missing image or an empty back image
// gives zero and avoids the division.
engine::Vec2 CUIJoystick::GetNormalizedVector() const {
    if (!m_imgBack || !m_imgFront) return engine::Vec2{0};
    auto& back = m_imgBack->GetNode().GetRect();
    const engine::Vec2 v2HalfSize = back.Size() / 2.0f;
    if (v2HalfSize.x <= 0 || v2HalfSize.y <= 0) return engine::Vec2{0};
    const engine::Vec2 v2Offset = m_imgFront->GetNode().GetRect().AnchoredPosition() - back.AnchoredPosition();
    return v2Offset / v2HalfSize;
}

// The three frame hooks share OnInputUpdate, and m_eUpdateEnum lets one of them through, so the
// long-press time is not counted twice in a frame.
void CUIJoystick::OnFrame() {
    if (m_eUpdateEnum == eJoystickUpdateEnum::EveryFrame) OnInputUpdate(engine::Time::Delta());
}

void CUIJoystick::OnLateFrame() {
    if (m_eUpdateEnum == eJoystickUpdateEnum::EveryFrameLate) OnInputUpdate(engine::Time::Delta());
}

void CUIJoystick::OnPhysicsStep() {
    if (m_eUpdateEnum == eJoystickUpdateEnum::EveryPhysicsStep) OnInputUpdate(engine::kPhysicsStepSeconds);
}

void CUIJoystick::OnInputUpdate(float fDeltaTime) {
    if (!m_bInit) return;
    // The rest point is retaken only between presses, because TakeRestPoint resets the current and
    // origin points and would break off a drag.
    if (!OwnsPointer() && (engine::Screen::Size() != m_v2RestScreenSize || GetCanvasScale() != m_fRestCanvasScale))
        TakeRestPoint();
    if (!m_bCanDrag) {
        // A joystick that can't be dragged reports zero vectors while held, and never reaches the
        // long-press count.
        if (m_bPointerDown) onJoystickUpdate(engine::Vec2{0}, engine::Vec2{0});
        return;
    }
    const engine::Vec2 v2Dir = GetDirVector();
    // Long-press time grows only while the direction is outside the dead zone. Going back inside
    // pauses the count without clearing it; ClearPress does that.
    if (glm::length(v2Dir) >= kDragDeadZone) {
        if (!m_bLongPress) {
            m_fLongPressTimeCount += fDeltaTime;
            if (m_fLongPressTimeCount >= LONG_PRESS_DURATION) {
                m_bLongPress = true;
                m_fLongPressTimeCount = 0;
                if (m_bPointerDown) onJoystickStartLongPress(v2Dir, GetNormalizedVector());
            }
        }
        if (m_bPointerDown) onJoystickUpdate(v2Dir, GetNormalizedVector());
    }
    PlaceImages();
}

void CUIJoystick::PlaceImages() const {
    if (m_imgFront) m_imgFront->GetNode().SetPosition({m_CurPoint, 0});
    if (m_imgBack) m_imgBack->GetNode().SetPosition({m_OriginPoint, 0});
}

void CUIJoystick::OnPointerUp(const engine::PointerEvent& eventData) {
    if (!m_bInit) return;
    // A release within the delay withdraws the press, so listeners hear neither a down nor an up.
    // This comes before the id check because m_nPointerID is not set until ExecutePointerDown.
    if (IsPointerDownPending()) {
        CancelCall(&CUIJoystick::ExecutePointerDown);
        return;
    }
    if (eventData.pointer != m_nPointerID) return;
    m_bPointerDown = false;
    if (m_bEnterCancel) {
        onJoystickCancel();
        JoystickExitCancelEvent();
    } else {
        onJoystickUp(GetDirVector(), GetNormalizedVector(), m_bLongPress);
    }
    JoystickUpEvent();
    // Must follow the signals, which still need the direction and the long-press flag of this
    // press.
    ClearPress();
}

void CUIJoystick::ClearPress() {
    m_bLongPress = false;
    m_fLongPressTimeCount = 0;
    m_bEnterCancel = false;
    m_CurPoint = m_InitPoint;
    m_OriginPoint = m_InitPoint;
    m_nPointerID = kNoPointer;
}

// The raw axes decide whether a move is on, and the smoothed ones give its direction. A vote
// against input reads as both axes at zero, so a move in progress is ended.
void CUIJoystick_MovePC::OnPhysicsStep() {
    const bool bFree = Events::Vote(eMSG::EVENT::Vote_NotBlockInput);
    const float fHorizontal = bFree ? engine::Input::RawAxis("Horizontal") : 0;
    const float fVertical = bFree ? engine::Input::RawAxis("Vertical") : 0;
    if (fHorizontal == 0 && fVertical == 0) {
        if (m_bIsMoving) MoveEnd();
        return;
    }
    if (!m_bIsMoving) {
        MoveStart();
    } else {
        PressAgainIfDropped();
    }
    const engine::Vec2 v2Smoothed{engine::Input::Axis("Horizontal"), engine::Input::Axis("Vertical")};
    const float fLength = glm::length(v2Smoothed);
    // Scales to length 1: (0.3, 0.4) becomes (0.6, 0.8). The smoothed axes can still be zero when
    // the raw ones are not, hence the test before dividing.
    Move(fLength > 0 ? v2Smoothed / fLength : engine::Vec2{0});
}

// Restores the press when the joystick was cancelled, as by a loss of focus, while the keys stayed
// down. A pending press is left alone, since pressing again on each physics step would keep
// restarting its delay.
void CUIJoystick_MovePC::PressAgainIfDropped() {
    auto* pJoystick = GetNode().Get<CUIJoystick>();
    if (!pJoystick || !pJoystick->IsActiveAndEnabled() || !pJoystick->IsInit()) return;
    if (pJoystick->OwnsPointer() || pJoystick->IsPointerDownPending()) return;
    pJoystick->OnPointerDown(MadeEvent(engine::kLeftMouse));
}

void CUIJoystick_MovePC::MoveStart() {
    if (auto* pJoystick = GetNode().Get<CUIJoystick>()) pJoystick->OnPointerDown(MadeEvent(engine::kLeftMouse));
    m_bIsMoving = true;
}

void CUIJoystick_MovePC::Move(engine::Vec2 v2Dir) {
    // Signals the listeners directly and leaves m_CurPoint alone, so keyboard movement does not
    // shift the knob.
    if (auto* pJoystick = GetNode().Get<CUIJoystick>()) pJoystick->onJoystickUpdate(v2Dir, engine::Vec2{0});
}

void CUIJoystick_MovePC::MoveEnd() {
    if (auto* pJoystick = GetNode().Get<CUIJoystick>()) pJoystick->OnPointerUp(MadeEvent(engine::kLeftMouse));
    m_bIsMoving = false;
}

void CUIJoystick_ShootPC::OnFrame() {
    // Updates are sent only for a hold whose start was seen here. The release is handled first, so
    // its frame sends no further update.
    if (engine::Input::WentDown(kShootKey)) m_bPointerDown = true;
    if (engine::Input::WentUp(kShootKey)) {
        auto* pJoystick = GetNode().Get<CUIJoystick>();
        if (m_bPointerDown && pJoystick) pJoystick->OnPointerUp(MadeEvent(engine::kLeftMouse));
        m_bPointerDown = false;
    }
    if (engine::Input::IsHeld(kShootKey) && m_bPointerDown) {
        if (auto* pJoystick = GetNode().Get<CUIJoystick>())
            pJoystick->onJoystickUpdate(engine::Vec2{0}, engine::Vec2{0});
    }
}

void CUIJoystick_KeyPC::OnFrame() {
    auto* pJoystick = GetNode().Get<CUIJoystick>();
    if (!pJoystick) return;
    if (engine::Input::WentDown(m_eKey) && Events::Vote(eMSG::EVENT::Vote_NotBlockInput) && !pJoystick->OwnsPointer()) {
        pJoystick->OnPointerDown(MadeEvent(engine::kLeftMouse));
        // Remembers whether the joystick took the press, as it ignores one before Init. The key's
        // release then ends nothing when its press was refused.
        m_bPressing = pJoystick->OwnsPointer() || pJoystick->IsPointerDownPending();
    }
    if (engine::Input::WentUp(m_eKey) && std::exchange(m_bPressing, false)) {
        pJoystick->OnPointerUp(MadeEvent(engine::kLeftMouse));
    }
}

sUIInputData JoystickRecord(eMainCharacterJoystickID eJoystickID, sUIInputData::eInputType eInput, engine::Vec2 v2Dir,
                            engine::Vec2 v2Normalized) {
    return {.nJoystickID = static_cast<std::int32_t>(eJoystickID),
            .eInput = eInput,
            .v2Dir = v2Dir,
            .v2Normalized = v2Normalized,
            .v2ScreenPos = engine::Input::MousePosition()};
}

void ForwardJoystickRecords(CUIJoystick& joystick, eMainCharacterJoystickID eJoystickID, const engine::Object& owner,
                            const engine::Signal<const sUIInputData&>& onInput) {
    using eInputType = sUIInputData::eInputType;
    // Holds onInput by reference, so the signal must outlive these subscriptions. Whether it has
    // listeners is checked at each send, so those added later are served too.
    const auto send = [eJoystickID, &onInput](eInputType eInput, engine::Vec2 v2Dir, engine::Vec2 v2Normalized) {
        if (!onInput.IsEmpty()) onInput(JoystickRecord(eJoystickID, eInput, v2Dir, v2Normalized));
    };
    joystick.onJoystickDown.Add(&owner, [send](engine::Vec2 v2Dir, engine::Vec2 v2Normalized) {
        send(eInputType::PointerDown, v2Dir, v2Normalized);
    });
    joystick.onJoystickUpdate.Add(&owner, [send](engine::Vec2 v2Dir, engine::Vec2 v2Normalized) {
        send(eInputType::PointerUpdate, v2Dir, v2Normalized);
    });
    joystick.onJoystickStartLongPress.Add(&owner, [send](engine::Vec2 v2Dir, engine::Vec2 v2Normalized) {
        send(eInputType::StartLongPress, v2Dir, v2Normalized);
    });
    joystick.onJoystickUp.Add(&owner, [send](engine::Vec2 v2Dir, engine::Vec2 v2Normalized, bool bLongPress) {
        send(bLongPress ? eInputType::PointerUpLongPress : eInputType::PointerUp, v2Dir, v2Normalized);
    });
    joystick.onJoystickCancel.Add(&owner, [send] { send(eInputType::Cancel, engine::Vec2{0}, engine::Vec2{0}); });
}
