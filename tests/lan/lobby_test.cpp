/*
 * Drives the LAN lobby through a real game instance, from opening its scene to handing a hosted
 * trip over to a game scene. The tests build on one fixture: opening loads the lobby scene and
 * gives its transport a port, and hosting adds a wait for the host's own room player. The network
 * mode and the trip flags live in state shared by the whole process, so a test sets the mode
 * before the lobby opens, and the fixture resets that state afterwards.
 */
#include "lan/network_lobby_manager.h"

#include "core/events.h"
#include "core/game_system.h"
#include "engine/base/preferences.h"
#include "engine/net/discovery.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/lobby/network_discovery.h"
#include "lan/ui/lan_endings.h"
#include "support/game/game_test.h"
#include "world/scene_system.h"

namespace LAN {
namespace {

// The probe is destroyed on return, so it no longer holds the port when the transport comes to use
// the number.
int FreePort() {
    engine::DiscoverySocket probe;
    probe.Open();
    return probe.Port();
}

class Lobby : public GameTest {
protected:
    ~Lobby() override { CNetworkLobbyManager::State() = {}; }

    CNetworkLobbyManager& Open() {
        engine::Scenes::Load("Lobby", engine::LoadMode::Additive);
        CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
        EXPECT_NE(pLobby, nullptr);
        pLobby->ActiveTransport()->port = FreePort();
        return *pLobby;
    }
    /// The host, with its own place in the room.
    CNetworkLobbyManager& Host() {
        CNetworkLobbyManager& lobby = Open();
        lobby.StartHost();
        // The host's room player may take some frames to appear; waiting here lets callers take
        // the first room player at once.
        game.StepUntil([&] { return lobby.RoomPlayers().size() == 1; });
        return lobby;
    }
    static bool InputFree() { return Events::Vote(eMSG::Vote_NotBlockInput); }
};

TEST_F(Lobby, WhileItIsOpenThePlayerInputIsKeptFromTheGame) {
    EXPECT_TRUE(InputFree());
    CNetworkLobbyManager& lobby = Open();
    EXPECT_FALSE(InputFree());
    // The manager can outlive its scene, as the last test shows, so its node is destroyed as well
    // as the scene unloaded.
    lobby.GetNode().Destroy();
    engine::Scenes::Unload("Lobby");
    game.Step();
    EXPECT_EQ(CNetworkLobbyManager::Instance(), nullptr);
    EXPECT_TRUE(InputFree());
}

TEST_F(Lobby, TheModeChoosesTheTransport) {
    struct sCase {
        eNetworkMode eMode;
        bool bSteam;
    };
    for (const sCase& test :
         {sCase{eNetworkMode::LAN, false}, sCase{eNetworkMode::Single, false}, sCase{eNetworkMode::Steam, true}}) {
        CNetworkLobbyManager::State().NetworkMode = test.eMode;
        CNetworkLobbyManager& lobby = Open();
        EXPECT_EQ(dynamic_cast<engine::SteamTransport*>(lobby.ActiveTransport()) != nullptr, test.bSteam);
        EXPECT_EQ(lobby.Discovery()->transport.Get(), lobby.ActiveTransport());
        lobby.GetNode().Destroy();
        engine::Scenes::Unload("Lobby");
        game.Step();
    }
}

TEST_F(Lobby, AClientFollowsOnlyIntoTheScenesOfTheTableAndTheLobbysOwn) {
    // Gives the refused name a scene of its own, so that having a scene is shown not to be enough
    // for acceptance.
    ProvideYaml("Workshop.scene", "children: {Bench: {}}");
    const CNetworkLobbyManager& lobby = Open();
    for (const char* szScene : {"Lobby", "Room", "LaunchScene", "scene_lair", "scene_bihusuo"}) {
        EXPECT_TRUE(lobby.AcceptsClientScene(szScene)) << szScene;
    }
    for (const char* szScene : {"Workshop", "scene_lair.scene", ""}) {
        EXPECT_FALSE(lobby.AcceptsClientScene(szScene)) << szScene;
    }
}

TEST_F(Lobby, TheHostsRoomIsLoadedBesideTheLobbyAndAllReadyStartsNothing) {
    CNetworkLobbyManager& lobby = Host();
    EXPECT_TRUE(engine::Scenes::IsLoaded("Room"));
    EXPECT_TRUE(engine::Scenes::IsLoaded("Lobby"));
    EXPECT_EQ(lobby.RoomPlayersPresent(), 1);
    engine::NetRoomPlayer& own = *lobby.RoomPlayers().at(0);
    own.Send(&engine::NetRoomPlayer::CmdChangeReadyState, true);
    // The host is the only player, so its ready state makes everyone ready; the second leaves time
    // for an unwanted start to show.
    game.Pass(1);
    EXPECT_TRUE(own.IsReady());
    EXPECT_TRUE(engine::Scenes::IsLoaded("Room"));
    EXPECT_FALSE(CNetworkLobbyManager::State().WasActiveLAN);
}

TEST_F(Lobby, AGameSceneIsHandedToTheSceneSystemAndTheCoverRises) {
    game.ArriveHome();
    CNetworkLobbyManager& lobby = Host();
    const int nLocks = CUI_Lan_Loading::LockCount();
    lobby.ServerChangeScene("Room", engine::SceneOperation::LoadAdditive);
    game.Step(2);
    EXPECT_FALSE(CNetworkLobbyManager::State().WasActiveLAN) << "the room is no game scene";
    EXPECT_EQ(CUI_Lan_Loading::LockCount(), nLocks);

    // What an earlier trip left behind, never told.
    CNetworkLobbyManager::State().TripEnd = eTripEnd::ConnectionLost;
    CNetworkLobbyManager::State().WasLanDisconnected = true;
    lobby.ServerChangeScene("scene_lair");
    EXPECT_TRUE(CNetworkLobbyManager::State().WasActiveLAN);
    EXPECT_FALSE(ATripHasJustEnded()) << "a new trip has not ended, lost connection and all";
    EXPECT_EQ(CUI_Lan_Loading::LockCount(), nLocks + 1);
    ASSERT_TRUE(Systems().sceneSystem);
    // Read before any further step: the scene system already reports the new scene inside the
    // call, while the loading is waited for below.
    EXPECT_EQ(Systems().sceneSystem->GetCurSceneID(), 180);
    game.StepUntil([] { return engine::Scenes::IsLoaded("scene_lair"); });
    game.Step(3);
    EXPECT_FALSE(engine::Scenes::IsLoaded("Lobby"));
    EXPECT_FALSE(engine::Scenes::IsLoaded("Room"));
    EXPECT_EQ(CNetworkLobbyManager::Instance(), &lobby) << "the manager goes along";
    // The manager still exists here, so input is held back by the open lobby and not by the
    // manager's mere presence.
    EXPECT_TRUE(InputFree());
}

}  // namespace
}  // namespace LAN
