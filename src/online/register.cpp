/*
 * Makes the launch scene, the pack row and the shop window known to the engine.
 */
#include "online/register.h"

#include "engine/scene/registry.h"
#include "online/launch_scene.h"
#include "online/pay_window.h"
#include "ui/ui_mgr.h"

void RegisterOnline(engine::Registry& registry) {
    registry.Add<CLaunchScene, CUIPayDiamondItem>();
    RegisterWindows<CUI_Game_Pay>();
}
