#pragma once

#include <cstdint>

#include "items/windows/count_picker.h"
#include "ui/widgets/material_item.h"
#include "windows/buildings/furnace_pick_number_record.h"

/// How many units of a material to put into the furnace, with what they will turn into.
class CUI_Game_FurnacePickNumber : public CUICountPickerOf<sUI_Game_FurnacePickNumber> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_FurnacePickNumber;
    CUI_Game_FurnacePickNumber() : CUICountPickerOf(kID) {}

    /// Hands the count, brought into 1 to the most, to the opener's callback with its own data, and closes.
    void OnClickConfirm();
    /// Closes without a count; Escape does the same.
    void OnClickClose();
    /// Shows the detail of the material while it is pressed, on the left.
    void OnSourceItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID, engine::Node* pTransform);
    /// Shows the detail of the product while it is pressed, on the right.
    void OnTargetItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID, engine::Node* pTransform);

private:
    bool OnLoadWidget() override;
    /// A record without units to pick, or for a material that the furnace takes no recipe for, hides it at once.
    void OnShowEnd(const engine::Any& pData) override;
    void InitView();
    void UpdateView() override;
};

/// How many units of fuel to load, with how long they will burn.
class CUI_Game_FuelPickNumber : public CUICountPickerOf<sUI_Game_FuelPickNumber> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_FuelPickNumber;
    CUI_Game_FuelPickNumber() : CUICountPickerOf(kID) {}

    /// Hands the count, brought into 1 to the most, to the opener's callback, and closes.
    void OnClickConfirm();
    /// Closes without a count; Escape does the same.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
    void InitView();
    void UpdateView() override;
};
