#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/world/kill_count_record.h"
#include "windows/world/letter_record.h"
#include "windows/world/password_record.h"

namespace {

/// The lock of the old store, half typed in.
const WindowSample password(eUIWnd::UI_Game_Password,
                            [](Game&) { ShowWnd(eUIWnd::UI_Game_Password, sUI_Game_Password{.szPassword = "19470"}); });

/// Grandmother's letter, two pages long.
const WindowSample letter(eUIWnd::UI_Game_Letter,
                          [](Game&) { ShowWnd(eUIWnd::UI_Game_Letter, sUI_Game_Letter{.nLetterID = 1}); });

/// The tusker beaten three times, the crow twice and the brood mother not yet.
const WindowSample killCount(eUIWnd::UI_Game_KillCount, [](Game&) {
    ShowWnd(eUIWnd::UI_Game_KillCount, sUI_Game_KillCount{.KillCountData = {{107, 3}, {305, 5}, {220, 0}}});
});

}  // namespace
