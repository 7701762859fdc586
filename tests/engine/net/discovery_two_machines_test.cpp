#include "engine/base/preferences.h"
#include "engine/net/discovery.h"
#include "support/two_machines.h"

namespace engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string Text(const Datagram& datagram) {
    return {datagram.bytes.begin(), datagram.bytes.end()};
}

/// Between two network namespaces, the request crosses the link between them as a real broadcast.
TEST_F(TwoMachines, AClientFindsTheHostWithABroadcast) {
    Client([&] {
        Machine client(Seed());
        Settings::Shared().Override(kBroadcastAddressSetting, BroadcastAddress());
        DiscoverySocket socket;
        ASSERT_TRUE(socket.Open());
        std::vector<Datagram> replies;
        int frame = 0;
        // The host may not listen yet, so the request goes out again every half second, as a lobby's does.
        client.StepUntil(
            [&] {
                if (frame++ % 30 == 0) EXPECT_TRUE(socket.Broadcast(Bytes("who hosts?"), Port()));
                for (Datagram& reply : socket.Poll()) replies.push_back(std::move(reply));
                return !replies.empty();
            },
            30);
        EXPECT_EQ(Text(replies.at(0)), "a room");
        EXPECT_EQ(replies.at(0).from, (DatagramAddress{HostAddress(), static_cast<std::uint16_t>(Port())}));
    });

    Machine host(Seed());
    DiscoverySocket socket;
    ASSERT_TRUE(socket.Listen(Port()));
    int answered = 0;
    while (!ClientEnded()) {
        for (const Datagram& request : socket.Poll()) {
            EXPECT_EQ(Text(request), "who hosts?");
            EXPECT_NE(request.from.host, "");
            EXPECT_TRUE(socket.SendTo(request.from, Bytes("a room")));
            ++answered;
        }
        host.Step();
    }
    EXPECT_GE(answered, 1);
}

}  // namespace
}  // namespace engine
