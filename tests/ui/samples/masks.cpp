/*
 * Opens the loading mask without its fade-in, and the screen fader with a fade-in time of 1.
 */
#include "ui/masks.h"

#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"

namespace {

const WindowSample loading(eUIWnd::UI_Common_Loading,
                           [](Game&) { ShowWnd(eUIWnd::UI_Common_Loading, sUI_Common_Loading{.bFadeIn = false}); });

const WindowSample fader(eUIWnd::UI_Common_ScreenFader, [](Game&) {
    ShowWnd(eUIWnd::UI_Common_ScreenFader, sUI_Common_ScreenFader{.fTime_FadeIn = 1});
});

}  // namespace
