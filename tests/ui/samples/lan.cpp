#include "lan/network_lobby_manager.h"
#include "lan/ui/lan_windows.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"

namespace {

std::shared_ptr<LAN::sUI_Lan_Main> LairEntry() {
    auto pLan = std::make_shared<LAN::sUI_Lan_Main>();
    pLan->nLanConfigID = 1;
    pLan->szTitle = "灰枯巢穴";
    pLan->szImage = "picture_lair.png";
    pLan->szDesc = "废弃的水厂。灰枯病就是从这里开始的。";
    return pLan;
}

const WindowSample lanMain(eUIWnd::UI_Lan_Main, [](Game&) { ShowWnd(eUIWnd::UI_Lan_Main, engine::Any(LairEntry())); });

const WindowSample lanRoom(eUIWnd::UI_Lan_Room, [](Game&) {
    auto pRoom = std::make_shared<LAN::sUI_Lan_Room>();
    pRoom->nSceneID = 180;
    pRoom->szRoomName = "房间 4711";
    pRoom->pUIData = LairEntry();
    ShowWnd(eUIWnd::UI_Lan_Room, engine::Any(pRoom));
});

}  // namespace

namespace {

const WindowSample lanRoomList(eUIWnd::UI_Lan_RoomList, [](Game&) {
    auto pList = std::make_shared<LAN::sUI_Lan_RoomList>();
    pList->pUIData = LairEntry();
    ShowWnd(eUIWnd::UI_Lan_RoomList, engine::Any(pList));
});

const WindowSample lanRoomListSteam(eUIWnd::UI_Lan_RoomListSteam, [](Game&) {
    auto pList = std::make_shared<LAN::sUI_Lan_RoomListSteam>();
    pList->pUIData = LairEntry();
    ShowWnd(eUIWnd::UI_Lan_RoomListSteam, engine::Any(pList));
});

}  // namespace
