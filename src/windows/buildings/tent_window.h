#pragma once

#include <memory>

#include "ui/ui_base.h"
#include "windows/buildings/building_window_records.h"

// Texts of the tent's window that its tests look for too.
inline constexpr int kTextLastLevel = 2172;
inline constexpr int kTextInfo = 5089;

/// A tent: its level and how many workers it houses, raising it a level, and taking it off its point. It reads the
/// tent afresh when it opens and after a raise, and follows nothing else.
class CUI_Game_Tent final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Tent;
    CUI_Game_Tent() : CUIBase_SecondWnd(kID) {}

    /// Redraws the tent's name, level and room for workers, and the raise button while a level lies above.
    void UpdateView();
    /// Closes; Escape does the same.
    void OnClickClose();
    /// Asks whether to take the tent off its point.
    void OnClickUnBind();
    /// The yes of that question: takes the tent down and closes.
    void OnExUnBind(const engine::Any& obj);
    /// Opens the cost window of the next level; at the last level a tip says so.
    void OnClickUpgrade();
    /// The cost is paid: raises the tent a level and redraws.
    void OnExUpgrade();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    int BuildingID() const { return m_pCurData ? m_pCurData->nBuildingID : 0; }

    std::shared_ptr<const sUI_Game_Tent> m_pCurData;
};
