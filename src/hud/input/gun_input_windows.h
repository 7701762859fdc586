#pragma once

#include <span>
#include <string_view>

#include "core/timers.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/schema.h"
#include "player/input/input_record.h"
#include "ui/ui_base.h"

/// What the two windows of a manned gun share: their joysticks go to the set piece that shows them, as input
/// records, and the exit button or Escape asks that set piece to let go.
class CUIGunInputWnd : public CUIBase {
public:
    using CUIBase::CUIBase;

    /// The cooldown label; a template without one ignores it.
    void SetColdTimeText(std::string_view szText) const;
    /// Tells the subscribers that the player wants to leave the gun.
    void OnClickExit() { onExitCallback(); }

    engine::Signal<const sUIInputData&> onInputCallback;
    engine::Signal<> onExitCallback;

    struct sJoystickNode {
        std::string_view szNodeName;
        eMainCharacterJoystickID eJoystickID;
    };

protected:
    /// Wires the joysticks, the exit button and Escape.
    void LoadGunInput(std::span<const sJoystickNode> listJoystick);
};

/// The machine gun: a stick that turns it and a stick that fires.
class CUI_Game_Input_Turret : public CUIGunInputWnd, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Input_Turret;
    CUI_Game_Input_Turret() : CUIGunInputWnd(kID) {}

    void OnFrameCallback(float /*fDt*/) override {}

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& /*pData*/) override { Frames::Sub(this); }
    void OnHideEnd() override { Frames::UnSub(this); }
    void OnRelease() override { Frames::UnSub(this); }
};

/// The rifle: one stick that aims and fires.
class CUI_Game_Input_DaBa : public CUIGunInputWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Input_DaBa;
    CUI_Game_Input_DaBa() : CUIGunInputWnd(kID) {}

private:
    bool OnLoadWidget() override;
};

/// A pad that was to move the camera by dragging; it does nothing, and its drag is always zero.
class CUIInputCameraMove : public engine::Component, public engine::PressListener, public engine::DragListener {
public:
    static void Describe(engine::Schema<CUIInputCameraMove>& schema) {
        schema.Field("m_pWorldGO", &CUIInputCameraMove::m_pWorldGO);
    }

    void OnDrag(const engine::PointerEvent& /*eventData*/) override {}
    void OnPointerDown(const engine::PointerEvent& /*eventData*/) override {}
    void OnPointerUp(const engine::PointerEvent& /*eventData*/) override {}
    /// Always zero: the pad never records a drag.
    engine::Vec2 GetDirVector() const { return m_v2ScreenCurPoint - m_v2ScreenOriginPoint; }
    /// Does nothing; the camera is never moved by the pad.
    void ResetCamera() {}

    engine::Ref<engine::Node> m_pWorldGO;

private:
    engine::Vec2 m_v2ScreenCurPoint{0};
    engine::Vec2 m_v2ScreenOriginPoint{0};
};
