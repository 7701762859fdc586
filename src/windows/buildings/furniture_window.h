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

    void UpdateView();
    void OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                        engine::Node* pTransform);
    void OnClickDelete();
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    /// The piece standing at the point; 0 for none.
    int Placed() const;
    /// Back to the bag, with the line that announces it.
    static void ReturnToBag(int nItemID);
};
