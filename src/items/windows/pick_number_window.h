#pragma once

#include "items/windows/count_picker.h"
#include "items/windows/item_window_records.h"

/// Asks how many units of an item to take, and calls back with the count just before it hides.
class CUI_Game_PickNumber : public CUICountPickerOf<sUI_Game_PickNumber> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_PickNumber;
    CUI_Game_PickNumber() : CUICountPickerOf(kID) {}

    /// Answers with the largest count, and closes.
    void OnClickAll();
    /// Answers with the count, brought into 1..maximum, and closes.
    void OnClickConfirm();
    /// Closes without an answer; Escape does the same.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
    void InitView();
    void UpdateView() override;
    /// Hands the count back, then hides.
    void Answer(int nNum);
};
