#pragma once

#include <cstdint>
#include <memory>

#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"
#include "windows/buildings/furniture_record.h"

/// A furniture point of a rented room: the pieces of its kind, the one standing there marked. A piece from the bag is
/// set there in place of the one before, which goes back to the bag, or the piece there is taken away.
class CUI_Game_Furniture final : public CUIRecordWnd<sUI_Game_Furniture> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Furniture;
    CUI_Game_Furniture() : CUIRecordWnd(kID) {}

    /// Lists every piece of the point's kind with the count in the bag, the one standing there marked and those the bag
    /// lacks faded; the take-away button shows while a piece stands there.
    void UpdateView();
    /// A click sets that piece from the bag at the point, the one before going back to the bag, and closes; a long
    /// press shows its detail. Nothing for the piece already there or one the bag lacks.
    void OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                        engine::Node* pTransform);
    /// Takes the piece at the point back into the bag, with a tip, and closes; nothing while none stands there.
    void OnClickDelete();
    /// Closes without a change; Escape does the same.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    /// The piece standing at the point; 0 for none.
    int Placed() const;
    /// Back to the bag, with the line that announces it.
    static void ReturnToBag(int nItemID);
};
