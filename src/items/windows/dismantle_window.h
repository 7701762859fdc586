#pragma once

#include <memory>

#include "items/windows/item_window_records.h"
#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"

/// Takes an item apart: one unit, or the whole stack. The yields and the fitted parts go to the owner's Bag.
class CUI_Game_Dismantle : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Dismantle;
    CUI_Game_Dismantle() : CUIBase_SecondWnd(kID) {}

    /// Takes one unit apart, or the whole stack: the yields and every fitted part go to the owner's bag, with a tip
    /// each; then the opener's callback runs and the window closes.
    void OnClickConfirm() { Dismantle(false); }
    void OnClickConfirmAll() { Dismantle(true); }
    /// Shows a yield's detail while it is pressed.
    void OnItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nMaterialID, engine::Node* pTransform);

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    /// The whole stack gives each yield once per unit, but the parts only once.
    void Dismantle(bool bWholeStack);

    std::shared_ptr<sUI_Game_Dismantle> m_pCurData;
};
