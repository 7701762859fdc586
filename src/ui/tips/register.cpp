/*
 * Adds the component types of the tips and notifications to the engine's registry, and registers
 * the window classes apart from them, through RegisterWindows, which is not handed the registry.
 */
#include "ui/tips/register.h"

#include "engine/scene/registry.h"
#include "ui/tips/drop_tips.h"
#include "ui/tips/floating_tips.h"
#include "ui/tips/flow_information.h"
#include "ui/tips/important_tips.h"
#include "ui/tips/notify_system.h"
#include "ui/tips/tips_wnd.h"
#include "ui/ui_mgr.h"

void RegisterTips(engine::Registry& registry) {
    registry.Add<CUITipsGroup, CUITipsItem, CUIInputNotifyPanel, CUIInputNotifyItem, CUIInputDropTipsPanel,
                 CUIDropTipsItem, CUIFlyMaterialItem, CUIFlowInformationImageItem>();
    RegisterWindows<CUI_Game_Tips, CUI_Game_TipsWnd, CUI_Game_TipsImportant, CUI_Game_FlowInformation,
                    CUI_Game_FlyMaterialToBag>();
}
