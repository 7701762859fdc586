/*
 * Opens the LAN windows on one made-up destination. OrchardEntry builds the data that they have in
 * common, and the room and list records carry it in pUIData.
 */
#include "lan/network_lobby_manager.h"
#include "lan/ui/lan_windows.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"

namespace {

// Makes a new object on each call, so changing the entry in one sample leaves the others as they
// are.
std::shared_ptr<LAN::sUI_Lan_Main> OrchardEntry() {
    auto pLan = std::make_shared<LAN::sUI_Lan_Main>();
    pLan->nLanConfigID = 2;
    pLan->szTitle = "结伴去荒果园";
    pLan->szImage = "picture_forest.png";
    pLan->szDesc = "和同一网络里的朋友一起去山梁那边的老果园，或者独自前往。";
    return pLan;
}

// The payload is the shared pointer itself wrapped in Any, not the struct it points to, as in the
// other samples here.
const WindowSample lanMain(eUIWnd::UI_Lan_Main,
                           [](Game&) { ShowWnd(eUIWnd::UI_Lan_Main, engine::Any(OrchardEntry())); });

const WindowSample lanRoom(eUIWnd::UI_Lan_Room, [](Game&) {
    auto pRoom = std::make_shared<LAN::sUI_Lan_Room>();
    // The room has its own scene id and name beside the shared entry.
    pRoom->nSceneID = 190;
    pRoom->szRoomName = "房间 4711";
    pRoom->pUIData = OrchardEntry();
    ShowWnd(eUIWnd::UI_Lan_Room, engine::Any(pRoom));
});

}  // namespace

namespace {

const WindowSample lanRoomList(eUIWnd::UI_Lan_RoomList, [](Game&) {
    auto pList = std::make_shared<LAN::sUI_Lan_RoomList>();
    pList->pUIData = OrchardEntry();
    ShowWnd(eUIWnd::UI_Lan_RoomList, engine::Any(pList));
});

const WindowSample lanRoomListSteam(eUIWnd::UI_Lan_RoomListSteam, [](Game&) {
    auto pList = std::make_shared<LAN::sUI_Lan_RoomListSteam>();
    pList->pUIData = OrchardEntry();
    ShowWnd(eUIWnd::UI_Lan_RoomListSteam, engine::Any(pList));
});

}  // namespace
