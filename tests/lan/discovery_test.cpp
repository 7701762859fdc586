/*
 * Checks LAN discovery at two levels: first the bytes of a request and a reply, then a running
 * lobby host answering over UDP on this machine. The wire tests call DiscoveryWire directly and
 * need no game. The socket tests share a fixture that points broadcasts at loopback and starts an
 * advertising host; a seeker or a bare socket then talks to the host's listen port while the game
 * is stepped. Host and asker must agree on both the handshake and that port, so the tests copy
 * them from the host.
 */
#include "lan/lobby/network_discovery.h"

#include <chrono>
#include <thread>

#include "engine/base/preferences.h"
#include "engine/scene/node.h"
#include "lan/network_lobby_manager.h"
#include "support/game/game_test.h"
#include "support/log_watch.h"

namespace LAN {
namespace {

using Bytes = std::vector<std::uint8_t>;
// All eight bytes differ, so the byte order shows in the datagram: the low byte 8 goes first.
constexpr std::int64_t kHandshake = 0x0102030405060708;

// The values strain the encoding: a negative id, a scene number above 127, and a name whose 7
// characters take 11 bytes in UTF-8, so a length counted in characters would fail.
sDiscoveryResponse ARoom() {
    return {.uri = "kcp://hut:7777",
            .serverId = -42,
            .roomName = "房间 1234",
            .sceneID = 180,
            .lobbyID = 1,
            .version = "1.0.0"};
}

TEST(DiscoveryWire, AReplyReadsBackFieldByFieldAndTextsKeepNoneApartFromEmpty) {
    sDiscoveryResponse room = ARoom();
    // The version is the last field written, so emptying it leaves its two length bytes at the
    // very end, where the checks below look.
    room.version = "";
    const Bytes bytes = *DiscoveryWire::Reply(kHandshake, room);
    // Handshake, then the address as length 15 and 14 bytes.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), (Bytes{8, 7, 6, 5, 4, 3, 2, 1, 15, 0}));
    EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), (Bytes{1, 0})) << "an empty text is length 1";

    const auto read = DiscoveryWire::ReadReply(bytes, kHandshake);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->uri, room.uri);
    EXPECT_EQ(read->serverId, -42);
    EXPECT_EQ(read->roomName, room.roomName);
    EXPECT_EQ(read->sceneID, 180);
    EXPECT_EQ(read->lobbyID, 1u);
    EXPECT_EQ(read->version, "");

    // A missing text, length 0, reads as empty too.
    Bytes missing = bytes;
    // The low byte of the version's length: 1 (empty) becomes 0 (missing).
    missing[missing.size() - 2] = 0;
    EXPECT_EQ(DiscoveryWire::ReadReply(missing, kHandshake)->version, "");
}

TEST(DiscoveryWire, WhatCannotBeAReplyIsDropped) {
    const Bytes good = *DiscoveryWire::Reply(kHandshake, ARoom());
    Bytes longText = good;
    // Offset 8 is the low byte of the address length, just after the handshake. 15 becomes 255,
    // which claims 254 bytes of text.
    longText[8] = 0xff;  // the address claims more bytes than the datagram holds
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"shorter than a handshake", {8, 7, 6}},
        {"the handshake alone", DiscoveryWire::Request(kHandshake)},
        {"cut short", Bytes(good.begin(), good.end() - 3)},
        {"a text past the end", longText},
    };
    for (const auto& [szCase, bytes] : cases) EXPECT_FALSE(DiscoveryWire::ReadReply(bytes, kHandshake)) << szCase;
    // The same bytes are read back under their own handshake in the test above, so the handshake
    // alone decides here.
    EXPECT_FALSE(DiscoveryWire::ReadReply(good, kHandshake + 1)) << "another game's handshake";

    sDiscoveryResponse tooLong = ARoom();
    // One byte over the limit. The whole reply is then refused with an error line, rather than
    // sent with the name cut.
    tooLong.roomName.assign(DiscoveryWire::kMostTextBytes + 1, 'x');
    ExpectErrorLine("is not sent");
    EXPECT_FALSE(DiscoveryWire::Reply(kHandshake, tooLong));
}

TEST(DiscoveryWire, TheSendersAddressReplacesTheHostOfTheUri) {
    EXPECT_EQ(DiscoveryWire::WithHost("kcp://hut:7777", "10.0.0.2"), "kcp://10.0.0.2:7777");
    EXPECT_EQ(DiscoveryWire::WithHost("kcp://hut:7777/game", "10.0.0.2"), "kcp://10.0.0.2:7777/game");
    EXPECT_EQ(DiscoveryWire::HostOf("kcp://10.0.0.2:7777"), "10.0.0.2");
    // In turn: nothing at all, no scheme, no host, no port, an empty port, a port with a letter,
    // an empty scheme. WithHost gives no value for these, while HostOf gives an empty text.
    for (const char* szBad : {"", "hut:7777", "kcp://:7777", "kcp://hut", "kcp://hut:", "kcp://hut:77x", "://hut:1"}) {
        EXPECT_FALSE(DiscoveryWire::WithHost(szBad, "10.0.0.2")) << szBad;
        EXPECT_EQ(DiscoveryWire::HostOf(szBad), "") << szBad;
    }
}

// Keeps the discovery traffic on this machine: the broadcast goes to the loopback network, which
// is why the tests expect answers from 127.0.0.1.
class Discovery : public GameTest {
protected:
    Discovery() { engine::Settings::Shared().Override(engine::kBroadcastAddressSetting, "127.255.255.255"); }

    // Opens a socket without naming a port and reads which one it got. The probe ends with the
    // call, leaving the number for the host to listen on.
    static int FreePort() {
        engine::DiscoverySocket probe;
        probe.Open();
        return probe.Port();
    }
    /// The lobby's discovery, advertising a room of a server alone: this machine's own client would end the
    /// discovering.
    static CNetworkDiscovery& AdvertisingHost() {
        engine::Scenes::Load("Lobby", engine::LoadMode::Additive);
        CNetworkLobbyManager& lobby = *CNetworkLobbyManager::Instance();
        // Both ports are set before the server and the advertising start, and they differ in
        // purpose: this one carries the game, the next one hears discovery requests.
        lobby.ActiveTransport()->port = FreePort();
        CNetworkDiscovery& host = *lobby.Discovery();
        host.serverBroadcastListenPort = FreePort();
        EXPECT_TRUE(lobby.StartServer());
        host.SetBoardcastData("房间 0042", 180, 1, "1.0.0");
        host.AdvertiseServer();
        return host;
    }
};

TEST_F(Discovery, AClientHearsTheHostsRoomAtTheAddressItCameFrom) {
    CNetworkDiscovery& host = AdvertisingHost();
    ASSERT_TRUE(host.IsAdvertising());

    engine::Node& other = engine::Node::Create("Seeker");
    // The callback gives the new component the host's handshake and port; with another handshake
    // its requests would be refused.
    CNetworkDiscovery& seeker = other.Add<CNetworkDiscovery>([&](CNetworkDiscovery& discovery) {
        discovery.secretHandshake = host.secretHandshake;
        discovery.serverBroadcastListenPort = host.serverBroadcastListenPort;
    });
    std::vector<sDiscoveryResponse> listFound;
    // Subscribed before the search starts, so that the first answer can't be missed.
    seeker.OnServerFound.Add([&](const sDiscoveryResponse& response) { listFound.push_back(response); });
    seeker.StartDiscovery();
    game.StepUntil([&] { return !listFound.empty(); }, 5);

    // Stops the test if the wait ran out, since the lines below index the first entry.
    ASSERT_FALSE(listFound.empty());
    EXPECT_EQ(listFound[0].roomName, "房间 0042");
    EXPECT_EQ(listFound[0].sceneID, 180);
    EXPECT_EQ(listFound[0].version, "1.0.0");
    EXPECT_EQ(listFound[0].serverId, host.ServerId());
    // The address in the reply now names the host the datagram came from, in the uri as well as in
    // EndPoint.
    EXPECT_EQ(DiscoveryWire::HostOf(listFound[0].uri), "127.0.0.1");
    EXPECT_EQ(listFound[0].EndPoint.host, "127.0.0.1");

    // Nonsense at the host's port is dropped and the host goes on answering.
    engine::DiscoverySocket stranger;
    stranger.Open();
    stranger.SendTo({"127.0.0.1", static_cast<std::uint16_t>(host.serverBroadcastListenPort)}, Bytes{1, 2, 3});
    // Parentheses matter: this is eight bytes of value 9, long enough for a handshake but the
    // wrong one. The three bytes above are too short to hold one.
    stranger.SendTo({"127.0.0.1", static_cast<std::uint16_t>(host.serverBroadcastListenPort)}, Bytes(8, 9));
    // Emptied so that the wait needs a further answer. StartDiscovery is not called again, so the
    // seeker has to go on asking by itself.
    listFound.clear();
    game.StepUntil([&] { return !listFound.empty(); }, 5);
    EXPECT_FALSE(listFound.empty());
    EXPECT_TRUE(host.IsAdvertising());
}

// A stranger who floods the host's port with rubbish and with requests, as many as its machine can send: the host
// logs a few lines and answers a few times a second, and the next second it has a few more for that sender.
TEST_F(Discovery, AFloodOfRubbishAndRequestsCostsTheHostAFewLinesAndAnswersASecond) {
    CNetworkDiscovery& host = AdvertisingHost();
    ASSERT_TRUE(host.IsAdvertising());

    engine::DiscoverySocket stranger;
    ASSERT_TRUE(stranger.Open());
    const engine::DatagramAddress to{"127.0.0.1", static_cast<std::uint16_t>(host.serverBroadcastListenPort)};
    const Bytes request = DiscoveryWire::Request(host.secretHandshake);
    int nReplies = 0;
    // Seconds begun while flooding: each gives the sender a new budget.
    const auto flood = [&] {
        const auto start = std::chrono::steady_clock::now();
        // 450 datagrams in all, two thirds of them rubbish: one too short and one with a wrong
        // handshake per round.
        for (int i = 0; i < 150; ++i) {
            stranger.SendTo(to, Bytes{1, 2, 3});
            stranger.SendTo(to, DiscoveryWire::Request(host.secretHandshake + 1));
            stranger.SendTo(to, request);
        }
        // The host works through its queue as the game steps, and its answers return to the socket
        // that asked, so the stranger is polled after each frame.
        for (int frame = 0; frame < 15; ++frame) {
            game.Step();
            for (const engine::Datagram& reply : stranger.Poll())
                nReplies += DiscoveryWire::ReadReply(reply.bytes, host.secretHandshake) ? 1 : 0;
        }
        // Rounds up to seconds begun: 0.3 s gives 1 and 1.2 s gives 2. The limits below are
        // multiplied by this, so a slow machine doesn't fail the test.
        return 1 + static_cast<int>(std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
    };
    // Both kinds of rubbish are added up because they are held to one limit per sender. The count
    // covers the log so far, so the second flood is measured against nBefore.
    const auto lines = [] {
        return CountLogLines("Invalid handshake") + CountLogLines("Dropped a discovery datagram");
    };
    const int nSeconds = flood();
    EXPECT_GE(lines(), 1) << "the rubbish is still told of";
    EXPECT_LE(lines(), nSeconds * engine::DatagramBudget::kLinesPerSender);
    EXPECT_GE(nReplies, 1) << "a real request is still answered";
    EXPECT_LE(nReplies, nSeconds * engine::DatagramBudget::kAnswersPerSender);

    // A second later the sender has a new budget, and the lines held back are counted in one.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const int nBefore = lines();
    // The flood adds to this counter, so it must start again from zero for the second limit to
    // hold.
    nReplies = 0;
    const int nMore = flood();
    EXPECT_GE(CountLogLines("more lines about discovery datagrams"), 1);
    EXPECT_GE(nReplies, 1);
    EXPECT_LE(nReplies, nMore * engine::DatagramBudget::kAnswersPerSender);
    EXPECT_LE(lines() - nBefore, nMore * engine::DatagramBudget::kLinesPerSender);
    EXPECT_TRUE(host.IsAdvertising());
}

}  // namespace
}  // namespace LAN
