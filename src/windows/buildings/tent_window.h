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

    void UpdateView();
    void OnClickClose();
    void OnClickUnBind();
    void OnExUnBind(const engine::Any& obj);
    void OnClickUpgrade();
    void OnExUpgrade();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    int BuildingID() const { return m_pCurData ? m_pCurData->nBuildingID : 0; }

    std::shared_ptr<const sUI_Game_Tent> m_pCurData;
};
