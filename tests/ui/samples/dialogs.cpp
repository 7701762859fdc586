/*
 * Opens the defeat, trophy, rising text and network mode windows from records filled in on the
 * spot. No items or buildings are needed first; only the rising text reads the scene, for its
 * position.
 */
#include "engine/render/camera.h"
#include "lan/network_lobby_manager.h"
#include "support/game/window_checks.h"
#include "ui/dialogs/defeat_screens.h"
#include "ui/dialogs/end_screens.h"
#include "ui/dialogs/guide_windows.h"
#include "ui/ui_mgr.h"

namespace {

const WindowSample dead(eUIWnd::UI_Game_Dead, [](Game&) {
    ShowWnd(eUIWnd::UI_Game_Dead, sUI_Game_Dead{.bShowHome = true, .bShowLoad = true});
});

const WindowSample trophy(eUIWnd::UI_Common_GetChallege, [](Game&) {
    ShowWnd(eUIWnd::UI_Common_GetChallege,
            sUI_Common_GetChallege{.szIcon = CUI_Common_GetChallege::kGoldTrophy, .szName = "野猪王"});
});

const WindowSample risingText(eUIWnd::UI_Common_GetChallegeText, [](Game&) {
    // Where the camera looks.
    const engine::Camera* pCamera = engine::Camera::Main();
    // Without a main camera the text falls back to the zero vector, so the null pointer is not
    // dereferenced.
    const engine::Vec3 vCentre = pCamera ? pCamera->GetNode().Position() : engine::Vec3{};
    ShowWnd(eUIWnd::UI_Common_GetChallegeText, sUI_Common_GetChallegeText{.text = "连斩 +1", .pos = vCentre});
});

const WindowSample networkMode(eUIWnd::UI_Game_NetworkMode, [](Game&) {
    sUI_Game_NetworkMode record;
    auto pLan = std::make_shared<LAN::sUI_Lan_Main>();
    pLan->nLanConfigID = 2;
    // The LAN data travels inside the outer record as a shared pointer, so it stays alive for as
    // long as a copy of the record holds it.
    record.pSubShowData = pLan;
    ShowWnd(eUIWnd::UI_Game_NetworkMode, record);
});

}  // namespace
