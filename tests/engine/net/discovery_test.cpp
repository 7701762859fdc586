/*
 * Runs discovery sockets against each other over real UDP on this machine: a request by broadcast,
 * the answer to its sender, the size limits, refused sends, a taken port and a flood. Hosts listen
 * on a port that was just free, and clients take whatever port Open gives them. Since datagrams
 * need time to arrive, most tests collect them with Await, which polls repeatedly.
 */
#include "engine/net/discovery.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/base/preferences.h"
#include "support/engine_test.h"
#include "support/peer_process.h"

namespace engine {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string Text(const Datagram& datagram) {
    return {datagram.bytes.begin(), datagram.bytes.end()};
}

/// Sends from a plain socket of the test, which knows no limits.
void SendRaw(std::uint16_t port, std::size_t length) {
    // DiscoverySocket refuses to send more than its limit, so an oversized datagram can only come
    // from a socket like this one.
    const int raw = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const std::vector<char> bytes(length, 'x');
    sendto(raw, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    close(raw);
}

class Discovery : public EngineTest {
protected:
    /// Polls until `count` datagrams have come, for at most a second.
    static std::vector<Datagram> Await(DiscoverySocket& socket, std::size_t count) {
        // 100 attempts with 10 ms between them make the second. The result may be shorter than
        // count after that time, or longer, as a poll's whole batch is kept; callers check the
        // size before they index.
        std::vector<Datagram> all;
        for (int attempt = 0; attempt < 100 && all.size() < count; ++attempt) {
            for (Datagram& datagram : socket.Poll()) all.push_back(std::move(datagram));
            if (all.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return all;
    }

    /// A port that was free a moment ago.
    static std::uint16_t FreePort() { return static_cast<std::uint16_t>(FreeUdpPorts(1).front()); }
};

TEST_F(Discovery, AHostAnswersABroadcastRequestToItsSender) {
    // The broadcast address of the loopback network keeps the request on this machine.
    Settings::Shared().Override(kBroadcastAddressSetting, "127.255.255.255");
    DiscoverySocket host;
    ASSERT_TRUE(host.Listen(FreePort()));
    DiscoverySocket client;
    ASSERT_TRUE(client.Open());

    ASSERT_TRUE(client.Broadcast(Bytes("who hosts?"), host.Port()));
    const std::vector<Datagram> requests = Await(host, 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Text(requests[0]), "who hosts?");
    // The request must leave from the client's own port, since the answer goes back to that
    // address.
    EXPECT_EQ(requests[0].from.port, client.Port());

    ASSERT_TRUE(host.SendTo(requests[0].from, Bytes("a room")));
    const std::vector<Datagram> replies = Await(client, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(Text(replies[0]), "a room");
    // The request went to a broadcast address, but the answer names the host's own, which a client
    // can connect to.
    EXPECT_EQ(replies[0].from, (DatagramAddress{"127.0.0.1", host.Port()}));
}

TEST_F(Discovery, DropsDatagramsTooShortOrTooLongAndHandsOnTheRest) {
    DiscoverySocket host;
    ASSERT_TRUE(host.Listen(FreePort()));
    host.shortestDatagram = 8;

    // The two bad sizes go first, so they have been read and logged by the time both good ones are
    // in. Exactly 8 and exactly the maximum pass: both limits are inclusive.
    SendRaw(host.Port(), 7);
    SendRaw(host.Port(), DiscoverySocket::kMostDatagramBytes + 1);
    SendRaw(host.Port(), 8);
    SendRaw(host.Port(), DiscoverySocket::kMostDatagramBytes);

    const std::vector<Datagram> arrived = Await(host, 2);
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0].bytes.size(), 8u);
    EXPECT_EQ(arrived[1].bytes.size(), DiscoverySocket::kMostDatagramBytes);
    EXPECT_EQ(CountLogLines("Dropped a discovery datagram"), 2);
}

TEST_F(Discovery, RefusesToSendWhatNoHostWouldRead) {
    DiscoverySocket client;
    ExpectErrorLine("closed socket");
    EXPECT_FALSE(client.Broadcast(Bytes("early"), 1));

    ASSERT_TRUE(client.Open());
    ExpectErrorLine("is longer than");
    EXPECT_FALSE(client.SendTo({"127.0.0.1", client.Port()},
                               std::vector<std::uint8_t>(DiscoverySocket::kMostDatagramBytes + 1)));
    ExpectErrorLine("is not an IPv4 address");
    EXPECT_FALSE(client.SendTo({"localhost; rm", client.Port()}, Bytes("x")));
    // An unusable address in the setting makes Broadcast return false, as one passed to SendTo
    // does.
    Settings::Shared().Override(kBroadcastAddressSetting, "not an address");
    EXPECT_FALSE(client.Broadcast(Bytes("x"), client.Port()));
}

TEST_F(Discovery, ASecondHostCannotTakeATakenPort) {
    DiscoverySocket first;
    ASSERT_TRUE(first.Listen(FreePort()));
    DiscoverySocket second;
    ExpectErrorLine("Cannot open a discovery socket");
    // The failed Listen must leave the second socket closed and the first one untouched.
    EXPECT_FALSE(second.Listen(first.Port()));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_TRUE(first.IsOpen());
}

TEST_F(Discovery, AFloodIsReadAFewDozenAtATime) {
    DiscoverySocket host;
    ASSERT_TRUE(host.Listen(FreePort()));
    DiscoverySocket client;
    ASSERT_TRUE(client.Open());
    // Ten more than one poll may take: the first poll returns the maximum, the second the other
    // 10, the third nothing.
    const int flood = DiscoverySocket::kMostDatagramsPerPoll + 10;
    for (int sent = 0; sent < flood; ++sent) client.SendTo({"127.0.0.1", host.Port()}, Bytes("ping"));
    // Lets the whole flood arrive before the first poll. Await would not do here, as it joins the
    // batches that are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    EXPECT_EQ(host.Poll().size(), static_cast<std::size_t>(DiscoverySocket::kMostDatagramsPerPoll));
    EXPECT_EQ(host.Poll().size(), 10u);
    EXPECT_TRUE(host.Poll().empty());
}

TEST_F(Discovery, BroadcastsToTheSettingElseToEachLocalNetwork) {
    // Needs a machine with at least one network besides loopback, whose addresses must not be
    // listed.
    const std::vector<std::string> local = DiscoverySocket::BroadcastAddresses();
    EXPECT_FALSE(local.empty());
    EXPECT_THAT(local, Each(Not(StartsWith("127."))));

    // The setting replaces the local networks' addresses and is not added to them.
    Settings::Shared().Override(kBroadcastAddressSetting, "10.1.255.255");
    EXPECT_THAT(DiscoverySocket::BroadcastAddresses(), ElementsAre("10.1.255.255"));
}

}  // namespace
}  // namespace engine
