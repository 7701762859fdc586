#include "buildings/building_kinds.h"

#include "items/windows/item_window_records.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/tent_record.h"

namespace {

/// Opens the window of a kind with the record that names the building.
template <class Record>
void OpenWith(CUIDefine::eUIWnd eWnd, int nBuildingID) {
    CUIBase* pWnd = CUIMgr::Instance().GetWnd(eWnd);
    if (!pWnd) return;
    Record record;
    record.nBuildingID = nBuildingID;
    pWnd->Show(record);
}

}  // namespace

void CBuilding_Make::OnReqOperate() {
    OpenWith<sUI_Game_Make>(CUIDefine::eUIWnd::UI_Game_Make, GetBuildingID());
}

void CBuilding_Refit::OnReqOperate() {
    OpenWith<sUI_Game_Refit>(CUIDefine::eUIWnd::UI_Game_Refit, GetBuildingID());
}

void CBuilding_Tent::OnReqOperate() {
    OpenWith<sUI_Game_Tent>(CUIDefine::eUIWnd::UI_Game_Tent, GetBuildingID());
}
