#pragma once

#include "core/timers.h"
#include "ui/ui_base.h"

namespace engine {
class Text;
}

/// Binds "Bt_KeFu" and "Bt_JoinQQGroup" to the host's support page and chat group, and shows each, and their
/// "Panel_JoinGroup", only where the host offers it.
void BindPlatformContacts(const CUIView& view, bool bClickSound);

/// Tells the player that the servers are being looked after, with the server's own words. The game stands still
/// until it is closed.
class UI_Game_TipsIsMaintain final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_TipsIsMaintain;
    UI_Game_TipsIsMaintain() : CUIBase(kID) {}

private:
    bool OnLoadWidget() override;
    /// A message that is not text leaves the template's words.
    void OnShowPre(const engine::Any& pData) override;

    engine::Ref<engine::Text> m_maintainTxt;
};

/// Sent by the minors' play-time limit: quit now, or save and quit. There is no other way out.
class CUI_Game_TipsSaveClose final : public CUIBase_SecondWnd, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_TipsSaveClose;
    CUI_Game_TipsSaveClose() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    void OnRelease() override { Frames::UnSub(this); }
    static void ExitOnClick();
    void SaveExitOnClick();
    /// A save that is still being written ends first; then the game is saved as it is now.
    void OnFrameCallback(float fDt) override;
    /// Whatever the save's outcome, the game ends.
    void OnSaveEnd(bool bSucc);

    bool m_bSaving = false;
};

/// Asks the player to rate the game, or to tell the makers what is wrong.
class CUI_Game_Tipscomment final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Tipscomment;
    CUI_Game_Tipscomment() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    void OnClickPraise();
    void OnClickTaunt();
};
