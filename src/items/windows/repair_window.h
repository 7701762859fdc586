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

    /// Starts the repair bar, blocking the other windows while it runs; refused with a tip for an item as good as new,
    /// or without the blueprint or the costs.
    void OnClickConfirm();
    /// The bar has filled: takes the costs, restores full durability, calls the opener's callback and closes; nothing
    /// when the item, the blueprint or the costs are gone meanwhile.
    void OnExConfirm();
    /// Shows the blueprint's detail while it is pressed.
    void OnBlueprintPointerDown();
    /// Hides that detail.
    void OnBlueprintPointerUp();
    /// Closes without repairing; Escape does the same.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnShowEnd(const engine::Any& pData) override;

    CMaterial* Item() const;
    bool HasBlueprint(const CMaterial& item) const;
    bool CanPay(const CMaterial& item) const;
    static bool IsAsGoodAsNew(const CMaterial& item);
};
