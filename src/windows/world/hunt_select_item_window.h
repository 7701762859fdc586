#pragma once

#include <cstdint>

#include "items/windows/refit_select_window.h"
#include "ui/ui_base.h"
#include "windows/world/hunt_select_item_record.h"

/// A bait of the picker, with how many the bag holds; drawn as a part of the refit popup is.
class CUIHuntSelectItem final : public CUIRefitSelectItem {
public:
    static void Describe(engine::Schema<CUIHuntSelectItem>& schema);
};

/// The bait picker of a trap. A bait chosen for an empty trap costs one piece from the bag and starts the hunt; a trap
/// that is already baited keeps its bait. Either way the opener hears of it and the picker closes.
class CUI_Game_HuntSelectItem : public CUIRecordViewWnd<sUI_Game_HuntSelectItem> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_HuntSelectItem;
    CUI_Game_HuntSelectItem() : CUIRecordViewWnd(kID) {}

    /// Baits an empty trap with one of that bait from the bag and starts its hunt now; a baited trap keeps its bait.
    /// Then the opener's callback runs and the picker closes. Nothing when the bag has none of it.
    void OnSelectCallback(std::uint64_t nReceipt);

private:
    void UpdateView() override;
};
