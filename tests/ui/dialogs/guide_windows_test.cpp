/*
 * Drives the network mode window through the real lobby, and the guide hint window through
 * repeated showing. A click on Bt_Single sets the mode and blocks input at once; the lobby scene
 * then brings its manager, which hosts the room and moves on to the place chosen by nLanConfigID.
 * Input comes back when the client is ready or when the place turns out not to exist. The lobby's
 * state is static, so the fixture resets it after each test.
 */
#include "ui/dialogs/guide_windows.h"
#include "dialog_test.h"
#include "engine/net/transport.h"
#include "engine/scene/scenes.h"
#include "lan/network_lobby_manager.h"
#include "support/log_watch.h"
#include "support/peer_process.h"

namespace {

using LAN::CNetworkLobbyManager;

constexpr eUIWnd kNetworkMode = eUIWnd::UI_Game_NetworkMode;

class NetworkMode : public DialogTest {
protected:
    // The port is set from the scene's load event because the manager does not exist before the
    // lobby scene does. Other scenes, and a lobby without a manager, are passed over.
    NetworkMode() {
        // The lobby's host takes a port of its own, before its first frame.
        engine::Scenes::OnLoaded().Add([](const std::string& szScene) {
            CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
            if (szScene != "Lobby" || !pLobby) return;
            pLobby->ActiveTransport()->port = FreeUdpPorts(1).front();
        });
    }
    // The chosen mode and the LAN flag would otherwise carry over into the next test.
    ~NetworkMode() override { CNetworkLobbyManager::State() = {}; }
    // Wraps the place's id in the record that the window hands on, then gives the window half a
    // second to open.
    void Open(int nLanConfigID) {
        sUI_Game_NetworkMode record;
        auto pLan = std::make_shared<LAN::sUI_Lan_Main>();
        pLan->nLanConfigID = nLanConfigID;
        record.pSubShowData = pLan;
        ShowWnd(kNetworkMode, record);
        game.Pass(0.5f);
    }
    /// The lobby scene brings its manager.
    CNetworkLobbyManager& OpenLobby() {
        game.StepUntil([] { return CNetworkLobbyManager::Instance() != nullptr; });
        return *CNetworkLobbyManager::Instance();
    }
    static LAN::eNetworkMode Mode() { return CNetworkLobbyManager::State().NetworkMode; }
};

TEST_F(NetworkMode, AloneTheGameIsHostToARoomOfOneSetsOffAtOnceAndWindowsStillPause) {
    Open(2);
    game.Click("Bt_Single");
    EXPECT_EQ(Mode(), LAN::eNetworkMode::Single);
    // The block is up before the lobby has loaded, so no second click can get in while the scene
    // changes.
    EXPECT_FALSE(IsInputFree());
    CNetworkLobbyManager& lobby = OpenLobby();
    game.StepUntil([&] { return engine::Scenes::IsLoaded("scene_orchard"); });

    EXPECT_TRUE(lobby.IsServerActive());
    EXPECT_EQ(lobby.networkSceneName, "scene_orchard");
    EXPECT_TRUE(CNetworkLobbyManager::State().WasActiveLAN);
    // The lobby scene is gone by now, yet the manager is still used below: it outlives the scene
    // that brought it.
    EXPECT_FALSE(engine::Scenes::IsLoaded("Lobby"));
    EXPECT_FALSE(IsWndVisible(kNetworkMode));
    game.StepUntil([] { return LAN::IsClientReady(); });
    EXPECT_TRUE(IsInputFree());
    EXPECT_EQ(lobby.RoomPlayersPresent(), 1);

    // Played alone, the game is this player's own: a window pauses it.
    ShowWnd(kNetworkMode, sUI_Game_NetworkMode{});
    game.Step(2);
    EXPECT_TRUE(IsPaused());
}

TEST_F(NetworkMode, APlaceThatIsNotInTheTablesClosesTheLobbyAndGivesTheGameBack) {
    Open(999);
    game.Click("Bt_Single");
    // Waits for the manager to appear first, so that its absence below shows that it was closed
    // and not that it never came.
    OpenLobby();
    game.StepUntil([&] { return !IsWndVisible(kNetworkMode); });

    EXPECT_EQ(CNetworkLobbyManager::Instance(), nullptr);
    EXPECT_EQ(CountLogLines("999 cannot be found"), 1);
    EXPECT_FALSE(engine::Scenes::IsLoaded("Lobby"));
    EXPECT_FALSE(engine::Scenes::IsLoaded("Room"));
    EXPECT_TRUE(IsInputFree());
    // A further second gives the window time to open another lobby if it were still trying.
    game.Pass(1);
    EXPECT_EQ(CNetworkLobbyManager::Instance(), nullptr) << "the window no longer looks";
    EXPECT_FALSE(IsPaused());
}

TEST_F(NetworkMode, WithTheLobbyOpenAlreadyOnlyTheModeChanges) {
    // A scene with the lobby's name but no manager. It is enough for Bt_Single to set the mode and
    // do nothing more: input stays free and the window stays open.
    engine::Scenes::CreateEmpty("Lobby");
    Open(2);
    game.Click("Bt_Single");
    game.Pass(1);
    EXPECT_EQ(Mode(), LAN::eNetworkMode::Single);
    EXPECT_TRUE(IsInputFree());
    EXPECT_TRUE(IsWndVisible(kNetworkMode));

    game.Click("Bt_LAN");
    EXPECT_EQ(Mode(), LAN::eNetworkMode::LAN);
    EXPECT_FALSE(IsWndVisible(kNetworkMode));
}

class GuideHints : public DialogTest {};

TEST_F(GuideHints, EscapeClosesAHintAndItsIllustrationIsMadeAfresh) {
    const eUIWnd eWnd = eUIWnd::UI_Game_NewGuide_FirstEquipFar;
    // The window's nodes exist before it is first shown, so this reference can be taken now and
    // used in both rounds.
    engine::Node& content = *FindWnd(eWnd)->GetRootNode()->Find("Panel_Content");
    // The second round shows that the illustration is made again after it was removed, and that
    // there is one and not two.
    for (int nShow = 0; nShow < 2; ++nShow) {
        ShowWnd(eWnd);
        game.Step(2);
        EXPECT_TRUE(IsPaused());
        EXPECT_EQ(content.Children().size(), 1);
        EXPECT_TRUE(game.Sees(Tr(13155)));
        game.Press(engine::Key::Escape);
        game.Step(2);
        EXPECT_FALSE(IsPaused());
        EXPECT_TRUE(content.Children().empty()) << "the hint goes with the window";
    }
}

}  // namespace
