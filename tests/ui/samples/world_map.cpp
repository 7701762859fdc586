/*
 * Opens the travel map's windows for a fixed scene, the forest or the town. Only the companion
 * window needs preparation: its workers are added before it opens.
 */
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "hud/input_smallmap.h"
#include "support/game/ids.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_teamate_record.h"
#include "windows/world/go_out_windows.h"

namespace {

const WindowSample information(eUIWnd::UI_Game_GoOutMapInformation, [](Game&) {
    // The information and description windows take the same record type, which holds the scene id
    // as its first member, so a change to it affects both samples.
    ShowWnd(eUIWnd::UI_Game_GoOutMapInformation, sUI_Game_GoOutMapScene{kForest});
});

const WindowSample description(eUIWnd::UI_Game_GoOutMapDesc,
                               [](Game&) { ShowWnd(eUIWnd::UI_Game_GoOutMapDesc, sUI_Game_GoOutMapScene{kTown}); });

const WindowSample events(eUIWnd::UI_Game_SceneEvent,
                          [](Game&) { ShowWnd(eUIWnd::UI_Game_SceneEvent, sUI_Game_SceneEvent{kForest}); });

// The shopkeeper and the logger, either of whom may come along.
const WindowSample teamate(eUIWnd::UI_Game_GoOutTeamate, [](Game&) {
    // Both workers must be added before ShowWnd, so that the window has companions to offer.
    Systems().workerSystem->AddWorker(1001);
    Systems().workerSystem->AddWorker(1002);
    ShowWnd(eUIWnd::UI_Game_GoOutTeamate, sUI_Game_GoOutTeamate{.nSceneID = kTown});
});

}  // namespace
