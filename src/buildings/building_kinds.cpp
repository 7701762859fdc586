/*
 * Three building kinds answer the player's request to use them by opening their own window, with
 * the building's id as the window's opening record.
 */
#include "buildings/building_kinds.h"

#include "items/windows/item_window_records.h"
#include "windows/buildings/building_window_records.h"

void CBuilding_Make::OnReqOperate() {
    OpenWindow(CUIDefine::eUIWnd::UI_Game_Make, sUI_Game_Make{GetBuildingID()});
}

void CBuilding_Refit::OnReqOperate() {
    OpenWindow(CUIDefine::eUIWnd::UI_Game_Refit, sUI_Game_Refit{GetBuildingID()});
}

void CBuilding_Tent::OnReqOperate() {
    OpenWindow(CUIDefine::eUIWnd::UI_Game_Tent, sUI_Game_Tent{GetBuildingID()});
}
