#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/messages.h"
#include "engine/net/net_component.h"
#include "engine/net/net_schema.h"
#include "engine/net/network_manager.h"
#include "engine/net/register.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"
#include "support/engine_test.h"
#include "support/log_watch.h"
#include "support/two_machines.h"

namespace {

using namespace engine;

/// A networked part that one build has and the other has not.
class Flag : public NetComponent {
public:
    static void Describe(Schema<Flag>& schema) {
        schema.Inherit<NetComponent>();
        schema.Command("CmdWave", &Flag::CmdWave);
    }
    void CmdWave(int /*nHow*/) {}
};

/// A part whose call has the same name as `Flag`'s, and a text for an argument.
class OtherFlag : public NetComponent {
public:
    static void Describe(Schema<OtherFlag>& schema) {
        schema.Inherit<NetComponent>();
        schema.Command("CmdWave", &OtherFlag::CmdWave);
    }
    void CmdWave(std::string /*szHow*/) {}
};

class Handshake : public TwoMachines {};

class TableDigestOf : public EngineTest {};

TEST_F(TableDigestOf, ChangesWithEveryNetworkedClassAndTheFormOfItsCalls) {
    const std::uint64_t nBefore = TableDigest();
    EXPECT_EQ(TableDigest(), nBefore) << "the same build gives the same";
    Registry::Shared().Add<Flag>();
    EXPECT_NE(TableDigest(), nBefore);
    // A call of the same name whose argument is of another type counts as another call, though the plain values of
    // both would travel as the same four bytes.
    EXPECT_NE(ClassOf<Flag>().net->calls.at(0).shape, ClassOf<OtherFlag>().net->calls.at(0).shape);
}

// A client of another build leaves at the host's handshake, and says why; the host sees it come and go.
TEST_F(Handshake, AClientOfAnotherBuildLeavesAtOnceAndSaysWhy) {
    Client([&] {
        Machine client(Seed());
        Registry::Shared().Add<Flag>();
        NetworkManager& manager = OpenNetwork();
        manager.StartClient();
        client.StepUntil([&] { return !manager.IsClientActive(); }, 10);
        EXPECT_TRUE(manager.ServerConnection().otherBuild);
        EXPECT_EQ(CountLogLines("plays another build of the game"), 1);
    });
    Machine host(Seed());
    NetworkManager& manager = OpenNetwork();
    manager.StartHost();
    StepUntilTheClientEnds(host);
    host.StepUntil([&] { return manager.Connections().size() == 1; }, 10);
    EXPECT_TRUE(manager.Connections()[0].isHostClient);
}

// A client that reads the handshake but is ready as another build, as an older game that never compared would be, is
// sent away by the host.
TEST_F(Handshake, TheHostSendsAwayAClientThatIsReadyAsAnotherBuild) {
    Client([&] {
        Machine client(Seed());
        auto& raw = Node::Create("Raw").Add<EnetTransport>([&](EnetTransport& t) { t.port = Port(); });
        ASSERT_TRUE(raw.StartClient(HostAddress()));
        std::vector<TransportEvent> events;
        client.StepUntil([&] {
            raw.Poll(events);
            return std::ranges::any_of(events, [](const auto& e) { return e.kind == TransportEvent::Kind::Received; });
        });
        const auto welcome = std::ranges::find(events, TransportEvent::Kind::Received, &TransportEvent::kind);
        const DecodedPacket decoded = DecodePacket(welcome->packet);
        ASSERT_EQ(decoded.messages.size(), 1u);
        WireReader reader(decoded.messages[0].body);
        WelcomeMessage message;
        ReadBody(reader, message);
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(message.build, TableDigest()) << "the host names its build";

        WireWriter ready;
        WriteBody(ready, ReadyMessage{0, TableDigest() + 1});
        PacketWriter packets;
        packets.Add(MessageKind::Ready, ready.Data());
        for (const auto& packet : packets.Take()) raw.Send(welcome->peer, packet);
        raw.Flush();
        client.StepUntil([&] {
            raw.Poll(events);
            return events.back().kind == TransportEvent::Kind::Disconnected;
        });
    });
    Machine host(Seed());
    NetworkManager& manager = OpenNetwork();
    manager.StartHost();
    StepUntilTheClientEnds(host);
    host.StepUntil([&] { return manager.Connections().size() == 1; }, 10);
    EXPECT_EQ(CountLogLines("it plays another build of the game"), 1);
}

}  // namespace
