#include <chrono>
#include <numeric>
#include <thread>

#include "engine/net/identity.h"
#include "engine/net/messages.h"
#include "engine/net/net_component.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"
#include "support/log_watch.h"
#include "support/two_machines.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;

/// A networked object of the tests: it notes its start callbacks and every call that reaches it.
class Beacon : public NetComponent {
public:
    static void Describe(Schema<Beacon>& schema) {
        schema.Inherit<NetComponent>();
        schema.Field("m_szLabel", &Beacon::m_szLabel);
        schema.Sync("m_nCount", &Beacon::m_nCount);
        schema.Sync("m_szLabel", &Beacon::m_szLabel);
        schema.Command("CmdStep", &Beacon::CmdStep);
        schema.Command("CmdKnock", &Beacon::CmdKnock, AnyClient);
        schema.Command("CmdAim", &Beacon::CmdAim, AnyClient);
        schema.Rpc("RpcEcho", &Beacon::RpcEcho);
        schema.Rpc("RpcTell", &Beacon::RpcTell);
        schema.Command("CmdPonder", &Beacon::CmdPonder);
    }

    /// Runs on the host: counts the step and answers every machine.
    void CmdStep(int nStep) {
        heard.push_back(fmt::format("step {}", nStep));
        m_nCount = nStep;
        SendToAll(&Beacon::RpcEcho, nStep);
    }
    void CmdKnock(const Peer& from, std::string szWho) {
        heard.push_back(fmt::format("knock {} {}", szWho, from.isHostClient ? "host" : "remote"));
    }
    void CmdAim(float fAngle, std::vector<Vec2> listPoints, bool bHeld) {
        heard.push_back(fmt::format("aim {} {} {}", fAngle, listPoints.size(), bHeld));
    }
    /// A command whose game code takes its time: a twentieth of a millisecond.
    void CmdPonder(int nThought) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
        while (std::chrono::steady_clock::now() < until) {
        }
        heard.push_back(fmt::format("ponder {}", nThought));
    }
    void RpcEcho(int nStep) { heard.push_back(fmt::format("echo {}", nStep)); }
    void RpcTell(std::vector<std::uint32_t> listNetId) { told = std::move(listNetId); }

    int m_nCount = 0;
    std::string m_szLabel = "new";
    std::vector<std::string> heard;
    std::vector<std::uint32_t> told;

protected:
    void OnStartServer() override { heard.push_back(fmt::format("start server {}", m_szLabel)); }
    void OnStartClient() override { heard.push_back(fmt::format("start client {}", m_szLabel)); }
    void OnStartLocalPlayer() override { heard.push_back("start local player"); }
};

/// A manager that notes its hooks.
class Recorder : public NetworkManager {
public:
    static void Describe(Schema<Recorder>& schema) { schema.Inherit<NetworkManager>(); }

    std::vector<std::string> hooks;
    std::vector<Peer> ready;
    std::vector<Peer> gone;

protected:
    void OnServerConnect(const Peer& peer) override { hooks.push_back(peer.isHostClient ? "connect host" : "connect"); }
    void OnServerReady(const Peer& peer) override { ready.push_back(peer); }
    void OnServerDisconnect(const Peer& peer) override { gone.push_back(peer); }
    void OnClientConnect() override { hooks.push_back("client connect"); }
    void OnClientDisconnect() override {
        hooks.push_back(ServerConnection().timedOut ? "client timed out" : "client disconnect");
    }
    void OnClientSceneChanged() override { hooks.push_back("client scene " + Scenes::ActiveName()); }
};

class NetworkOfTwo : public TwoMachines {
protected:
    /// What both machines share: the classes, a template, a scene, and a manager on the test's port.
    /// `silenceSeconds` is how long each side hears nothing from the other before it drops it.
    Recorder& Prepare(int maxConnections = 2, float silenceSeconds = EnetTransport{}.timeoutSeconds) {
        Registry::Shared().Add<Beacon, Recorder>();
        ProvideYaml("beacon.prefab", "NetIdentity: {}\nBeacon: {}\n");
        ProvideYaml("field.scene", R"(
children:
  Well: {NetIdentity: {}, Beacon: {m_szLabel: well}}
  Hidden:
    active: false
    children:
      Gate: {NetIdentity: {}, Beacon: {}}
  Plain: {Beacon: {}}
  Cart: {NetIdentity: {}, Beacon: {}}
)");
        RegisterSpawnable("beacon.prefab");
        Node& node = Node::Create("Network");
        node.Add<EnetTransport>([&](EnetTransport& transport) {
            transport.port = Port();
            transport.timeoutSeconds = silenceSeconds;
        });
        return node.Add<Recorder>([&](Recorder& manager) {
            manager.maxConnections = maxConnections;
            manager.networkAddress = HostAddress();
        });
    }

    static Beacon* Find(std::string_view name) { return Scenes::FindNode(name)->Get<Beacon>(); }

    static std::vector<Beacon*> Spawned() {
        std::vector<Beacon*> spawned;
        for (Beacon* beacon : Scenes::FindAll<Beacon>()) {
            if (beacon->GetNetIdentity() && !beacon->GetNetIdentity()->IsSceneObject()) spawned.push_back(beacon);
        }
        return spawned;
    }
};

TEST_F(NetworkOfTwo, ConnectsTheClientAndRefusesAThirdMachine) {
    Client([&] {
        Machine client(Seed());
        Recorder& manager = Prepare();
        manager.StartClient();
        client.StepUntil([&] { return manager.IsClientConnected(); });
        EXPECT_THAT(manager.hooks, ElementsAre("client connect"));

        // The room is full: a third machine is told so at once rather than left waiting.
        auto& intruder = Node::Create("Intruder").Add<EnetTransport>([&](EnetTransport& t) { t.port = Port(); });
        ASSERT_TRUE(intruder.StartClient(HostAddress()));
        std::vector<TransportEvent> events;
        client.StepUntil(
            [&] {
                intruder.Poll(events);
                return !events.empty() && events.back().kind != TransportEvent::Kind::Connected;
            },
            2);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, TransportEvent::Kind::Disconnected);
        EXPECT_TRUE(manager.IsClientConnected());
    });
    Machine host(Seed());
    Recorder& manager = Prepare();
    manager.StartHost();
    StepUntilTheClientEnds(host);
    // Its goodbye may still be on the way when its process has ended.
    host.StepUntil([&] { return !manager.gone.empty(); });
    EXPECT_THAT(manager.hooks, ElementsAre("connect host", "client connect", "connect"));
    EXPECT_EQ(CountLogLines("refused"), 1);
    ASSERT_EQ(manager.gone.size(), 1u);
    EXPECT_FALSE(manager.gone[0].timedOut);
}

TEST_F(NetworkOfTwo, SpawnsDestroysAndNumbersSceneObjectsAlike) {
    Client([&] {
        Machine client(Seed());
        Recorder& manager = Prepare();
        manager.StartClient();
        client.StepUntil([&] { return Spawned().size() == 2; });
        EXPECT_THAT(manager.hooks, ElementsAre("client connect", "client scene field"));

        // The host's own player and this machine's: only the second is the local player here.
        std::vector<Beacon*> players = Spawned();
        std::ranges::sort(players, {}, &Beacon::NetId);
        EXPECT_THAT(players[0]->heard, ElementsAre("start client new"));
        EXPECT_THAT(players[1]->heard, ElementsAre("start client spawned", "start local player"));
        EXPECT_TRUE(players[1]->HasAuthority());
        EXPECT_FALSE(players[0]->HasAuthority());
        EXPECT_EQ(players[1]->GetNode().Position(), Vec3(4, 5, 0));

        // Scene objects are numbered by their place in the scene, hidden ones too, and started once shown.
        Beacon& well = *Find("Well");
        client.StepUntil([&] { return !well.told.empty(); });
        EXPECT_EQ(well.told, (std::vector{well.NetId(), Find("Gate")->NetId(), Find("Cart")->NetId()}));
        EXPECT_THAT(well.heard, ElementsAre("start client well"));
        EXPECT_TRUE(Find("Gate")->heard.empty());
        EXPECT_EQ(Find("Plain")->NetId(), 0u);
        Scenes::FindNode("Hidden")->SetActive(true);
        EXPECT_THAT(Find("Gate")->heard, ElementsAre("start client new"));

        client.StepUntil([&] { return Spawned().size() == 1 && !Scenes::FindNode("Cart"); });
        EXPECT_EQ(Spawned()[0]->NetId(), players[1]->NetId());
    });
    Machine host(Seed());
    Recorder& manager = Prepare();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    manager.ready.clear();
    manager.ServerChangeScene("field");
    host.StepUntil([&] { return manager.ready.size() == 2; });
    EXPECT_TRUE(manager.ready[0].isHostClient);
    EXPECT_EQ(Scenes::ActiveName(), "field");

    Node* mine = NetSpawn("beacon.prefab", {1, 1, 0}, {}, manager.ready[0].id, true);
    ASSERT_NE(mine, nullptr);
    EXPECT_THAT(mine->Get<Beacon>()->heard, ElementsAre("start server new", "start client new", "start local player"));
    Node* theirs = NetSpawn("beacon.prefab", {4, 5, 0}, {}, manager.ready[1].id, true);
    ASSERT_NE(theirs, nullptr);
    EXPECT_FALSE(theirs->Get<Beacon>()->IsLocalPlayer());
    theirs->Get<Beacon>()->m_szLabel = "spawned";
    EXPECT_EQ(manager.numPlayers, 2);

    Beacon& well = *Find("Well");
    EXPECT_THAT(well.heard, ElementsAre("start server well", "start client well"));
    well.SendToAll(&Beacon::RpcTell, std::vector{well.NetId(), Find("Gate")->NetId(), Find("Cart")->NetId()});
    host.Step(30);
    NetDestroy(*mine);
    NetDestroy(*Scenes::FindNode("Cart"));
    StepUntilTheClientEnds(host);
}

TEST_F(NetworkOfTwo, CarriesCommandsRemoteCallsAndFieldsInOrder) {
    constexpr int kSteps = 5;
    Client([&] {
        Machine client(Seed());
        Recorder& manager = Prepare();
        Scenes::Load("field");
        manager.StartClient();
        client.StepUntil([&] { return Spawned().size() == 1; });
        Beacon& mine = *Spawned()[0];
        EXPECT_EQ(mine.m_szLabel, "sent whole") << "the fields come whole with the object";
        for (int step = 1; step <= kSteps; ++step) mine.Send(&Beacon::CmdStep, step);
        client.StepUntil([&] { return mine.heard.size() == 2 + kSteps; });
        EXPECT_THAT(mine.heard, ElementsAre("start client sent whole", "start local player", "echo 1", "echo 2",
                                            "echo 3", "echo 4", "echo 5"));
        client.StepUntil([&] { return mine.m_nCount == kSteps && mine.m_szLabel == "changed"; });

        // The scene's well belongs to nobody: only a command open to every client reaches it.
        Beacon& well = *Find("Well");
        well.Send(&Beacon::CmdStep, 99);
        well.Send(&Beacon::CmdKnock, "guest");
        client.StepUntil([&] { return well.m_szLabel == "knocked"; });
        EXPECT_EQ(well.m_nCount, 0);
    });
    Machine host(Seed());
    Recorder& manager = Prepare();
    Scenes::Load("field");
    manager.StartHost();
    host.StepUntil([&] { return manager.ready.size() == 2; });
    Node* theirs = NetSpawn("beacon.prefab", {}, {}, manager.ready[1].id, true);
    ASSERT_NE(theirs, nullptr);
    Beacon& beacon = *theirs->Get<Beacon>();
    beacon.m_szLabel = "sent whole";
    // Polled without a hook: the change of this frame leaves with the spawn.
    host.StepUntil([&] { return beacon.heard.size() == 2 + kSteps; });
    EXPECT_THAT(beacon.heard,
                ElementsAre("start server new", "start client new", "step 1", "step 2", "step 3", "step 4", "step 5"));
    host.StepUntil([&] { return beacon.heard.size() == 2 + 2 * kSteps; });
    EXPECT_EQ(beacon.heard[2 + kSteps], "echo 1") << "the host's own client hears the remote calls too";
    beacon.m_szLabel = "changed";

    Beacon& well = *Find("Well");
    host.StepUntil([&] { return !well.heard.empty() && well.heard.back().starts_with("knock"); });
    EXPECT_EQ(well.heard.back(), "knock guest remote");
    EXPECT_EQ(CountLogLines("CmdStep on Well, an object that it does not own"), 1);
    well.m_szLabel = "knocked";
    StepUntilTheClientEnds(host);
}

/// How long one game stands still, and the patience of both with a silent peer, which outlasts it.
constexpr auto kStall = std::chrono::seconds(10);
constexpr float kStallPatience = 25;
/// The client's frames, each of which sends a command, and the frame of its own stall, after the host's.
constexpr int kStallFrames = 780;
constexpr int kClientStallsAt = 720;

/// The numbers of the lines that begin with `what`, in the order that they came.
std::vector<int> Numbered(const std::vector<std::string>& heard, std::string_view what) {
    std::vector<int> numbers;
    for (const std::string& line : heard) {
        if (line.starts_with(what)) numbers.push_back(std::stoi(line.substr(what.size())));
    }
    return numbers;
}

/// 1, 2, ... n.
std::vector<int> OneTo(int n) {
    std::vector<int> numbers(static_cast<std::size_t>(n));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

TEST_F(NetworkOfTwo, EachGameOutlastsAStallOfTheOtherWithEveryMessageInOrder) {
    limitSeconds = 90;
    Client([&] {
        Machine client(Seed());
        Recorder& manager = Prepare(2, kStallPatience);
        manager.StartClient();
        client.StepUntil([&] { return Spawned().size() == 2; });
        Beacon& mine = *(Spawned()[0]->IsLocalPlayer() ? Spawned()[0] : Spawned()[1]);
        Beacon& drum = *(Spawned()[0]->IsLocalPlayer() ? Spawned()[1] : Spawned()[0]);
        // A command every frame, through the host's stall and then through one of its own.
        for (int frame = 1; frame <= kStallFrames; ++frame) {
            mine.Send(&Beacon::CmdStep, frame);
            if (frame == kClientStallsAt) std::this_thread::sleep_for(kStall);
            client.Step();
        }
        client.StepUntil([&] { return Numbered(mine.heard, "echo ").size() == kStallFrames; }, 30);
        EXPECT_EQ(Numbered(mine.heard, "echo "), OneTo(kStallFrames)) << "every answer came, in order";
        const std::vector<int> beats = Numbered(drum.heard, "echo ");
        EXPECT_GT(beats.size(), 60u * 10) << "the host called all through the client's stall";
        EXPECT_EQ(beats, OneTo(static_cast<int>(beats.size()))) << "every call of the host came, in order";
        EXPECT_TRUE(manager.IsClientConnected());
    });
    Machine host(Seed());
    Recorder& manager = Prepare(2, kStallPatience);
    manager.StartHost();
    host.StepUntil([&] { return manager.ready.size() == 2; });
    Beacon& theirs = *NetSpawn("beacon.prefab", {}, {}, manager.ready[1].id, true)->Get<Beacon>();
    Beacon& drum = *NetSpawn("beacon.prefab", {}, {}, manager.ready[0].id, true)->Get<Beacon>();
    // The host calls every frame too, and stands still once the client's commands come.
    int beat = 0;
    bool stalled = false;
    // The client's player goes with its connection, so what it heard is read after each frame while it is there.
    const Ref<Beacon> listening = &theirs;
    std::vector<int> steps;
    while (!ClientEnded()) {
        drum.SendToAll(&Beacon::RpcEcho, ++beat);
        if (!stalled && steps.size() >= 30) {
            stalled = true;
            std::this_thread::sleep_for(kStall);
        }
        host.Step();
        if (listening) steps = Numbered(listening->heard, "step ");
    }
    EXPECT_EQ(steps, OneTo(kStallFrames)) << "every command came, in order";
}

/// Well-formed commands that the client sends over a few frames, as fast as the connection takes them.
constexpr int kFloodCommands = 6000;
constexpr int kFloodSendFrames = 2;

TEST_F(NetworkOfTwo, AClientThatFloodsTheHostWithCommandsHoldsUpNoneOfItsFrames) {
    limitSeconds = 120;
    const float fPatience = 10 * Slowness();
    Client([&] {
        Machine client(Seed());
        Recorder& manager = Prepare(2, fPatience);
        manager.StartClient();
        client.StepUntil([&] { return Spawned().size() == 1; });
        Beacon& mine = *Spawned()[0];
        for (int frame = 0; frame < kFloodSendFrames; ++frame) {
            for (int i = 0; i < kFloodCommands / kFloodSendFrames; ++i) {
                mine.Send(&Beacon::CmdPonder, frame * (kFloodCommands / kFloodSendFrames) + i + 1);
            }
            client.Step();
        }
        mine.Send(&Beacon::CmdStep, 1);
        client.StepUntil([&] { return !mine.heard.empty() && mine.heard.back() == "echo 1"; }, 60);
    });
    Machine host(Seed());
    Recorder& manager = Prepare(2, fPatience);
    manager.StartHost();
    host.StepUntil([&] { return manager.ready.size() == 2; });
    Beacon& theirs = *NetSpawn("beacon.prefab", {}, {}, manager.ready[1].id, true)->Get<Beacon>();
    host.StepUntil([&] { return theirs.heard.size() > 2; }, 30);

    // The host plays on, taking a share of the flood each frame, until the command after it comes.
    std::vector<double> frames;
    const auto deadline = PeerProcess::Clock::now() + std::chrono::seconds(static_cast<int>(60 * Slowness()));
    while (theirs.heard.back() != "step 1" && PeerProcess::Clock::now() < deadline) {
        const double fStart = ThreadCpuSeconds();
        host.Step();
        frames.push_back(ThreadCpuSeconds() - fStart);
    }
    EXPECT_EQ(Numbered(theirs.heard, "ponder "), OneTo(kFloodCommands))
        << "every command was handled in order, and before the one that came after them";
    EXPECT_GT(frames.size(), 60u) << "over many frames";
    EXPECT_LT(std::ranges::max(frames), Slowness() / 60) << "the longest frame, in seconds of the host's thread";
    StepUntilTheClientEnds(host);
}

/// Small commands, far more than the host takes of a client in a frame, sent in one frame of the client's.
constexpr int kSmallFloodCommands = 3000;
constexpr std::size_t kMostClientCommandsPerFrame = 256;

TEST_F(NetworkOfTwo, TakesAFloodOfSmallCommandsAFewHundredAFrameAndEveryOneInOrder) {
    limitSeconds = 60;
    Client([&] {
        Machine client(Seed());
        Recorder& manager = Prepare();
        manager.StartClient();
        client.StepUntil([&] { return Spawned().size() == 1; });
        Beacon& mine = *Spawned()[0];
        for (int i = 1; i <= kSmallFloodCommands; ++i) mine.Send(&Beacon::CmdKnock, std::to_string(i));
        client.Step();
        mine.Send(&Beacon::CmdStep, 1);
        client.StepUntil([&] { return !mine.heard.empty() && mine.heard.back() == "echo 1"; }, 60);
    });
    Machine host(Seed());
    Recorder& manager = Prepare();
    manager.StartHost();
    host.StepUntil([&] { return manager.ready.size() == 2; });
    Beacon& theirs = *NetSpawn("beacon.prefab", {}, {}, manager.ready[1].id, true)->Get<Beacon>();
    host.StepUntil([&] { return theirs.heard.size() > 2; }, 30);

    std::size_t nMostInAFrame = 0;
    const auto deadline = PeerProcess::Clock::now() + std::chrono::seconds(static_cast<int>(30 * Slowness()));
    while (theirs.heard.back() != "step 1" && PeerProcess::Clock::now() < deadline) {
        const std::size_t nBefore = theirs.heard.size();
        host.Step();
        nMostInAFrame = std::max(nMostInAFrame, theirs.heard.size() - nBefore);
    }
    std::vector<int> listKnocks;
    for (const std::string& szLine : theirs.heard) {
        if (szLine.starts_with("knock ")) listKnocks.push_back(std::stoi(szLine.substr(6)));
    }
    EXPECT_EQ(listKnocks, OneTo(kSmallFloodCommands)) << "every command was handled, in order";
    EXPECT_LE(nMostInAFrame, kMostClientCommandsPerFrame) << "the client's commands handled in one frame";
#ifndef SHELTER_SANITIZED
    // Under the sanitizers the host's millisecond for a client's messages ends before half of them.
    EXPECT_GE(nMostInAFrame, kMostClientCommandsPerFrame / 2) << "a frame takes a good share of what waits";
#endif
    StepUntilTheClientEnds(host);
}

TEST_F(NetworkOfTwo, NoticesAClientThatFallsSilent) {
    Client([&] {
        Machine client(Seed());
        Recorder& manager = Prepare();
        manager.StartClient();
        client.StepUntil([&] { return manager.IsClientConnected(); });
        client.Step(10);
        // The machine hangs: nothing of its network is pumped.
        std::this_thread::sleep_for(std::chrono::seconds(5));
        // The host gave up on it without a word, so it notices in its turn that the host has gone quiet.
        client.StepUntil([&] { return !manager.IsClientActive(); }, 5);
        EXPECT_THAT(manager.hooks, ElementsAre("client connect", "client timed out"));
    });
    Machine host(Seed());
    Recorder& manager = Prepare();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    const auto silent = std::chrono::steady_clock::now();
    host.StepUntil([&] { return !manager.gone.empty(); }, 10);
    ASSERT_EQ(manager.gone.size(), 1u);
    EXPECT_TRUE(manager.gone[0].timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - silent, std::chrono::milliseconds(4500));
    StepUntilTheClientEnds(host);
}

TEST_F(NetworkOfTwo, TheClientNoticesAHostThatFallsSilentOrLeaves) {
    Client([&] {
        Machine client(Seed());
        Recorder& manager = Prepare();
        manager.StartClient();
        client.StepUntil([&] { return manager.IsClientConnected(); });
        const auto start = std::chrono::steady_clock::now();
        client.StepUntil([&] { return !manager.IsClientActive(); }, 10);
        EXPECT_THAT(manager.hooks, ElementsAre("client connect", "client timed out"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4500));

        manager.StartClient();
        client.StepUntil([&] { return manager.IsClientConnected(); }, 10);
        client.StepUntil([&] { return !manager.IsClientActive(); }, 10);
        EXPECT_THAT(manager.hooks,
                    ElementsAre("client connect", "client timed out", "client connect", "client disconnect"));
    });
    Machine host(Seed());
    Recorder& manager = Prepare();
    manager.StartServer();
    host.StepUntil([&] { return manager.Connections().size() == 1; });
    host.Step(10);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    host.StepUntil([&] { return manager.gone.size() == 1; }, 5);
    host.StepUntil([&] { return manager.Connections().size() == 1; }, 10);
    host.Step(10);
    manager.StopServer(false);
    StepUntilTheClientEnds(host);
}

/// The calls of a Beacon as the wire numbers them, in the order of its Describe.
enum BeaconCall : std::uint16_t { kCmdStep, kCmdKnock, kCmdAim, kRpcEcho };

std::vector<std::uint8_t> Packet(MessageKind kind, std::span<const std::uint8_t> body) {
    PacketWriter writer;
    writer.Add(kind, body);
    return writer.Take().at(0);
}

std::vector<std::uint8_t> Call(std::uint32_t netId, std::uint8_t component, std::uint16_t member,
                               std::vector<std::uint8_t> arguments, MessageKind kind = MessageKind::Command) {
    WireWriter body;
    WriteBody(body, CallMessage{netId, component, member, arguments});
    return Packet(kind, body.Data());
}

template <class... Values>
std::vector<std::uint8_t> Arguments(const Values&... values) {
    WireWriter writer;
    (writer.Put(values), ...);
    return writer.Take();
}

std::vector<std::uint8_t> Raw(std::initializer_list<int> bytes) {
    std::vector<std::uint8_t> raw;
    for (const int byte : bytes) raw.push_back(static_cast<std::uint8_t>(byte));
    return raw;
}

std::vector<std::uint8_t> Join(std::vector<std::uint8_t> first, const std::vector<std::uint8_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// One bad packet of a hostile peer, and what the host's log line about it says.
struct Hostility {
    const char* says;
    std::vector<std::uint8_t> packet;
};

std::vector<Hostility> Hostilities(std::uint32_t victim) {
    std::vector<std::uint8_t> unknownKind = Packet(MessageKind::Ready, {});
    unknownKind[4] = 200;
    // No writer makes a message over the limit, so its length is raised by hand.
    std::vector<std::uint8_t> huge = Packet(MessageKind::Command, std::vector<std::uint8_t>(kMostMessageBytes));
    huge[5] = 1;
    huge.push_back(0);
    const std::vector<std::uint8_t> header = Packet(MessageKind::Ready, {});
    return {
        {"not one of ours", Raw({'h', 'e', 'l', 'l', 'o'})},
        {"cut short in a message header", std::vector(header.begin(), header.begin() + 6)},
        {"unknown kind 200", unknownKind},
        {"a message of 65537 bytes", huge},
        {"a command for unknown object 999", Call(999, 0, kCmdKnock, Arguments(std::string("x")))},
        {"an object that it does not own", Call(victim, 0, kCmdStep, Arguments(5))},
        {"call 3 of", Call(victim, 0, kRpcEcho, Arguments(5))},
        {"a command for component 7", Call(victim, 7, kCmdKnock, Arguments(std::string("x")))},
        {"call 999 of", Call(victim, 0, 999, {})},
        {"CmdKnock with arguments that do not fit: truncated", Call(victim, 0, kCmdKnock, Raw({3, 0}))},
        {"not UTF-8", Call(victim, 0, kCmdKnock, Raw({2, 0, 0, 0, 0xC0, 0xAF}))},
        {"a text of 20000 bytes", Call(victim, 0, kCmdKnock, Raw({0x20, 0x4E, 0, 0}))},
        {"bytes left over after the arguments", Call(victim, 0, kCmdKnock, Join(Arguments(std::string("x")), {1}))},
        {"a float that is not finite",
         Call(victim, 0, kCmdAim, Join(Raw({0, 0, 0xC0, 0x7F}), Arguments(std::vector<Vec2>{}, true)))},
        {"an array of 5000 items", Call(victim, 0, kCmdAim, Join(Arguments(1.0f), Raw({0x88, 0x13, 0, 0})))},
        {"a bool of 7", Call(victim, 0, kCmdAim, Join(Arguments(1.0f, std::vector<Vec2>{}), {7}))},
        {"a client may not send a spawn message", Packet(MessageKind::Spawn, Raw({1, 0, 0, 0}))},
        {"a client may not send a remote call message", Call(victim, 0, kRpcEcho, Arguments(1), MessageKind::Rpc)},
    };
}

/// The signal from the host that it has logged every bad packet.
constexpr int kAllLogged = 1000;
constexpr int kFloodPackets = 3000;
constexpr int kFloodFrames = 30;
constexpr int kWatchedFrames = 180;

TEST_F(NetworkOfTwo, OutlastsAHostilePeerWhileTheHonestClientPlaysOn) {
    // The flood holds up each machine for a while, longer in the slowed builds: none of the three may give up on
    // another for that.
    const float fPatience = 10 * Slowness();
    Client([&] {
        Machine client(Seed());
        Recorder& manager = Prepare(3, fPatience);
        manager.StartClient();
        client.StepUntil([&] { return Spawned().size() == 1; });
        Beacon& mine = *Spawned()[0];

        // A raw connection that speaks the transport but not the game.
        auto& hostile = Node::Create("Hostile").Add<EnetTransport>([&](EnetTransport& t) {
            t.port = Port();
            t.timeoutSeconds = fPatience;
        });
        ASSERT_TRUE(hostile.StartClient(HostAddress()));
        std::vector<TransportEvent> events;
        client.StepUntil([&] {
            hostile.Poll(events);
            return !events.empty();
        });
        ASSERT_EQ(events.at(0).kind, TransportEvent::Kind::Connected);
        const PeerId host = events[0].peer;
        for (const Hostility& bad : Hostilities(mine.NetId())) hostile.Send(host, bad.packet);
        hostile.Flush();
        client.StepUntil([&] {
            hostile.Poll(events);
            return std::ranges::count(mine.heard, fmt::format("echo {}", kAllLogged)) == 1;
        });

        // Then it floods, while the honest client plays on.
        const auto flood = Call(999, 0, kCmdKnock, Arguments(std::string("flood")));
        int step = 0;
        for (int frame = 0; frame < kWatchedFrames; ++frame) {
            if (frame < kFloodFrames) {
                for (int i = 0; i < kFloodPackets / kFloodFrames; ++i) hostile.Send(host, flood);
                hostile.Flush();
            }
            hostile.Poll(events);
            mine.Send(&Beacon::CmdStep, ++step);
            client.Step();
        }
        client.StepUntil([&] {
            hostile.Poll(events);
            return mine.heard.back() == fmt::format("echo {}", step);
        });
        EXPECT_EQ(std::ranges::count_if(mine.heard, [](const std::string& h) { return h.starts_with("echo"); }),
                  step + 1)
            << "every step of the honest client was answered";
    });
    Machine host(Seed());
    Recorder& manager = Prepare(3, fPatience);
    manager.StartHost();
    host.StepUntil([&] { return manager.ready.size() == 2; });
    Beacon& theirs = *NetSpawn("beacon.prefab", {}, {}, manager.ready[1].id, true)->Get<Beacon>();
    // The client's player goes with its connection, so its count is read after each frame while it is there.
    const Ref<Beacon> counting = &theirs;
    int nCounted = 0;
    const auto count = [&] {
        if (counting) nCounted = counting->m_nCount;
    };

    const std::vector<Hostility> hostilities = Hostilities(theirs.NetId());
    host.StepUntil([&] { return CountLogLines("dropped a message from") == static_cast<int>(hostilities.size()); });
    for (const Hostility& bad : hostilities) EXPECT_EQ(CountLogLines(bad.says), 1) << bad.says;
    EXPECT_FALSE(std::ranges::any_of(theirs.heard, [](const std::string& h) { return h.starts_with("knock"); }));
    theirs.SendToAll(&Beacon::RpcEcho, kAllLogged);

    // The host keeps its frame rate through the flood, and its log does not drown. Its frames are timed in what its
    // own thread works, against the frames that it played: on a busy machine other processes hold it up between
    // frames, and the flood comes late from a client held up likewise, however little the flood costs the host.
    const double fStart = ThreadCpuSeconds();
    const float fWaited = host.StepUntil(
        [&] {
            count();
            return CountLogLines("sends more than it may") > 0 || CountLogLines("more such") > 0;
        },
        60);  // a sanitized build among many others may take that long to send the flood
    for (int frame = 0; frame < kWatchedFrames; ++frame) {
        host.Step();
        count();
    }
    const double fWorked = ThreadCpuSeconds() - fStart;
    const double fPlayed = fWaited + static_cast<double>(kWatchedFrames) / 60;
    EXPECT_LT(fWorked, 1.25 * fPlayed + 1.0) << "seconds worked for " << fPlayed << " seconds of frames";
    EXPECT_LT(CountLogLines("dropped a message from"), 200);
    while (!ClientEnded()) {
        host.Step();
        count();
    }
    EXPECT_GT(nCounted, kWatchedFrames / 2);
}

}  // namespace
