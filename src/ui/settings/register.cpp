/*
 * Hands both settings windows, which share CSettingsWindowBase, to the window framework.
 */
#include "ui/settings/register.h"

#include "ui/settings/settings_window.h"
#include "ui/ui_mgr.h"

void RegisterSettingsWindows() {
    RegisterWindows<CUI_Game_Setting, CUI_Game_Setting_Steam>();
}
