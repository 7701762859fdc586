#pragma once

#include <map>

#include "items/windows/item_window_records.h"
#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"

/// The loot of a Drop container beside the player's Bag. A click on a loot slot moves the whole stack into the Bag, and
/// the take-all button every stack; each stack taken is told as a pick-up is.
class CUI_Game_Collect : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Collect;
    CUI_Game_Collect() : CUIBase(kID) {}

    /// The player's bag in its groups, each slot with its wear; a long press on one shows its detail.
    void RefreshBag();
    /// The loot's stacks that still exist; the take-all button takes presses only while there is one.
    void RefreshDrop();
    /// Folds or unfolds that group of the bag.
    void OnClickSplitTileCallback(int nSubType);
    /// Shows a bag item's detail while it is held long.
    void OnPointerCallback_Bag(eUIPointerCallbackType eType, std::uint64_t UID, engine::Node* pTransform);
    /// A click moves that whole stack into the bag and opens the bag's tab of its type; a long press shows its detail.
    void OnPointerCallback_Drop(eUIPointerCallbackType eType, std::uint64_t UID, engine::Node* pTransform);
    /// Moves every stack of the loot into the bag, and opens the bag's tab of the last of them that a tab shows.
    void OnClickTakeAll();

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override { m_pCurData.reset(); }
    /// Moves one stack of the loot into the Bag and tells of it; false when it is no longer there.
    bool Take(engine::Uid UID);

    std::shared_ptr<sUI_Game_Collect> m_pCurData;
    /// Whether each group of the Bag is open, by sub type, for as long as the window lives. Missing means open.
    std::map<int, bool> m_dicMaterialToggle;
};
