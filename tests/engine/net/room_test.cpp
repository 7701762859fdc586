/*
 * Exercises NetRoomManager from the host's side: hosting, the ready state, the change into a game
 * scene, stopping, and refusing a late connection. The Room fixture provides templates and scenes
 * in memory, loads Lobby, and puts a transport and a CountingRoom on one node. The tests start
 * hosting through Host(), which leaves them in the Room scene with one room player. Commands and
 * scene changes take effect over later frames, so nearly every action is followed by Step() before
 * its result is checked.
 */
#include "engine/net/room_manager.h"

#include "engine/net/transport.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"
#include "support/peer_process.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Counts the notices that a game's own manager would act on.
class CountingRoom : public NetRoomManager {
public:
    int readyNotices = 0;
    std::vector<std::string> gameScenes;

protected:
    // Counts and does nothing else, so a room in which everyone is ready stays where it is until a
    // test calls ServerChangeScene itself.
    void OnRoomServerPlayersReady() override { ++readyNotices; }
    void OnServerReadyChangeToGameScene(const std::string& sceneName) override { gameScenes.push_back(sceneName); }
};

/// A port that was free a moment ago.
int FreePort() {
    return FreeUdpPorts(1).front();
}

class Room : public EngineTest {
protected:
    Room() {
        ProvideYaml("room_player.prefab", "NetIdentity: {}\nNetRoomPlayer: {}\n");
        ProvideYaml("hero.prefab", "NetIdentity: {}\n");
        ProvideYaml("Lobby.scene", "children: {Board: {}}");
        ProvideYaml("Room.scene", "children: {Bench: {}}");
        ProvideYaml("Field.scene", R"(children:
              Gate: {at: [3, 4], NetStartPosition: {}}
              Well: {at: [-2, 1], angle: 90, NetStartPosition: {}})");
        Scenes::Load("Lobby");
        Node& node = Node::Create("Network");
        // Kept in the fixture so that a second transport can later reach the same server.
        port = FreePort();
        node.Add<EnetTransport>([&](EnetTransport& transport) { transport.port = port; });
        manager = &node.Add<CountingRoom>([](CountingRoom& room) {
            room.maxConnections = 2;
            room.offlineScene = "Lobby";
            // One scene serves as both online scene and room scene, so starting the host leads
            // straight into the room.
            room.onlineScene = room.roomScene = "Room";
            room.roomPlayerTemplate = "room_player.prefab";
            room.playerTemplate = "hero.prefab";
        });
    }

    /// The host, with its own room player.
    NetRoomPlayer& Host() {
        manager->StartHost();
        Step(2);
        EXPECT_TRUE(Scenes::IsLoaded("Room"));
        EXPECT_EQ(manager->RoomPlayers().size(), 1u);
        // The checks above do not end the test when they fail, but at() throws on an empty roster
        // instead of yielding a bad reference.
        return *manager->RoomPlayers().at(0);
    }

    // Picks the player objects out by template key, because the room players carry a NetIdentity
    // too and would otherwise be counted. The pointers are good only until the next scene change
    // or stop, so callers fetch the list afresh.
    std::vector<Node*> Heroes() {
        std::vector<Node*> heroes;
        for (NetIdentity* identity : Scenes::FindAll<NetIdentity>()) {
            if (identity->TemplateKey() == "hero.prefab") heroes.push_back(&identity->GetNode());
        }
        return heroes;
    }

    int port = 0;
    CountingRoom* manager = nullptr;
};

TEST_F(Room, TheHostsOwnRoomPlayerIsReadyOnlyByItsCommandAndAllReadyStartsNothing) {
    NetRoomPlayer& host = Host();
    EXPECT_TRUE(host.IsLocalPlayer());
    EXPECT_EQ(host.Index(), 0);
    EXPECT_FALSE(host.IsReady());
    EXPECT_FALSE(manager->AllPlayersReady());

    host.Send(&NetRoomPlayer::CmdChangeReadyState, true);
    // Even on the host a command is not run inside Send: the state is still unchanged here and
    // turns only once frames have passed.
    EXPECT_FALSE(host.IsReady());
    Step(2);
    EXPECT_TRUE(host.IsReady());
    EXPECT_TRUE(manager->AllPlayersReady());
    EXPECT_EQ(manager->readyNotices, 1);

    // Thirty further frames would show a delayed scene change or a repeated notice; the count has
    // to stay at 1.
    Step(30);
    EXPECT_TRUE(Scenes::IsLoaded("Room"));
    EXPECT_TRUE(Scenes::IsLoaded("Lobby"));
    EXPECT_THAT(manager->gameScenes, ElementsAre());
    EXPECT_EQ(manager->readyNotices, 1);
}

TEST_F(Room, TheGameSceneGivesEachRoomPlayerItsPlayerObjectAtAStartPositionAndKeepsTheRoster) {
    NetRoomPlayer& host = Host();
    host.Send(&NetRoomPlayer::CmdChangeReadyState, true);
    Step(2);

    manager->ServerChangeScene("Field");
    Step(3);
    EXPECT_THAT(manager->gameScenes, ElementsAre("Field"));
    EXPECT_FALSE(Scenes::IsLoaded("Room"));
    EXPECT_FALSE(Scenes::IsLoaded("Lobby"));
    const std::vector<Node*> heroes = Heroes();
    ASSERT_EQ(heroes.size(), 1u);
    // Gate stands first in Field.scene at [3, 4], so the first player object gets (3, 4, 0).
    EXPECT_EQ(heroes[0]->Position(), Vec3(3, 4, 0));
    EXPECT_TRUE(heroes[0]->Get<NetIdentity>()->IsLocalPlayer());
    EXPECT_EQ(manager->numPlayers, 1);
    ASSERT_EQ(manager->RoomPlayers().size(), 1u);
    EXPECT_TRUE(manager->RoomPlayers()[0]->IsReady());

    // The next player object would come at the well, and a new scene starts the round again at its first place.
    EXPECT_EQ(manager->NextStartPosition()->Name(), "Well");
    // Each call moves the round on by one, and with two positions it wraps: Gate went to the hero,
    // then come Well and Gate again.
    EXPECT_EQ(manager->NextStartPosition()->Name(), "Gate");
    // Well would be next in the round now, which would put the new hero at (-2, 1, 0). Finding it
    // at (3, 4, 0) instead shows that the round began afresh.
    manager->ServerChangeScene("Field");
    Step(3);
    ASSERT_EQ(Heroes().size(), 1u);
    EXPECT_EQ(Heroes()[0]->Position(), Vec3(3, 4, 0));
}

TEST_F(Room, StoppingTheHostsOwnClientTakesItsRoomPlayerAwayAndStoppingTheHostEmptiesTheRoom) {
    NetRoomPlayer& host = Host();
    host.Send(&NetRoomPlayer::CmdChangeReadyState, true);
    Step(2);

    manager->StopClient(false);
    Step();
    EXPECT_TRUE(manager->IsServerActive());
    EXPECT_TRUE(manager->RoomPlayers().empty());
    // The player who left was ready, yet an empty room does not count as all ready.
    EXPECT_FALSE(manager->AllPlayersReady());

    manager->StopHost(false);
    Step();
    EXPECT_FALSE(manager->IsServerActive());
    EXPECT_TRUE(Scenes::FindAll<NetRoomPlayer>().empty());
}

TEST_F(Room, AGameThatEndsGoesToTheBackSceneAndTakesTheManagerAlongButTheLobbyKeepsIt) {
    ProvideYaml("Home.scene", "children: {Door: {}}");
    manager->backScene = "Home";
    Host();
    // Stopped while still in the room, the manager returns to its offline scene, even though a
    // back scene is set.
    manager->StopHost(false);
    Step(3);
    EXPECT_TRUE(Scenes::IsLoaded("Lobby"));
    // The test goes on to use `manager`, so it must end here if the return to the lobby replaced
    // or removed it.
    ASSERT_EQ(NetRoomManager::Singleton(), manager);

    manager->StartHost();
    Step(2);
    manager->ServerChangeScene("Field");
    Step(3);
    manager->StopHost(true);
    Step(3);
    EXPECT_TRUE(Scenes::IsLoaded("Home"));
    EXPECT_FALSE(Scenes::IsLoaded("Field"));
    // With the singleton gone, `manager` must not be used from here on.
    EXPECT_EQ(NetRoomManager::Singleton(), nullptr);
}

TEST_F(Room, WithoutABackSceneAGameThatEndsLeavesTheScenesAsTheyAre) {
    Host();
    manager->ServerChangeScene("Field");
    Step(3);
    manager->StopHost(true);
    Step(3);
    EXPECT_TRUE(Scenes::IsLoaded("Field"));
    EXPECT_FALSE(manager->IsServerActive());
    // The scene stays, but the networked player object spawned into it is removed with the server.
    EXPECT_TRUE(Heroes().empty());
}

TEST_F(Room, TurnsAwayAConnectionOnceTheGameHasBegun) {
    Host();
    manager->ServerChangeScene("Field");
    Step(3);

    // The host is the only one in and maxConnections is 2, so a place is free: the refusal comes
    // from the running game and not from a full room. This node has no manager, so its transport
    // is polled by hand below.
    Node& stranger = Node::Create("Stranger");
    auto& transport = stranger.Add<EnetTransport>([&](EnetTransport& own) { own.port = port; });
    ASSERT_TRUE(transport.StartClient("127.0.0.1"));
    std::vector<TransportEvent::Kind> seen;
    // Ends at the second event of interest, or after 600 frames so that a missing refusal fails
    // the check below rather than hanging.
    for (int frame = 0; frame < 600 && seen.size() < 2; ++frame) {
        Step();
        std::vector<TransportEvent> events;
        transport.Poll(events);
        for (const TransportEvent& event : events) {
            // Data packets are passed over, since only the order of connecting and being dropped
            // matters.
            if (event.kind != TransportEvent::Kind::Received) seen.push_back(event.kind);
        }
    }
    EXPECT_THAT(seen, ElementsAre(TransportEvent::Kind::Connected, TransportEvent::Kind::Disconnected));
    EXPECT_EQ(CountLogLines("The game has begun"), 1);
    EXPECT_EQ(manager->RoomPlayers().size(), 1u);
}

}  // namespace
}  // namespace engine
