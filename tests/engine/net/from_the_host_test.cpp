/*
 * Queues messages on a hand-held transport as if the host had sent them, and checks what a joined
 * client does with each. The fixture registers the lamp and its prefab, then `JoinAndTakeTheLamp`
 * takes the client through connection, welcome and spawn. That must come first, since the later
 * messages name the spawned lamp by its id. Nothing queued is handled until `Step`; after it the
 * test reads the log, the lamp's notes and its field.
 */
#include <stdexcept>

#include "engine/net/messages.h"
#include "engine/net/net_component.h"
#include "engine/net/network_manager.h"
#include "engine/net/register.h"
#include "engine/net/spawning.h"
#include "support/engine_test.h"
#include "support/hand_transport.h"

namespace {

using namespace engine;
using testing::ElementsAre;

constexpr PeerId kHost{1};

/// What arrives from the host: one message in a packet of its own.
void Arrive(HandTransport& transport, MessageKind kind, const WireWriter& body) {
    PacketWriter writer;
    writer.Add(kind, body.Data());
    // `Take` may return more than one packet, so each is queued as an event of its own, in order.
    for (auto& packet : writer.Take()) transport.pending.push_back({TransportEvent::Kind::Received, kHost, "", packet});
}

/// A networked object with one field, one command and one remote call, in that order on the wire.
class Lamp : public NetComponent {
public:
    static void Describe(Schema<Lamp>& schema) {
        schema.Inherit<NetComponent>();
        schema.Sync("m_nOil", &Lamp::m_nOil);
        schema.Command("CmdLight", &Lamp::CmdLight);
        schema.Rpc("RpcShine", &Lamp::RpcShine);
    }

    void CmdLight(int nBrightness) { heard.push_back(fmt::format("light {}", nBrightness)); }
    void RpcShine(int nBrightness) { heard.push_back(fmt::format("shine {}", nBrightness)); }

    int m_nOil = 0;
    std::vector<std::string> heard;
};

// These numbers repeat by hand the order in `Describe`. Commands and remote calls share one count,
// so `CmdLight` is 0 and `RpcShine` is 1, while synced fields are counted apart and `m_nOil` is 0
// too. Reordering `Describe` means changing them here.
enum LampCall : std::uint16_t { kCmdLight, kRpcShine };
constexpr std::uint16_t kOilField = 0;
constexpr std::uint32_t kLampId = 5;

template <class Body>
WireWriter Written(const Body& body) {
    WireWriter writer;
    WriteBody(writer, body);
    return writer;
}

// Writes the values back to back with no count or type tag, so the C++ type of each argument
// decides its bytes: an int takes four, and `Arguments(8, 8)` gives eight.
template <class... Values>
std::vector<std::uint8_t> Arguments(const Values&... values) {
    WireWriter writer;
    (writer.Put(values), ...);
    return writer.Take();
}

// Remote calls and field changes share this body. The message kind decides whether `member` counts
// among the calls or among the synced fields.
WireWriter Call(std::uint32_t netId, std::uint8_t component, std::uint16_t member, std::vector<std::uint8_t> payload) {
    return Written(CallMessage{netId, component, member, payload});
}

class FromTheHost : public EngineTest {
protected:
    FromTheHost() {
        Registry::Shared().Add<Lamp, HandTransport>();
        ProvideYaml("lamp.prefab", "NetIdentity: {}\nLamp: {}\n");
        RegisterSpawnable("lamp.prefab");
        Node& node = Node::Create("Network");
        transport = &node.Add<HandTransport>();
        manager = &node.Add<NetworkManager>();
    }

    /// Connects, is welcomed into no scene, and is sent the host's lamp with 3 of oil.
    Lamp& JoinAndTakeTheLamp() {
        manager->StartClient();
        transport->pending.push_back({TransportEvent::Kind::Connected, kHost, "the host", {}});
        // The digest is taken after the constructor has registered `Lamp`, so it equals the
        // client's own; with any other, the client would leave as a player of another build.
        Arrive(*transport, MessageKind::Welcome, Written(WelcomeMessage{.build = TableDigest()}));
        Arrive(*transport, MessageKind::Spawn,
               Written(SpawnMessage{.netId = kLampId, .templateKey = "lamp.prefab", .state = oil_}));
        Step();
        NetIdentity* lamp = NetIdentity::Find(kLampId);
        // A function that returns a reference cannot use the ASSERT macros, so a missing lamp ends
        // the test by an exception.
        if (!lamp) throw std::runtime_error("the host's lamp did not come");
        return *lamp->GetNode().Get<Lamp>();
    }

    HandTransport* transport;
    NetworkManager* manager;

private:
    // The state of the lamp's one synced field. It differs from the default 0, so reading 3 proves
    // that the spawn message filled it in.
    std::vector<std::uint8_t> oil_ = Arguments(3);
};

// One resolver finds what every remote call and field change names: whatever it cannot find, or finds of the wrong
// kind, is dropped with a line naming the host, and what fits still runs.
TEST_F(FromTheHost, DropsCallsAndFieldsThatNameWhatIsNotThereAndTakesThoseThatFit) {
    Lamp& lamp = JoinAndTakeTheLamp();
    ASSERT_EQ(lamp.m_nOil, 3);
    ASSERT_TRUE(manager->IsClientReady());

    struct Bad {
        // The end of the expected log line, after the part that all rows share.
        const char* says;
        MessageKind kind;
        WireWriter body;
    };
    const Bad bad[] = {
        {"a remote call for unknown object 99", MessageKind::Rpc, Call(99, 0, kRpcShine, Arguments(1))},
        {"a remote call for component 4 of object 5", MessageKind::Rpc, Call(kLampId, 4, kRpcShine, Arguments(1))},
        {"call 0 of Lamp, which is no remote call", MessageKind::Rpc, Call(kLampId, 0, kCmdLight, Arguments(1))},
        {"RpcShine with arguments that do not fit", MessageKind::Rpc, Call(kLampId, 0, kRpcShine, {1})},
        {"a field change for unknown object 99", MessageKind::Sync, Call(99, 0, kOilField, Arguments(8))},
        {"a field change for component 4 of object 5", MessageKind::Sync, Call(kLampId, 4, kOilField, Arguments(8))},
        {"field 1 of Lamp, which has fewer", MessageKind::Sync, Call(kLampId, 0, 1, Arguments(8))},
        {"m_nOil of Lamp with a value that does not fit: bytes left over", MessageKind::Sync,
         Call(kLampId, 0, kOilField, Arguments(8, 8))},
    };
    // The bad messages go first, so the two good ones also show that the client still listens
    // after eight drops. The bad calls carry 1 and the good one 7, so a bad call that ran would
    // stand out in `heard`.
    for (const Bad& message : bad) Arrive(*transport, message.kind, message.body);
    Arrive(*transport, MessageKind::Rpc, Call(kLampId, 0, kRpcShine, Arguments(7)));
    Arrive(*transport, MessageKind::Sync, Call(kLampId, 0, kOilField, Arguments(9)));
    Step();

    for (const Bad& message : bad) {
        EXPECT_EQ(CountLogLines(fmt::format("dropped a message from the host at the host: {}", message.says)), 1)
            << message.says;
    }
    EXPECT_THAT(lamp.heard, ElementsAre("shine 7")) << "a command sent as a remote call never runs";
    EXPECT_EQ(lamp.m_nOil, 9);
    EXPECT_TRUE(manager->IsClientConnected());
}

}  // namespace
