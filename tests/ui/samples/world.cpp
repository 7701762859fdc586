#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/world/hunter_output_record.h"

namespace {

// A long name beside a count of two digits.
const WindowSample hunterOutput(eUIWnd::UI_Game_HunterOutput, [](Game&) {
    ShowWnd(eUIWnd::UI_Game_HunterOutput, sUI_Game_HunterOutput{.dicOutputMaterial = {{4002, 12}, {5007, 5}}});
});

}  // namespace
