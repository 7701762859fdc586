/*
 * Opens the windows for listing, hiring, paying, renaming and picking workers. HireTwo prepares a
 * tent and two workers for the samples that need staff; the hiring sample creates only the tent,
 * because its worker must still be for hire.
 */
#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "support/game/ids.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/character/worker_windows.h"

namespace {

/// Two workers at home, the fighter not yet paid for the day.
void HireTwo() {
    Systems().buildingSystem->CreateBuilding(kTent);
    Systems().workerSystem->AddWorker(kLogger);
    Systems().workerSystem->AddWorker(kFighter);
    // Only the logger is marked as paid, which leaves the pay window one worker to deal with. The
    // worker must have been added before GetWorker is asked for it.
    Systems().workerSystem->GetWorker(kLogger)->SetPayState(true);
}

const WindowSample list(eUIWnd::UI_Game_Worker, [](Game&) {
    HireTwo();
    ShowWnd(eUIWnd::UI_Game_Worker, sUI_Game_Worker{.nSelectID = kFighter});
});

const WindowSample hire(eUIWnd::UI_Game_WorkerInviteSingle, [](Game&) {
    Systems().buildingSystem->CreateBuilding(kTent);
    ShowWnd(eUIWnd::UI_Game_WorkerInviteSingle, sUI_Game_WorkerInviteSingle{.nWorkerID = kFighter});
});

const WindowSample pay(eUIWnd::UI_Game_WorkerPay, [](Game&) {
    HireTwo();
    ShowWnd(eUIWnd::UI_Game_WorkerPay);
});

const WindowSample rename(eUIWnd::UI_Game_Worker_Name, [](Game&) {
    HireTwo();
    ShowWnd(eUIWnd::UI_Game_Worker_Name, sUI_Game_Worker_Name{.nWorkerID = kFighter});
});

const WindowSample pick(eUIWnd::UI_Game_SelectIdleWorker, [](Game&) {
    HireTwo();
    // The fighter is named as the existing worker, so the logger is the other one that HireTwo
    // provides.
    ShowWnd(eUIWnd::UI_Game_SelectIdleWorker, sUI_Game_SelectIdleWorker{.nExistWorkerID = kFighter, .nWorkerEnum = 4});
});

}  // namespace
