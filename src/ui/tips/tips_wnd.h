#pragma once

#include "ui/tips_system.h"
#include "ui/ui_base.h"

/// The one yes/no box of the game. A second request while it is open takes its place.
class CUI_Game_TipsWnd : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_TipsWnd;
    CUI_Game_TipsWnd() : CUIBase_SecondWnd(kID) {}

    void ShowTips(eTipsUrgentType eType, std::string_view szTitle, std::string_view szText,
                  ITipsSystem::Action onClickYes, ITipsSystem::Action onClickNo, engine::Any pReceiptData,
                  eTipsWndAnchor eAnchor);

    /// Escape answers No.
    void OnClickYes() { Answer(m_onClickYes); }
    void OnClickNo() { Answer(m_onClickNo); }
    void OnContentSizeChange(engine::Vec2 v2Change);

private:
    bool OnLoadWidget() override;
    void OnHideEnd() override;

    void Answer(ITipsSystem::Action& onAnswer);

    ITipsSystem::Action m_onClickYes;
    ITipsSystem::Action m_onClickNo;
    engine::Any m_pReceiptData;
    /// Counts the requests, so that an answer can tell whether its callback asked for a box of its own.
    int m_nRequest = 0;
};
