#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/world/rob_result_record.h"

namespace {

const WindowSample robResult(eUIWnd::UI_Game_RobResult, [](Game&) {
    ShowWnd(eUIWnd::UI_Game_RobResult, sUI_Game_RobResult{.szContent = "绳子 x2\n铜币 x85\n火器图纸 x1\n子弹 x20"});
});

}  // namespace
