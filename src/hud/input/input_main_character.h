#pragma once

#include "core/events.h"
#include "core/timers.h"
#include "engine/base/ordered_map.h"
#include "hud/input/hud_buttons.h"
#include "hud/input/see_through_hud.h"
#include "hud/input/whole_hud_parts.h"
#include "hud/world/hud_cover.h"
#include "player/input/input_record.h"
#include "player/input/operate_request.h"
#include "ui/ui_base.h"

class COperatePoint;
class COperatePointManager;
class CUIJoystick;

/// The HUD through which the player drives the main character: the joysticks, the operate button for the nearest
/// interaction point, the menu buttons and the panel groups. Every joystick event leaves it as one input record.
class CUI_Game_Input_MainCharacter : public CUIBase,
                                     public BaseCore::IFrameHandler,
                                     public BaseCore::IEventExecuteSink {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Input_MainCharacter;
    CUI_Game_Input_MainCharacter() : CUIBase(kID) {}

    /// Shows or hides the fire button of rapid-fire weapons.
    void SetShootJoystickEnable(bool bEnable) const;
    void SetNotJoystickPanelActive(bool bActive) const;
    /// One more or one less hide lock on a panel group; a group that the HUD lacks is ignored.
    void PanelVisible_SubHideLock(CUIInputPanelVisible::ePanelEnum ePanel) const;
    void PanelVisible_UnsubHideLock(CUIInputPanelVisible::ePanelEnum ePanel) const;

    /// Replaces whichever manager was bound.
    void BindOpreatePointManager(COperatePointManager* pManager);
    /// Only the bound manager can unbind itself.
    void UnBindOpreatePointManager(COperatePointManager* pManager);

    /// Opens the character and bag window.
    void OnClickBag();
    /// Opens the settings window.
    void OnClickSetting();
    /// Opens the diamond shop.
    void OnClickShop();
    /// Opens the debug window.
    void OnClickGM();
    /// Opens the save window.
    void OnClickSave();
    /// Opens the worker window; refused with a tip when a scene votes against it or there are no workers.
    void OnClickWorker();
    /// Opens the quick-shortcut bar beside its button, for the current character.
    void OnClickChangeShortcut();
    /// Opens the Steam settings window.
    void OnClickSteamSetting();

    /// A press of the operate button at the current point. A point without a timed operation is clicked at once; one
    /// that blocks in a fight, or whose condition fails, is refused; otherwise the press goes to
    /// `onOperatePointCallback` with the point's operation, and its end comes back to `OnOperateFinishCallback`.
    void OnOperatePointDown(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir, engine::Vec2 v2Normalized);
    /// The release of the operate button, passed to `onOperatePointCallback` with an empty operation.
    void OnOperatePointUp(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir, engine::Vec2 v2Normalized,
                          bool bIsLongPress);
    /// The trigger moment of a timed operation; the HUD does nothing then.
    void OnOperateTriggerCallback(COperatePoint* pPoint, const std::string& szParam);
    /// Clicks the point whose operation has ended; a looping point is pressed again on the next frame.
    void OnOperateFinishCallback(COperatePoint* pPoint, const engine::Any& obj);
    void OnOperateKeyboardTweenFinish() const;

    void OnFrameCallback(float fDt) override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The point that the operate button shows now; null while it is hidden.
    COperatePoint* GetCurOperatePoint() const { return m_pCurOperatePoint.Get(); }

    /// Keeps the labels of the world under the play screen that is up, if any. A step of the frame after the cameras
    /// have moved and the names have taken their places, so that what it keeps clear is where it is drawn.
    static void KeepLabelsUnderTheShownControls();

    /// Every joystick event of the move, attack, shoot, mount and fast-run controls.
    engine::Signal<const sUIInputData&> onInputCallback;
    /// Presses and releases of the operate button.
    engine::Signal<const sUIInputData&, const sUIInputOperateData&> onOperatePointCallback;
    /// The home button's request to walk home.
    engine::Signal<const sUIInputOperateData&> onBackHomeCallback;

private:
    /// Keeps the labels of the world under every part of the play screen, the use button's line included.
    void KeepLabelsUnderTheControls();
    /// Brings the use button up for the point in reach, with its line to it, or takes it down.
    void UpdateOperateButton();
    struct sMenuButton {
        std::string_view szNodeName;
        void (CUI_Game_Input_MainCharacter::*onClick)();
    };
    static std::span<const sMenuButton> MenuButtons();

    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;

    void BindJoystick(std::string_view szNodeName, eMainCharacterJoystickID eJoystickID);
    void LoadPanelGroups();
    void Unsubscribe();
    void CheckPanelContent() const;
    void CheckPanelDown() const;

    void HideOperateButton();

    engine::Ref<COperatePointManager> m_pOperatePointManager;
    engine::Ref<COperatePoint> m_pCurOperatePoint;
    engine::Ref<engine::Node> m_pJoystick_Operate;
    engine::Ref<engine::Node> m_pLine_Operate;
    bool m_bWaitingOperateInvoke = false;
    /// Whether the character's window has been readied since the play screen came up.
    bool m_bBagPrepared = false;
    CHudCover m_hudCover;
    CWholeHudParts m_whole;
    CSeeThroughHud m_seeThrough;
    /// Lays the shade of a window that dims the world over the world's labels too.
    CHudCover m_windowShade;
    /// Hides whole the world's labels that a window which dims nothing stands over, rather than have them cut at its
    /// edges.
    CHudCover m_windowCover;
    engine::OrderedMap<CUIInputPanelVisible::ePanelEnum, engine::Ref<CUIInputPanelVisible>> m_dicPanelVisiable;
};
