#pragma once

#include <vector>

#include "core/timers.h"
#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// Shows "Bt_KeFu" and "Bt_JoinQQGroup", the host's support page and chat group, and their "Panel_JoinGroup", only
/// where the host offers them.
void ShowPlatformContacts(const CUIView& view);

/// Tells the player that the servers are being looked after, with the server's own words. The game stands still
/// until it is closed.
class UI_Game_TipsIsMaintain final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_TipsIsMaintain;
    UI_Game_TipsIsMaintain() : CUIBase(kID) {}

private:
    bool OnLoadWidget() override;
    static void OnClickKeFu();
    static void OnClickJoinQQ();
    /// A message that is not text leaves the template's words.
    void OnShowPre(const engine::Any& pData) override;

    engine::Ref<engine::Text> m_maintainTxt;
};

/// One notice of the login screen's notice board.
struct sUI_Game_NoticeData {
    std::string Name;
    /// The notice's body.
    std::string Dec;
    int Id = 0;
};

/// What the notice board is opened with.
struct sUI_Game_Notice {
    std::vector<int> PreViewData;
};

/// A row of the notice board: its name, and a click shows its body in the board's own text.
class CUINoticeItem final : public CScrollListItem {
public:
    struct sItemData : CScrollListItem::sBaseData {
        std::string szDec;
        std::string szName;
    };

    static void Describe(engine::Schema<CUINoticeItem>& schema);

    engine::Ref<engine::Text> Lb_Name;
    /// The board's text for the body of the chosen notice.
    engine::Ref<engine::Text> Lb_Dec;
    engine::Ref<engine::Button> button;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    void ButtonOnClick() const;

    std::shared_ptr<const sItemData> m_pCurData;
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
    /// Offers only what the host can open; where it can open neither, the book just thanks the player.
    void OnShowPre(const engine::Any& pData) override;
    void OnClickPraise();
    void OnClickTaunt();
};
