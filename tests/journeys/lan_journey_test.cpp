#include "combat/entity.h"
#include "data/config_loader.h"
#include "data/tables/scene_config.h"
#include "engine/base/preferences.h"
#include "engine/net/discovery.h"
#include "engine/net/transport.h"
#include "engine/scene/scenes.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "support/two_machines.h"
#include "ui/dialogs/guide_windows.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "world/game_scene_mgr.h"

namespace {

using LAN::CNetworkLobbyManager;

/// The place that the notice board at home asks a friend along to.
constexpr int kSharedPlace = 190;
constexpr const char* kSharedPlaceScene = "scene_orchard";

/// Home, and the lobby opened through the network-mode window, on the ports of this test.
class Lan : public TwoMachines {
protected:
    void OpenLobby(Game& game) {
        engine::Settings::Shared().Override(engine::kBroadcastAddressSetting, BroadcastAddress());
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        // The notice board by the well asks a friend along.
        WalkRoundWithKeys(game, CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(), {11.6f, 10.8f},
                          {.fReach = 0.4f});
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_NetworkMode); }, 2);
        game.Pass(0.5f);
        game.Click("Bt_LAN");
        game.StepUntil([] { return CNetworkLobbyManager::Instance() && IsWndVisible(eUIWnd::UI_Lan_Main); });
        CNetworkLobbyManager& lobby = *CNetworkLobbyManager::Instance();
        lobby.ActiveTransport()->port = Port(0);
        lobby.Discovery()->serverBroadcastListenPort = Port(1);
    }
    static void ExpectInTheSharedPlace(Game& game) {
        EXPECT_TRUE(engine::Scenes::IsLoaded(kSharedPlaceScene));
        EXPECT_FALSE(engine::Scenes::IsLoaded("Lobby"));
        EXPECT_FALSE(engine::Scenes::IsLoaded("Room"));
        EXPECT_TRUE(LAN::IsClientReady());
        EXPECT_TRUE(CNetworkLobbyManager::State().WasActiveLAN);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Room));
        // The black cover fades, and the place is there to see.
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
    }
};

TEST_F(Lan, MeetAndSetOut) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        client.Click("Bt_JoinRoom");
        client.StepUntil(
            [] {
                const auto* pList = FindWnd(eUIWnd::UI_Lan_RoomList)->GetRootNode()->Find("ScrollList_Room");
                return pList->Get<CScrollList>()->ItemCount() > 0;
            },
            60);
        client.Screenshot("lan/room_list");
        client.Click(client.Labelled(FindConfig<sSceneConfig>(kSharedPlace)->szStringName));
        client.StepUntil([&] { return client.IsShown("Bt_Ready"); }, 60);
        client.Screenshot("lan/room");
        client.Click("Bt_Ready");
        client.StepUntil([] { return engine::Scenes::IsLoaded(kSharedPlaceScene) && LAN::IsClientReady(); }, 60);
        ExpectInTheSharedPlace(client);
        client.Screenshot("lan/shared_place");
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    OpenLobby(host);
    host.Click("Bt_CreateRoom");
    host.StepUntil([&] { return host.IsShown("Bt_Confirm"); }, 120);
    host.Screenshot("lan/room");
    EXPECT_EQ(CNetworkLobbyManager::Instance()->RoomPlayers().size(), 2u);
    host.Click("Bt_Confirm");
    host.StepUntil([] { return engine::Scenes::IsLoaded(kSharedPlaceScene) && LAN::IsClientReady(); }, 60);
    ExpectInTheSharedPlace(host);
    host.Screenshot("lan/shared_place");
    StepUntilTheClientEnds(host);
}

}  // namespace
