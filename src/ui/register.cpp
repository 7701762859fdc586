/*
 * Makes the interface known to the engine: component types go into the registry, while windows go
 * to RegisterWindows, which is not given the registry. RegisterUI is the entry point, and leaves
 * tips, dialogue, dialogs and settings to functions of their own.
 */
#include "ui/register.h"

#include "engine/scene/registry.h"
#include "ui/dialogs/register.h"
#include "ui/dialogue/register.h"
#include "ui/layouts.h"
#include "ui/masks.h"
#include "ui/screen/canvas_scale_fitter.h"
#include "ui/screen/set_resolution.h"
#include "ui/settings/register.h"
#include "ui/tips/register.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/auto_size.h"
#include "ui/widgets/avatar.h"
#include "ui/widgets/condition_group.h"
#include "ui/widgets/custom_image.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/press_buttons.h"
#include "ui/widgets/scroll_list.h"

void RegisterUI(engine::Registry& registry) {
    registry.Add<CLayoutMgr, CCanvasScaleFitter, CSetResolution>();
    registry.Add<CScrollList, CScrollListToggle, CScrollListWithToggle, CScrollViewTip>();
    registry.Add<CUIPointerTrigger, CUINumberButton, CUISliderButton, CAutoSizeWithContentSizeFitter, CTextAdjustWidth,
                 CUITextBGAutoSize, CUICustomImage, CUIMaterialItem, CUIAvatar, CUIAvatarPartRoot, CUIAvatarPartPoint,
                 CUIConditionItem, CUIConditionGroup, CUIConditionSmallItem>();
    // Each of these four classes carries its own kID in masks.h.
    RegisterWindows<CUI_Game_Block, CUI_Common_NetLoading, CUI_Common_Loading, CUI_Common_ScreenFader>();
    RegisterTips(registry);
    RegisterDialogue(registry);
    RegisterDialogs(registry);
    // Takes no registry, since it adds windows alone.
    RegisterSettingsWindows();
}
