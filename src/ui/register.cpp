#include "ui/register.h"

#include "engine/scene/registry.h"
#include "ui/layouts.h"
#include "ui/masks.h"
#include "ui/screen/canvas_scale_fitter.h"
#include "ui/screen/set_resolution.h"
#include "ui/ui_mgr.h"

void RegisterUI(engine::Registry& registry) {
    registry.Add<CLayoutMgr, CCanvasScaleFitter, CSetResolution>();
    RegisterWindows<CUI_Game_Block, CUI_Common_NetLoading, CUI_Common_Loading, CUI_Common_ScreenFader>();
}
