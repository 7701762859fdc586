#pragma once

#include <memory>

#include "items/windows/item_window_records.h"
#include "ui/ui_base.h"

class CMaterial;

/// Restores an item to full durability for the costs of its repair group, once its owner holds the blueprint it
/// depends on.
class CUI_Game_Repair : public CUIRecordWnd<sUI_Game_Repair, CUIBase_SecondWnd, true> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Repair;
    CUI_Game_Repair() : CUIRecordWnd(kID) {}

    void OnClickConfirm();
    void OnExConfirm();
    void OnBlueprintPointerDown();
    void OnBlueprintPointerUp();
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnShowEnd(const engine::Any& pData) override;

    CMaterial* Item() const;
    bool HasBlueprint(const CMaterial& item) const;
    bool CanPay(const CMaterial& item) const;
};
