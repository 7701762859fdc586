/*
 * Ties the main character's input handlers to the input window while that window is in use, and
 * drops them again when it is hidden.
 */
#include "hud/input/input_main_character.h"
#include "player/main/main_character.h"
#include "ui/ui_mgr.h"

// The main input window is a higher folder's; the character reaches it only from here.

void CMainCharacter::SubscribeWindow() {
    // The window is shown before it is looked up; if the lookup still finds none, nothing is
    // subscribed.
    ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
    auto* pWindow = FindWnd<CUI_Game_Input_MainCharacter>();
    if (!pWindow) return;
    m_windowHeard.Add(*pWindow, &CUI_Game_Input_MainCharacter::onInputCallback, this, &CMainCharacter::OnInputCallback);
    m_windowHeard.Add(*pWindow, &CUI_Game_Input_MainCharacter::onOperatePointCallback, this,
                      &CMainCharacter::OnOperateCallback);
    m_windowHeard.Add(*pWindow, &CUI_Game_Input_MainCharacter::onBackHomeCallback, this,
                      &CMainCharacter::OnClickHomeCallback);
    pWindow->SetNotJoystickPanelActive(true);
}

void CMainCharacter::UnsubscribeWindow() {
    // Cleared before the lookup, so the subscriptions go even when the window is no longer there.
    m_windowHeard.Clear();
    auto* pWindow = FindWnd<CUI_Game_Input_MainCharacter>();
    if (!pWindow) return;
    pWindow->SetNotJoystickPanelActive(true);
    HideWnd(eUIWnd::UI_Game_Input_MainCharacter);
}
