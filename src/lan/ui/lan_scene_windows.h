#pragma once

#include "lan/scene/fsm_functions.h"
#include "ui/ui_base.h"
#include "windows/world/scene_detail115_window.h"

namespace LAN {

/// Shown on the host once every player is down: end the game as it stands, or stand everyone up with 50 hit points
/// and save and quit together.
class CUI_Lan_Dead final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_Dead;
    /// The hit points that Save gives every player before the game is saved.
    static constexpr int kSaveHP = 50;
    CUI_Lan_Dead() : CUIBase(kID) {}

    /// Acts once for the life of the window: the game stops, and a later press does nothing.
    void OnClickCancel();
    /// Has no guard of its own: each player's character saves at most once.
    void OnClickSave();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    bool m_bClicked = false;
};

/// The detail board of a shared place, opened by its script function with the monster kinds that it lists. The
/// counts are taken as it opens.
template <class Record>
class CUI_Lan_SceneDetail : public CUISceneDetailWndBase {
protected:
    using CUISceneDetailWndBase::CUISceneDetailWndBase;

private:
    /// Anything but the window's own record, with its function, shows the window as it was.
    void OnShowPre(const engine::Any& pData) override;
};

/// The detail board of window 950, opened by `CLanFSMFunction_OpenUI_SceneDetail950`.
class CUI_Lan_SceneDetail950 final : public CUI_Lan_SceneDetail<sUI_Lan_SceneDetail950> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_SceneDetail950;
    CUI_Lan_SceneDetail950() : CUI_Lan_SceneDetail(kID) {}
};

/// The detail board of window 970, opened by `CLanFSMFunction_OpenUI_SceneDetail970`.
class CUI_Lan_SceneDetail970 final : public CUI_Lan_SceneDetail<sUI_Lan_SceneDetail970> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_SceneDetail970;
    CUI_Lan_SceneDetail970() : CUI_Lan_SceneDetail(kID) {}
};

}  // namespace LAN
