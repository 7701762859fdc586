#include "hud/input/input_main_character.h"
#include "player/main/main_character.h"
#include "ui/ui_mgr.h"

// The main input window is a higher folder's; the character reaches it only from here.

void CMainCharacter::SubscribeWindow() {
    ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
    auto* pWindow = FindWnd<CUI_Game_Input_MainCharacter>();
    if (!pWindow) return;
    pWindow->onInputCallback.Add(this, &CMainCharacter::OnInputCallback);
    pWindow->onOperatePointCallback.Add(this, &CMainCharacter::OnOperateCallback);
    pWindow->onBackHomeCallback.Add(this, &CMainCharacter::OnClickHomeCallback);
    pWindow->SetNotJoystickPanelActive(true);
}

void CMainCharacter::UnsubscribeWindow() {
    auto* pWindow = FindWnd<CUI_Game_Input_MainCharacter>();
    if (!pWindow) return;
    pWindow->onInputCallback.Remove(this, &CMainCharacter::OnInputCallback);
    pWindow->onOperatePointCallback.Remove(this, &CMainCharacter::OnOperateCallback);
    pWindow->onBackHomeCallback.Remove(this, &CMainCharacter::OnClickHomeCallback);
    pWindow->SetNotJoystickPanelActive(true);
    HideWnd(eUIWnd::UI_Game_Input_MainCharacter);
}
