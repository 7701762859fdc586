/*
 * Makes the dialog classes known to the engine and the window system, grouped roughly by the
 * header that declares them. A window class added to one of those headers also needs a place in
 * one of these lists.
 */
#include "ui/dialogs/register.h"

#include "engine/scene/registry.h"
#include "ui/dialogs/debug_windows.h"
#include "ui/dialogs/defeat_screens.h"
#include "ui/dialogs/end_screens.h"
#include "ui/dialogs/guide_windows.h"
#include "ui/dialogs/save_windows.h"
#include "ui/dialogs/service_notices.h"
#include "ui/dialogs/video_window.h"
#include "ui/ui_mgr.h"

void RegisterDialogs(engine::Registry& registry) {
    // The one type handed to the registry directly; the windows go through RegisterWindows, which
    // is given their types alone.
    registry.Add<CUINoticeItem>();
    RegisterWindows<UI_Game_TipsIsMaintain, CUI_Game_TipsSaveClose, CUI_Game_Tipscomment>();
    RegisterWindows<CUI_Game_NetworkMode, CUI_Game_NewGuide_FirstEquipFar, CUI_Game_NewGuide_FirstEquipNear,
                    CUI_Game_NewGuide_FirstOwnShortcut, CUI_Game_NewGuide_FirstUIInputHome, CUI_Game_NewDay>();
    RegisterWindows<CUI_Common_BG, CUI_Common_End_NoSave, CUI_Common_End_NoSaveExit, CUI_Common_GetChallege,
                    CUI_Common_GetChallegeText>();
    RegisterWindows<CUI_Game_Dead, CUI_Game_Defeat>();
    RegisterWindows<CUI_Game_Save, CUI_Game_SaveCloud, CUI_Common_SaveTips>();
    RegisterWindows<CUI_Game_Video>();
    RegisterWindows<CUI_Game_GM, CUI_Game_GM_Material, CUI_Game_GM_ChangeBagMaterial>();
}
