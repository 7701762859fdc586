#pragma once

#include "ui/ui_base.h"
#include "windows/world/rob_result_record.h"

/// The end of a robbery: what was got away with, and the two ways on, back to the last save or home with the wounds
/// dressed.
class CUI_Game_RobResult final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_RobResult;
    CUI_Game_RobResult() : CUIBase_SecondWnd(kID) {}

    /// Closes, throws the world away and loads it again from the last save.
    void OnClickReadDB();
    /// Closes and takes the player home with full hit points.
    void OnClickConfirm();

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Game_RobResult>() != nullptr; }
    void OnShowPre(const engine::Any& pData) override;
};
