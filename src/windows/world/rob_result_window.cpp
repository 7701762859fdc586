/*
 * Shows the haul text of a robbery and offers two ways on; either button hides the window first
 * and then starts the reload or the return home.
 */
#include "windows/world/rob_result_window.h"

#include "ui/dialogs/defeat_screens.h"

bool CUI_Game_RobResult::OnLoadWidget() {
    BindButton("Bt_ReadDB", {this, &CUI_Game_RobResult::OnClickReadDB});
    BindButton("Bt_Confirm", {this, &CUI_Game_RobResult::OnClickConfirm});
    return true;
}

void CUI_Game_RobResult::OnShowPre(const engine::Any& pData) {
    SetNodeText("Lb_Content", pData.Get<sUI_Game_RobResult>()->szContent);
}

void CUI_Game_RobResult::OnClickReadDB() {
    Hide();
    ReloadLastSave();
}

void CUI_Game_RobResult::OnClickConfirm() {
    Hide();
    ReturnHomeRestored();
}
