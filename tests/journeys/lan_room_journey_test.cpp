#include <string>
#include <vector>

#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/lan_texts.h"
#include "lan/network_lobby_manager.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/tutorials.h"
#include "support/two_machines.h"

namespace {

using engine::TransportEvent;

bool Ended(const std::vector<TransportEvent>& listEvent) {
    return !listEvent.empty() && (listEvent.back().kind == TransportEvent::Kind::Disconnected ||
                                  listEvent.back().kind == TransportEvent::Kind::TimedOut);
}

class LanRoom : public LanTripTest {
protected:
    /// Each machine's room marks its own player's row, and only that one.
    static void ExpectOwnRow(Game& game, int nOwnSlot) {
        for (const int nSlot : {1, 2}) {
            EXPECT_TRUE(game.Sees(Tr(LAN::kTextSlotName, nSlot))) << nSlot;
            EXPECT_EQ(game.Sees(Tr(LAN::kTextOwnSlotName, Tr(LAN::kTextSlotName, nSlot))), nSlot == nOwnSlot) << nSlot;
        }
    }
};

// Something on the friend's network reaches the host's room first and never says a word: a game that hung on its
// way in, or a port scanner. The room keeps the guest slot free of it, lets it go after the lobby's time-out, and the
// friend who comes next joins and sets out.
TEST_F(LanRoom, ASilentPeerIsLetGoAfterTheLobbysTimeOutAndTheFriendJoinsAndSetsOut) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        SkipTutorials();
        // The room is up once it is listed.
        client.Click("Bt_JoinRoom");
        const std::string szPlace = FindConfig<sSceneConfig>(kSharedPlace)->szStringName;
        client.StepUntil([&] { return client.Sees(szPlace); }, 120);
        const float fTimeOut = LAN::CNetworkLobbyManager::Instance()->ActiveTransport()->timeoutSeconds;
        auto& silent = engine::Node::Create("Silent").Add<engine::EnetTransport>([&](engine::EnetTransport& t) {
            t.port = Port(0);
            t.timeoutSeconds = fTimeOut;
        });
        ASSERT_TRUE(silent.StartClient(HostAddress()));
        std::vector<TransportEvent> listEvent;
        client.StepUntil(
            [&] {
                silent.Poll(listEvent);
                return !listEvent.empty();
            },
            10);
        ASSERT_EQ(listEvent.front().kind, TransportEvent::Kind::Connected);
        const float fHeld = client.StepUntil(
            [&] {
                silent.Poll(listEvent);
                return Ended(listEvent);
            },
            3 * fTimeOut);
        EXPECT_EQ(listEvent.back().kind, TransportEvent::Kind::Disconnected) << "the host said goodbye";
        EXPECT_GT(fHeld, 0.9f * fTimeOut) << "it had the lobby's time to speak";
        silent.Shutdown();

        client.Click(client.Labelled(szPlace));
        client.StepUntil([&] { return client.IsShown("Bt_Ready"); }, 60);
        ExpectOwnRow(client, 2);
        client.Screenshot("lan/room/friend_in_the_room");
        client.Click("Bt_Ready");
        LanLobby::ArriveTogether(client, kSharedPlaceScene);
        client.Screenshot("lan/room/silent_peer_then_friend");
        client.Pass(3 * Slowness());
        LAN::CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    OpenLobby(host);
    SkipTutorials();
    host.Click("Bt_CreateRoom");
    // The silent peer comes and goes; the room shows the host alone all the while.
    host.StepUntil([] { return CountLogLines("was not ready within") == 1; }, 120);
    EXPECT_EQ(LAN::CNetworkLobbyManager::Instance()->RoomPlayersPresent(), 1);
    host.Screenshot("lan/room/silent_peer_gone");
    host.StepUntil([&] { return host.IsShown("Bt_Confirm"); }, 120);
    EXPECT_EQ(LAN::CNetworkLobbyManager::Instance()->RoomPlayersPresent(), 2);
    ExpectOwnRow(host, 1);
    host.Screenshot("lan/room/friend_in_the_room");
    host.Click("Bt_Confirm");
    LanLobby::ArriveTogether(host, kSharedPlaceScene);
    host.Screenshot("lan/room/silent_peer_then_friend");
    StepUntilTheClientEnds(host);
}

// A player goes alone to a place for two, and something on the network knocks at the game's port: it is turned
// away, and the player's game goes on where it is.
TEST_F(LanRoom, AStrangerTurnedAwayFromAGameAloneLeavesItGoingOn) {
    limitSeconds = 180;
    Game game(Seed());
    LanLobby::ReadTheNotice(game);
    LanLobby::GoAlone(game, Port(0), Port(1));
    auto& stranger = engine::Node::Create("Stranger").Add<engine::EnetTransport>([&](engine::EnetTransport& t) {
        t.port = Port(0);
    });
    ASSERT_TRUE(stranger.StartClient("127.0.0.1"));
    std::vector<TransportEvent> listEvent;
    game.StepUntil(
        [&] {
            stranger.Poll(listEvent);
            return Ended(listEvent);
        },
        30);
    EXPECT_EQ(listEvent.front().kind, TransportEvent::Kind::Connected);
    stranger.Shutdown();
    game.Pass(2);
    EXPECT_TRUE(LAN::IsClientReady());
    EXPECT_TRUE(engine::Scenes::IsLoaded(kSharedPlaceScene));
    EXPECT_FALSE(engine::Scenes::IsLoaded(kHomeScene));
    game.Screenshot("lan/room/stranger_turned_away");
}

}  // namespace
