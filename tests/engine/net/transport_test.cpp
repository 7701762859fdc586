#include <chrono>
#include <thread>

#include "engine/net/transport.h"
#include "support/engine_test.h"
#include "support/peer_process.h"

namespace {

using namespace engine;

/// A server and a client on loopback, polled by hand.
class Transports : public EngineTest {
protected:
    Transports() {
        const int port = FreeUdpPorts(1).at(0);
        for (EnetTransport** transport : {&server, &client}) {
            *transport = &Node::Create("Transport").Add<EnetTransport>([&](EnetTransport& t) { t.port = port; });
        }
        EXPECT_TRUE(server->StartServer(2));
        EXPECT_TRUE(client->StartClient("127.0.0.1"));
        PollUntil([&] { return toClient != PeerId::None && toServer != PeerId::None; });
    }

    /// Polls both ends, noting what the server takes, until `done` or ten seconds have passed.
    void PollUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::vector<TransportEvent> events;
            server->Poll(events);
            for (TransportEvent& event : events) {
                if (event.kind == TransportEvent::Kind::Connected) toClient = event.peer;
                if (event.kind == TransportEvent::Kind::Disconnected || event.kind == TransportEvent::Kind::TimedOut) {
                    ended = true;
                    serverSaw = event.kind;
                }
                if (event.kind == TransportEvent::Kind::Received) {
                    EXPECT_FALSE(ended) << "a packet after the end";
                    taken.push_back(event.packet.at(0) | event.packet.at(1) << 8);
                }
            }
            events.clear();
            client->Poll(events);
            for (const TransportEvent& event : events) {
                if (event.kind == TransportEvent::Kind::Connected) toServer = event.peer;
                if (event.kind == TransportEvent::Kind::TimedOut) clientTimedOut = true;
            }
            server->Flush();
            client->Flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Sends packets numbered from..to-1 to the server at once, each a little over a kilobyte.
    void SendNumbered(int from, int to) {
        for (int i = from; i < to; ++i) {
            std::vector<std::uint8_t> packet(1200, 7);
            packet[0] = static_cast<std::uint8_t>(i);
            packet[1] = static_cast<std::uint8_t>(i >> 8);
            client->Send(toServer, packet);
        }
        client->Flush();
    }

    static std::vector<int> Upto(int n) {
        std::vector<int> numbers;
        for (int i = 0; i < n; ++i) numbers.push_back(i);
        return numbers;
    }

    EnetTransport* server = nullptr;
    EnetTransport* client = nullptr;
    PeerId toClient = PeerId::None;
    PeerId toServer = PeerId::None;
    std::vector<int> taken;
    bool ended = false;
    TransportEvent::Kind serverSaw = TransportEvent::Kind::Connected;
    bool clientTimedOut = false;
};

/// More packets than a connection's queue holds, a little over a kilobyte each.
const int kOverfull = static_cast<int>(kMostQueuedBytes / 1200) + 800;

TEST_F(Transports, HandOnEveryPacketInOrderHoweverManyCameBetweenTwoPolls) {
    SendNumbered(0, 300);
    // Between two polls of the server, all of them reach it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    PollUntil([&] { return taken.size() >= 300; });
    EXPECT_EQ(taken, Upto(300));
}

TEST_F(Transports, KeepAHeldConnectionsPacketsAndItsEndUntilTheGameTakesThem) {
    server->Hold(toClient, true);
    SendNumbered(0, kOverfull);
    client->Disconnect(toServer);
    // The queue fills, and what does not fit waits with the sender, which sends it again once there is room.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    PollUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_TRUE(taken.empty()) << "a held connection hands on nothing";
    EXPECT_FALSE(ended) << "nor its end";

    server->Hold(toClient, false);
    PollUntil([&] { return ended; });
    EXPECT_EQ(taken, Upto(kOverfull)) << "every packet, in order, and the end after the last";
    EXPECT_EQ(serverSaw, TransportEvent::Kind::Disconnected);
}

TEST_F(Transports, SendNothingToAConnectionThatHasEndedWhileTheGameStillTakesWhatCameBeforeItsEnd) {
    server->Hold(toClient, true);
    SendNumbered(0, 3);
    client->Disconnect(toServer);
    // The end has come in, but waits behind the three packets that the game has not taken yet.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    PollUntil([&] { return std::chrono::steady_clock::now() > until; });
    ASSERT_FALSE(ended);
    const std::vector<std::uint8_t> reply(8, 1);
    server->Send(toClient, reply);
    server->Flush();

    server->Hold(toClient, false);
    PollUntil([&] { return ended; });
    EXPECT_EQ(taken, Upto(3));
    EXPECT_EQ(serverSaw, TransportEvent::Kind::Disconnected);
}

TEST_F(Transports, LoseAConnectionWhoseFullQueueTheGameTakesNothingOfForItsTimeOut) {
    server->timeoutSeconds = 1;
    server->Hold(toClient, true);
    SendNumbered(0, kOverfull);
    PollUntil([&] { return ended && clientTimedOut; });
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(serverSaw, TransportEvent::Kind::TimedOut) << "lost, not left";
    EXPECT_TRUE(clientTimedOut) << "and the other end sees it lost too";
}

}  // namespace
