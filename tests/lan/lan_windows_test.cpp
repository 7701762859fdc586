#include "lan/ui/lan_windows.h"

#include "data/language_mgr.h"
#include "engine/net/discovery.h"
#include "engine/net/transport.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "support/game/game_test.h"
#include "ui/ui_mgr.h"

namespace LAN {
namespace {

class LanWindows : public GameTest {
protected:
    LanWindows() {
        game.ArriveHome();
        engine::Scenes::Load("Lobby", engine::LoadMode::Additive);
        engine::DiscoverySocket probe;
        probe.Open();
        CNetworkLobbyManager::Instance()->ActiveTransport()->port = probe.Port();
        auto pLan = std::make_shared<sUI_Lan_Main>();
        pLan->nLanConfigID = 1;
        pLan->szTitle = "灰枯巢穴";
        ShowWnd(eUIWnd::UI_Lan_Main, engine::Any(pLan));
        game.Pass(0.5f);
    }
    ~LanWindows() override { CNetworkLobbyManager::State() = {}; }
};

TEST_F(LanWindows, TheHostAloneInItsRoomIsReadyButCannotSetOutAndClosingGoesBack) {
    game.Click("Bt_CreateRoom");
    game.Pass(1);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Room));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Main));
    CNetworkLobbyManager& lobby = *CNetworkLobbyManager::Instance();
    EXPECT_TRUE(lobby.IsServerActive());
    EXPECT_EQ(CNetworkLobbyManager::State().CurrentSceneID, 180);
    EXPECT_TRUE(lobby.Discovery()->IsAdvertising());
    EXPECT_TRUE(game.Sees(Tr(5091, 1)));
    ASSERT_EQ(lobby.RoomPlayers().size(), 1u);
    EXPECT_TRUE(lobby.RoomPlayers()[0]->IsReady()) << "the room makes its host ready";
    EXPECT_FALSE(game.IsShown("Bt_Confirm")) << "a host alone cannot set out";
    EXPECT_FALSE(game.IsShown("Bt_Ready"));

    game.Click("Bt_Close");
    game.Pass(0.5f);
    EXPECT_FALSE(lobby.IsServerActive());
    EXPECT_FALSE(lobby.Discovery()->IsAdvertising());
    EXPECT_FALSE(engine::Scenes::IsLoaded("Room"));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Main));
    EXPECT_TRUE(game.Sees("灰枯巢穴")) << "the main window has its record back";
}

TEST_F(LanWindows, AnAddressWhereNoRoomAnswersFailsAfterThirtySecondsWhileTheGameIsPaused) {
    game.Click("IF_IP");
    game.Type("127.0.0.1");
    game.Click("Bt_IP");
    game.Pass(1);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Room));
    EXPECT_EQ(engine::Time::Scale(), 0) << "the room pauses the game";
    EXPECT_TRUE(game.IsShown("Panel_Connecting"));
    game.Pass(27);
    EXPECT_FALSE(game.IsShown("Panel_Fail"));
    game.Pass(3);
    EXPECT_TRUE(game.IsShown("Panel_Fail"));
    EXPECT_FALSE(game.IsShown("Panel_Connecting"));
    EXPECT_FALSE(CNetworkLobbyManager::Instance()->IsClientActive());
}

TEST_F(LanWindows, LeavingTheLobbyTakesItsManagerAndScene) {
    game.Click("Bt_Exit");
    game.Pass(0.5f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Main));
    EXPECT_EQ(CNetworkLobbyManager::Instance(), nullptr);
    EXPECT_FALSE(engine::Scenes::IsLoaded("Lobby"));
}

}  // namespace
}  // namespace LAN
