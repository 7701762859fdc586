/*
 * Hands the item widget types to the caller's registry and the item window types to the window
 * registration; it creates none of them itself.
 */
#include "items/register.h"

#include "engine/scene/registry.h"
#include "items/make_condition_item.h"
#include "items/windows/collect_window.h"
#include "items/windows/dismantle_window.h"
#include "items/windows/make_window.h"
#include "items/windows/material_split_item.h"
#include "items/windows/pick_number_window.h"
#include "items/windows/refit_select_window.h"
#include "items/windows/refit_window.h"
#include "items/windows/repair_window.h"
#include "ui/ui_mgr.h"

void RegisterItems(engine::Registry& registry) {
    registry.Add<CUIMakeConditionItem, CUIMaterialSplitItem, CUIMakeSplitItem, CUIRefitSlotItem, CUIRefitSelectItem>();
    // Windows go through a separate template that takes only their types, so a new window belongs
    // in this list and a new widget in the one above.
    RegisterWindows<CUI_Game_Collect, CUI_Game_PickNumber, CUI_Game_Dismantle, CUI_Game_Make, CUI_Game_Refit,
                    CUI_Game_RefitSelectItem, CUI_Game_Repair>();
}
