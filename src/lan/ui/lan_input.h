#pragma once

#include <string>
#include <vector>

#include "core/timers.h"
#include "engine/base/signal.h"
#include "engine/scene/schema.h"
#include "hud/input/see_through_hud.h"
#include "hud/input/whole_hud_parts.h"
#include "hud/world/hud_cover.h"
#include "player/input/input_record.h"
#include "ui/ui_base.h"

class CUIJoystick;
namespace engine {
class Camera;
}

namespace LAN {

class CLanOperatePoint;

/// A timed operation of an operate point in a shared place: the character's operate behaviour fills its progress bar
/// over the time, then hands the point back, which raises the point's click.
struct sLanUIInputOperateData {
    /// Seconds.
    float fOperateTime = 0;
    /// Written on the progress bar while the operation runs.
    std::string szTips;
    engine::Ref<CLanOperatePoint> pTargetOperatePoint;
    engine::Callback<CLanOperatePoint*> onFinishCallback;
};

/// The controls of a player in a shared place: the move, attack, shoot, mount and fast-run sticks, the operate button
/// with its line towards the point on offer, and the bag button. It holds no character state and sends nothing over
/// the network: every stick event leaves as one input record to whoever joined its lists, which is this machine's
/// player's character.
class CUI_Lan_Input final : public CUIBase, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_Input;
    CUI_Lan_Input() : CUIBase(kID) {}

    /// Offers the fire button of rapid-fire weapons, or takes it away.
    void SetShootJoystickEnable(bool bEnable) const;
    /// Opens the character window.
    void OnClickBag();
    void OnFrameCallback(float fDt) override;

    // The five sticks; each event leaves as one record, dropped while nobody listens.
    void OnJoystickDown(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir, engine::Vec2 v2Normalized);
    void OnJoystickUpdate(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir, engine::Vec2 v2Normalized);
    void OnJoystickStartLongPress(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir, engine::Vec2 v2Normalized);
    void OnJoystickUp(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir, engine::Vec2 v2Normalized,
                      bool bIsLongPress);
    /// A cancel carries no drag.
    void OnJoystickCancel(eMainCharacterJoystickID eJoystickID);

    /// The operate button, on the point on offer: a point without an operate time is clicked at once; else the press
    /// and its release go to `onOperatePointCallback`, the press with the point's time and tips. Nothing without a
    /// live point, or while nobody listens.
    void OnOperatePointDown(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir, engine::Vec2 v2Normalized);
    void OnOperatePointUp(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir, engine::Vec2 v2Normalized,
                          bool bIsLongPress);
    /// The character's operation has ended: the point decides whether its click goes through.
    void OnOperateFinishCallback(CLanOperatePoint* pPoint);

    /// The point that the operate button shows now; null while it is hidden.
    CLanOperatePoint* GetCurOperatePoint() const { return m_pCurOperatePoint.Get(); }

    /// Keeps the labels of the world clear of the shown play screen, once the names have taken their places in the
    /// frame and whatever the other machine moves has been moved: run after every late hook.
    static void KeepLabelsClearOfTheShown();

    /// Every event of the move, attack, shoot, mount and fast-run sticks.
    engine::Signal<const sUIInputData&> onInputCallback;
    /// Presses and releases of the operate button; a release carries an empty operation.
    engine::Signal<const sUIInputData&, const sLanUIInputOperateData&> onOperatePointCallback;

private:
    bool OnLoadWidget() override;
    void BindJoystick(CUIJoystick& joystick, eMainCharacterJoystickID eJoystickID);
    void Hand(eMainCharacterJoystickID eJoystickID, sUIInputData::eInputType eInput, engine::Vec2 v2Dir,
              engine::Vec2 v2Normalized);
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;
    /// Keeps the labels of the world within the view and beneath these controls and the chat's.
    void KeepLabelsClear();
    /// Brings the use button up for the point in reach, with its line to it, or takes it down.
    void UpdateOperateButton();

    engine::Ref<engine::Node> m_pJoystick_Operate;
    engine::Ref<CLanOperatePoint> m_pCurOperatePoint;
    engine::Ref<engine::Node> m_pLine_Operate;
    CHudCover m_hudCover;
    /// Lays the shade of a window that dims the world over the world's labels too.
    CHudCover m_windowShade;
    /// Hides whole the world's labels that a window which dims nothing stands over, rather than have them cut at its
    /// edges.
    CHudCover m_windowCover;
    CWholeHudParts m_wholeName;
    CWholeHudParts m_wholeControls;
    CSeeThroughHud m_seeThrough;
};

/// On the screen, in pixels: what the controls and the chat of a shared place let be seen through them while it lies
/// beneath them: the fighters who are shown and alive, players and creatures alike, the places that a marker stands
/// over, the names of places, and the points of work.
std::vector<engine::Rect> WhatTheSharedScreenMayHide(const engine::Camera& camera);
/// On the screen, in pixels: what this machine's player must see through any control over it, the foes that fight her
/// or are near enough to, each by what is drawn of it with its plate, and the things that the markers stand over.
std::vector<engine::Rect> WhatThisPlayerMustSee(const engine::Camera& camera);

/// Kept for the window id that the game reserves for the end of a shared game; no window is made of it.
class CUI_Lan_End final : public engine::Component {
public:
    static void Describe(engine::Schema<CUI_Lan_End>& /*schema*/) {}
};

}  // namespace LAN
