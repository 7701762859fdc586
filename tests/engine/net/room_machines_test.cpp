#include "engine/net/room_manager.h"
#include "engine/net/transport.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"
#include "support/two_machines.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Notes what a game's own manager would act on.
class NotingRoom : public NetRoomManager {
public:
    int readyNotices = 0;
    int clientReadies = 0;
    std::vector<std::string> gameScenes;
    /// A game that will not follow the host into the room: it takes the welcome and is never ready.
    bool refuseTheRoom = false;

    bool AcceptsClientScene(const std::string& sceneName) const override {
        return !(refuseTheRoom && sceneName == roomScene);
    }

protected:
    void OnRoomServerPlayersReady() override { ++readyNotices; }
    void OnServerReady(const Peer& peer) override {
        NetRoomManager::OnServerReady(peer);
        if (!peer.isHostClient) ++clientReadies;
    }
    void OnServerReadyChangeToGameScene(const std::string& sceneName) override { gameScenes.push_back(sceneName); }
    void OnClientReadyChangeToGameScene(const std::string& sceneName) override { gameScenes.push_back(sceneName); }
};

class RoomOnTwoMachines : public TwoMachines {
protected:
    /// The same lobby, room and field on either machine, with a manager that plays them.
    NotingRoom& OpenLobby() {
        ProvideYaml("room_player.prefab", "NetIdentity: {}\nNetRoomPlayer: {}\n");
        ProvideYaml("hero.prefab", "NetIdentity: {}\n");
        ProvideYaml("Lobby.scene", "children: {Board: {}}");
        ProvideYaml("Room.scene", "children: {Bench: {}}");
        ProvideYaml("Extra.scene", "children: {Shed: {}}");
        ProvideYaml("Home.scene", "children: {Door: {}}");
        ProvideYaml("Field.scene", R"(children:
              Gate: {at: [3, 4], NetStartPosition: {}}
              Well: {at: [-2, 1], angle: 90, NetStartPosition: {}})");
        Scenes::Load("Lobby");
        // Every window of the lobby pauses the game; the room goes on all the same.
        Time::SetScale(0);
        Node& node = Node::Create("Network");
        node.Add<EnetTransport>([&](EnetTransport& transport) { transport.port = Port(); });
        return node.Add<NotingRoom>([&](NotingRoom& room) {
            room.networkAddress = HostAddress();
            room.maxConnections = 2;
            room.offlineScene = "Lobby";
            room.onlineScene = room.roomScene = "Room";
            room.backScene = "Home";
            room.roomPlayerTemplate = "room_player.prefab";
            room.playerTemplate = "hero.prefab";
        });
    }

    static NetRoomPlayer& Slot(const NetRoomManager& room, std::size_t slot) { return *room.RoomPlayers().at(slot); }

    static std::vector<Node*> Heroes() {
        std::vector<Node*> heroes;
        for (NetIdentity* identity : Scenes::FindAll<NetIdentity>()) {
            if (identity->TemplateKey() == "hero.prefab") heroes.push_back(&identity->GetNode());
        }
        return heroes;
    }
};

TEST_F(RoomOnTwoMachines, BothSeeTheSlotsInOrderWithTheReadyFlagsThatTheHostSetsAndTheRenumberingWhenOneLeaves) {
    Client([&] {
        Machine client(Seed());
        NotingRoom& room = OpenLobby();
        room.StartClient();
        client.StepUntil([&] { return room.RoomPlayers().size() == 2; });
        EXPECT_FALSE(Slot(room, 0).IsLocalPlayer());
        EXPECT_TRUE(Slot(room, 1).IsLocalPlayer());
        EXPECT_EQ(Slot(room, 1).Index(), 1);
        EXPECT_TRUE(Scenes::IsLoaded("Room"));

        NetRoomPlayer& own = Slot(room, 1);
        own.Send(&NetRoomPlayer::CmdChangeReadyState, true);
        client.StepUntil([&] { return own.IsReady(); });
        client.StepUntil([&] { return Slot(room, 0).IsReady(); });

        // The host's own client leaves: this one moves up to the first slot and must say again that it is ready.
        client.StepUntil([&] { return room.RoomPlayers().size() == 1; });
        EXPECT_EQ(&Slot(room, 0), &own);
        EXPECT_EQ(own.Index(), 0);
        EXPECT_FALSE(own.IsReady());

        // Stopped in the lobby, the client stays there with its manager.
        room.StopClient(true);
        client.Pass(0.5f);
        EXPECT_TRUE(Scenes::IsLoaded("Lobby"));
        EXPECT_FALSE(Scenes::IsLoaded("Home"));
        EXPECT_EQ(NetRoomManager::Singleton(), &room);
    });

    Machine host(Seed());
    NotingRoom& room = OpenLobby();
    room.StartHost();
    host.StepUntil([&] { return room.RoomPlayers().size() == 2; });
    EXPECT_TRUE(Slot(room, 0).IsLocalPlayer());
    EXPECT_EQ(Slot(room, 0).Index(), 0);
    EXPECT_FALSE(Slot(room, 1).IsLocalPlayer());
    EXPECT_EQ(Slot(room, 1).Index(), 1);

    host.StepUntil([&] { return Slot(room, 1).IsReady(); });
    EXPECT_FALSE(room.AllPlayersReady());
    Slot(room, 0).Send(&NetRoomPlayer::CmdChangeReadyState, true);
    host.StepUntil([&] { return room.AllPlayersReady(); });
    host.Pass(0.5f);
    EXPECT_EQ(room.readyNotices, 1);
    EXPECT_TRUE(Scenes::IsLoaded("Room"));
    EXPECT_THAT(room.gameScenes, ElementsAre());

    room.StopClient(false);
    host.StepUntil([&] { return room.RoomPlayers().size() == 1; });
    EXPECT_EQ(Slot(room, 0).Index(), 0);
    EXPECT_FALSE(Slot(room, 0).IsReady());
    EXPECT_FALSE(room.AllPlayersReady());
    StepUntilTheClientEnds(host);
    EXPECT_TRUE(room.RoomPlayers().empty());
}

TEST_F(RoomOnTwoMachines, SceneMessagesLoadAddUnloadAndReplaceAndTheGameSceneBringsThePlayersObjects) {
    Client([&] {
        Machine client(Seed());
        NotingRoom& room = OpenLobby();
        room.StartClient();
        client.StepUntil([&] { return room.RoomPlayers().size() == 2; });

        client.StepUntil([] { return Scenes::IsLoaded("Extra"); });
        EXPECT_TRUE(Scenes::IsLoaded("Room"));
        client.StepUntil([] { return !Scenes::IsLoaded("Extra"); });
        EXPECT_TRUE(Scenes::IsLoaded("Room"));
        client.StepUntil([] { return Scenes::IsLoaded("Field") && Heroes().size() == 2; });
        EXPECT_FALSE(Scenes::IsLoaded("Room"));
        EXPECT_FALSE(Scenes::IsLoaded("Lobby"));
        EXPECT_THAT(room.gameScenes, ElementsAre("Extra", "Extra", "Field"));
        EXPECT_EQ(room.RoomPlayers().size(), 2u);
        // The room players that both kept across the loads are not taken for strangers.
        EXPECT_EQ(CountLogLines("dropped a message"), 0);

        const std::vector<Node*> heroes = Heroes();
        const auto own =
            std::ranges::find_if(heroes, [](Node* hero) { return hero->Get<NetIdentity>()->IsLocalPlayer(); });
        ASSERT_NE(own, heroes.end());
        EXPECT_EQ((*own)->Position(), Vec3(-2, 1, 0));
        EXPECT_NEAR((*own)->Angles().z, 90, 1e-3);

        // Stopped in the game, it goes to the back scene, and the manager goes with the game.
        room.StopClient(true);
        client.StepUntil([] { return Scenes::IsLoaded("Home"); });
        client.Step();
        EXPECT_FALSE(Scenes::IsLoaded("Field"));
        EXPECT_EQ(NetRoomManager::Singleton(), nullptr);
    });

    Machine host(Seed());
    NotingRoom& room = OpenLobby();
    room.StartHost();
    host.StepUntil([&] { return room.RoomPlayers().size() == 2; });
    EXPECT_EQ(room.clientReadies, 1);

    // Each change waits for the client to be ready in the last one, as the room waits for its players.
    room.ServerChangeScene("Extra", SceneOperation::LoadAdditive);
    host.StepUntil([&] { return room.clientReadies == 2; });
    EXPECT_TRUE(Scenes::IsLoaded("Extra"));
    EXPECT_TRUE(Scenes::IsLoaded("Room"));
    room.ServerChangeScene("Extra", SceneOperation::UnloadAdditive);
    host.StepUntil([&] { return room.clientReadies == 3; });
    EXPECT_FALSE(Scenes::IsLoaded("Extra"));
    EXPECT_TRUE(Heroes().empty());

    room.ServerChangeScene("Field");
    host.StepUntil([] { return Heroes().size() == 2; });
    EXPECT_FALSE(Scenes::IsLoaded("Room"));
    EXPECT_THAT(room.gameScenes, ElementsAre("Extra", "Extra", "Field"));
    EXPECT_EQ(room.numPlayers, 2);
    const std::vector<Node*> heroes = Heroes();
    const auto own = std::ranges::find_if(heroes, [](Node* hero) { return hero->Get<NetIdentity>()->IsLocalPlayer(); });
    ASSERT_NE(own, heroes.end());
    EXPECT_EQ((*own)->Position(), Vec3(3, 4, 0));
    StepUntilTheClientEnds(host);
}

TEST_F(RoomOnTwoMachines, AConnectionThatIsNeverReadyIsLetGoAndTheFriendTakesTheGuestSlot) {
    Client([&] {
        Machine client(Seed());
        NotingRoom& room = OpenLobby();
        const float fTimeOut = room.ActiveTransport()->timeoutSeconds;

        // A peer that speaks the transport and says nothing more, as a port scanner or a game that hung.
        auto& silent = Node::Create("Silent").Add<EnetTransport>([&](EnetTransport& t) { t.port = Port(); });
        ASSERT_TRUE(silent.StartClient(HostAddress()));
        std::vector<TransportEvent> events;
        const float fHeld = client.StepUntil(
            [&] {
                silent.Poll(events);
                return !events.empty() && (events.back().kind == TransportEvent::Kind::Disconnected ||
                                           events.back().kind == TransportEvent::Kind::TimedOut);
            },
            3 * fTimeOut);
        ASSERT_EQ(events.front().kind, TransportEvent::Kind::Connected);
        EXPECT_EQ(events.back().kind, TransportEvent::Kind::Disconnected);
        EXPECT_GT(fHeld, fTimeOut * 0.9f) << "it was given the lobby's time to speak";
        silent.Shutdown();

        // A game that takes the host's welcome but never follows it into the room.
        room.refuseTheRoom = true;
        room.StartClient();
        client.StepUntil([&] { return room.IsClientConnected(); });
        client.StepUntil([&] { return !room.IsClientActive(); }, 3 * fTimeOut);
        EXPECT_TRUE(room.RoomPlayers().empty());

        // Then the friend, who finds the guest slot free and sets out.
        room.refuseTheRoom = false;
        room.StartClient();
        client.StepUntil([&] { return room.RoomPlayers().size() == 2; });
        Slot(room, 1).Send(&NetRoomPlayer::CmdChangeReadyState, true);
        client.StepUntil([] { return Scenes::IsLoaded("Field") && Heroes().size() == 2; });
    });

    Machine host(Seed());
    NotingRoom& room = OpenLobby();
    room.StartHost();
    host.StepUntil([&] { return room.RoomPlayers().size() == 1; });
    Slot(room, 0).Send(&NetRoomPlayer::CmdChangeReadyState, true);
    host.StepUntil([&] { return Slot(room, 0).IsReady(); });
    // The two strangers come and go; the room never shows them, and the host stays ready.
    host.StepUntil(
        [&] {
            EXPECT_LE(room.RoomPlayers().size(), 1u);
            return CountLogLines("was not ready within") == 2;
        },
        60);
    EXPECT_THAT(room.Connections(), testing::SizeIs(1));
    EXPECT_EQ(room.clientReadies, 0);
    EXPECT_TRUE(Slot(room, 0).IsReady());

    host.StepUntil([&] { return room.RoomPlayers().size() == 2; });
    host.StepUntil([&] { return room.AllPlayersReady(); });
    room.ServerChangeScene("Field");
    host.StepUntil([] { return Heroes().size() == 2; });
    StepUntilTheClientEnds(host);
}

}  // namespace
}  // namespace engine
