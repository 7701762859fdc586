#pragma once

#include <memory>

#include "ui/ui_base.h"
#include "windows/character/condition_wnd_record.h"

/// Asks the player to pay what a condition group demands: its rows, and a slider button that takes the cost once
/// the bar has run. Paying and closing are two separate ends, each with its own callback.
class CUI_Game_ConditionWnd : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_ConditionWnd;
    CUI_Game_ConditionWnd() : CUIBase_SecondWnd(kID) {}

    /// Starts the bar that pays, blocking the other windows while it runs; nothing while the player cannot pay or a bar
    /// runs.
    void OnClickConfirm();
    /// The bar has run: takes the cost, calls the success callback once, never the close one, and closes. Nothing is
    /// taken when the player can no longer pay.
    void OnExConfirm();
    /// Closes without paying, after the close callback, which runs once.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override;
    void OnShowPre(const engine::Any& pData) override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;

    /// Both groups, with the error tip of the first that fails.
    bool CanPay(bool bTell) const;
    void ReleaseBlock();

    std::shared_ptr<sUI_Game_ConditionWnd> m_pCurData;
    bool m_bBlocking = false;
};
