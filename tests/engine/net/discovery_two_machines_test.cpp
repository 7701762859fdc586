#include <charconv>

#include "engine/base/preferences.h"
#include "engine/net/discovery.h"
#include "engine/net/network_manager.h"
#include "engine/net/transport.h"
#include "engine/scene/schema.h"
#include "support/two_machines.h"

namespace engine {
namespace {

constexpr std::string_view kRequest = "who hosts?";
constexpr std::string_view kAnswer = "a room on port ";

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string Text(const Datagram& datagram) {
    return {datagram.bytes.begin(), datagram.bytes.end()};
}

NetworkManager& StartNetwork(int port) {
    Node& node = Node::Create("Network");
    node.Add<EnetTransport>().port = port;
    return node.Add<NetworkManager>();
}

/// Between two network namespaces, the request crosses the link between them as a real broadcast, and the connection
/// goes to the address that the answer came from.
TEST_F(TwoMachines, AClientFindsTheHostWithABroadcastAndJoinsIt) {
    Client([&] {
        Machine client(Seed());
        Settings::Shared().Override(kBroadcastAddressSetting, BroadcastAddress());
        DiscoverySocket socket;
        ASSERT_TRUE(socket.Open());
        std::vector<Datagram> answers;
        int frame = 0;
        // The host may not listen yet, so the request goes out again every half second, as a lobby's does.
        client.StepUntil(
            [&] {
                if (frame++ % 30 == 0) EXPECT_TRUE(socket.Broadcast(Bytes(kRequest), Port(0)));
                for (Datagram& answer : socket.Poll()) answers.push_back(std::move(answer));
                return !answers.empty();
            },
            30);
        const Datagram& answer = answers.at(0);
        EXPECT_EQ(answer.from, (DatagramAddress{HostAddress(), static_cast<std::uint16_t>(Port(0))}));
        const std::string text = Text(answer);
        ASSERT_TRUE(text.starts_with(kAnswer)) << text;
        int gamePort = 0;
        std::from_chars(text.data() + kAnswer.size(), text.data() + text.size(), gamePort);
        EXPECT_EQ(gamePort, Port(1));

        NetworkManager& manager = StartNetwork(gamePort);
        manager.networkAddress = answer.from.host;
        manager.StartClient();
        client.StepUntil([&] { return manager.IsClientConnected(); });
        EXPECT_TRUE(manager.ServerConnection().address.starts_with(HostAddress() + ":"));
        // The host ends the game once it has seen the connection.
        client.StepUntil([&] { return !manager.IsClientConnected(); });
        EXPECT_FALSE(manager.ServerConnection().timedOut);
    });

    Machine host(Seed());
    DiscoverySocket socket;
    ASSERT_TRUE(socket.Listen(Port(0)));
    NetworkManager& manager = StartNetwork(Port(1));
    manager.StartHost();
    ASSERT_TRUE(manager.IsHost());
    int answered = 0;
    host.StepUntil([&] {
        for (const Datagram& request : socket.Poll()) {
            EXPECT_EQ(Text(request), kRequest);
            EXPECT_TRUE(socket.SendTo(request.from, Bytes(fmt::format("{}{}", kAnswer, Port(1)))));
            ++answered;
        }
        return manager.Connections().size() == 2;
    });
    EXPECT_GE(answered, 1);
    EXPECT_TRUE(manager.Connections().at(0).isHostClient);
    EXPECT_FALSE(manager.Connections().at(1).isHostClient);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace
}  // namespace engine
