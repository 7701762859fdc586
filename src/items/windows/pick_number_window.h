#pragma once

#include <memory>
#include <string>

#include "items/windows/item_window_records.h"
#include "ui/ui_base.h"

/// Asks how many units of an item to take, and calls back with the count just before it hides.
class CUI_Game_PickNumber : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_PickNumber;
    CUI_Game_PickNumber() : CUIBase_SecondWnd(kID) {}

    void OnClickReduce();
    void OnClickAdd();
    void OnClickAll();
    void OnClickConfirm();
    void OnClickClose();
    void OnInputFieldEndEditCallback(const std::string& szText);
    void OnSldierChangeCallback(float fValue);

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override { m_pCurData.reset(); }
    void OnRelease() override {
        m_pCurData.reset();
        m_nCurNumber = 0;
    }

    void InitView();
    void UpdateView();
    /// Hands the count back, then hides.
    void Answer(int nNum);

    std::shared_ptr<sUI_Game_PickNumber> m_pCurData;
    int m_nCurNumber = 0;
};
