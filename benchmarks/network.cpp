#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/base/globals.h"
#include "engine/net/identity.h"
#include "engine/net/net_component.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "figure.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/peer_process.h"
#include "support/two_machines.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

using namespace engine;

namespace {

using Clock = PeerProcess::Clock;
using Readings = std::map<std::string, double>;

/// The networked objects besides the two players.
constexpr int kObjects = 30;
constexpr int kSeed = 1;
/// Real seconds over which bytes are counted, once both machines have the whole world.
constexpr float kCountSeconds = 5;
/// Frames that the host's frame time is taken over, on each side of the comparison.
constexpr int kTimedFrames = 300;
/// After the client's player is there: time for the last objects to reach the client and start.
constexpr int kSettleFrames = 60;
constexpr int kEchoes = 60;
constexpr int kFramesBetweenEchoes = 7;
constexpr float kWalkRadius = 1;
/// Radians a second: a brisk walk round a small circle.
constexpr float kWalkPace = 1.5f;
constexpr auto kClientLimit = std::chrono::seconds(60);
constexpr const char* kPortVariable = "SHELTER_BENCH_PORT";
constexpr const char* kClientProbe = "net_client_";
constexpr const char* kEchoReading = "echo_frames";

/// What both machines of a measurement play.
struct Scenario {
    /// Players and objects walk; otherwise they stand.
    bool moving = false;
    /// The client sends a command at intervals and times the remote call that answers it.
    bool echo = false;
    /// The host plays the whole game, so the client registers every class of it too: a machine whose network tables
    /// differ is sent away as another build.
    bool wholeGame = false;
};

/// How the objects of this process behave, and where they stand. It ends with the engine.
struct BenchStage {
    bool moving = false;
    /// What the camera shows, so that every object can be seen.
    Rect view{{-9.6f, -5.4f}, {9.6f, 5.4f}};
};

Vec3 PlaceOfObject(int i) {
    const Rect& view = Global<BenchStage>().view;
    const Vec2 along{(i % 6 + 0.5f) / 6, (i / 6 + 0.5f) / 5};
    return {view.min.x + view.Size().x * along.x, view.min.y + view.Size().y * along.y, 0};
}

Vec3 PlaceOfPlayer(bool hostsOwn) {
    const Rect& view = Global<BenchStage>().view;
    return {view.Center().x + view.Size().x * (hostsOwn ? -0.1f : 0.1f), view.Center().y, 0};
}

/// Walks its node round a circle on the machine that decides it, or everywhere when the network never took it up.
class BenchWalker final : public NetComponent {
public:
    static void Describe(Schema<BenchWalker>& schema) {
        schema.Inherit<NetComponent>();
        schema.Field("phase", &BenchWalker::phase);
    }

    float phase = 0;

private:
    void OnFrame() override {
        if (!Global<BenchStage>().moving || (NetId() != 0 && !HasAuthority())) return;
        if (!centre_) centre_ = GetNode().Position();
        phase += kWalkPace * Time::Delta();
        GetNode().SetPosition(*centre_ + Vec3(std::cos(phase), std::sin(phase), 0) * kWalkRadius);
        GetNode().SetAngles({0, 0, phase * 180 / 3.14159265f + 90});
    }

    std::optional<Vec3> centre_;
};

/// Answers a player's command with a remote call to every machine; the player's own machine times the round.
class BenchEcho final : public NetComponent {
public:
    static void Describe(Schema<BenchEcho>& schema) {
        schema.Inherit<NetComponent>();
        schema.Command("CmdCall", &BenchEcho::CmdCall);
        schema.Rpc("RpcAnswer", &BenchEcho::RpcAnswer);
    }

    void CmdCall(int nSentFrame) { SendToAll(&BenchEcho::RpcAnswer, nSentFrame); }
    void RpcAnswer(int nSentFrame) {
        if (IsLocalPlayer()) roundFrames.push_back(static_cast<int>(Time::Frame()) - nSentFrame);
    }

    std::vector<int> roundFrames;
};

/// Gives each client that is ready a player of its own, the host's own client too.
class BenchManager final : public NetworkManager {
public:
    static void Describe(Schema<BenchManager>& schema) { schema.Inherit<NetworkManager>(); }

private:
    void OnServerReady(const Peer& peer) override {
        NetSpawn("bench_player.prefab", PlaceOfPlayer(peer.isHostClient), {}, peer.id, true);
    }
};

void RegisterBench() {
    auto& registry = Registry::Shared();
    registry.Add<BenchWalker>();
    registry.Add<BenchEcho>();
    registry.Add<BenchManager>();
    ProvideYaml("bench_player.prefab", R"(
NetIdentity: {}
NetTransformSync: {}
BenchWalker: {}
BenchEcho: {})");
    ProvideYaml("bench_crate.prefab", R"(
NetIdentity: {}
NetTransformSync: {}
BenchWalker: {})");
    RegisterSpawnable("bench_player.prefab");
    RegisterSpawnable("bench_crate.prefab");
}

BenchManager& StartNetwork(int port) {
    Node& node = Node::Create("Network");
    node.Add<EnetTransport>().port = port;
    auto& manager = node.Add<BenchManager>();
    manager.networkAddress = "127.0.0.1";
    return manager;
}

/// Every object can be seen, so that a frame draws what a player would see.
void Show(Node& node, const std::shared_ptr<Sprite>& look) {
    node.Add<SpriteRenderer>().SetSprite(look);
}

/// Thread CPU seconds: what this thread spent, whatever else the computer runs.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

double Median(std::vector<double> values) {
    if (values.empty()) throw std::runtime_error("nothing was measured");
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The host's side of a measurement: this process, with the client in a second one on loopback. It plays on the
/// engine alone, or in the game's own world at home, where a frame costs what a player's does.
class HostedGame {
public:
    explicit HostedGame(Scenario scenario, bool atHome = false) : scenario_(scenario) {
        if (atHome) {
            Game& game = game_.emplace(kSeed);
            game.ArriveHome();
            game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
            player_ = &game;
        } else {
            player_ = &machine_.emplace(kSeed);
            Node::Create("Camera").Add<Camera>();
        }
        RegisterBench();
        Global<BenchStage>().moving = scenario.moving;
        Global<BenchStage>().view = Camera::Main()->View();
    }

    ~HostedGame() {
        if (NetworkManager* manager = NetworkManager::Singleton()) manager->StopHost(false);
    }

    /// The same objects, never taken up by the network.
    void PlayAlone() {
        for (int i = 0; i < kObjects; ++i)
            Show(LoadTemplate("bench_crate.prefab")->CloneAt(PlaceOfObject(i), {}), look_);
        for (const bool hostsOwn : {true, false})
            Show(LoadTemplate("bench_player.prefab")->CloneAt(PlaceOfPlayer(hostsOwn), {}), look_);
    }

    /// Takes the objects of PlayAlone away again.
    void EndAlone() {
        for (BenchWalker* walker : Scenes::FindAll<BenchWalker>()) walker->GetNode().DestroyNow();
    }

    /// Hosts the objects and waits until the client plays among them.
    void Host() {
        const int port = FreeUdpPorts(1).at(0);
        manager_ = &StartNetwork(port);
        manager_->StartHost();
        for (int i = 0; i < kObjects; ++i) {
            if (Node* object = NetSpawn("bench_crate.prefab", PlaceOfObject(i))) Show(*object, look_);
        }
        std::string probe = kClientProbe;
        probe += scenario_.moving ? "moving" : "still";
        if (scenario_.echo) probe += "_echo";
        if (game_) probe += "_game";
        client_.emplace(PeerProcess::Options{.args = {kProbeFlag, probe},
                                             .environment = {fmt::format("{}={}", kPortVariable, port)},
                                             .output = scratch_.Path() / "client.log"});
        const auto deadline = Clock::now() + kClientLimit;
        while (manager_->numPlayers < 2) {
            if (Clock::now() > deadline || !client_->Running()) Fail("the client did not join");
            Frame();
        }
        for (Node* player : PlayersWithoutLook()) Show(*player, look_);
        for (int frame = 0; frame < kSettleFrames; ++frame) Frame();
    }

    /// Plays one frame at most 60 a second, drawn as on a screen, and gives the thread's seconds that it took.
    double Frame() {
        frames_.Wait();
        const double start = ThreadSeconds();
        player_->Step();
        DrawFrame();
        return ThreadSeconds() - start;
    }

    Transport& HostTransport() { return *manager_->ActiveTransport(); }

    /// Whether the client has printed a reading of this name.
    bool ClientHasSaid(std::string_view key) const {
        return client_->Output(1000).find(std::string(key) + " ") != std::string::npos;
    }

    /// Ends the game, lets the client see it go and gives what the client measured.
    Readings EndWithClient() {
        if (!client_) Fail("no client has joined");
        manager_->StopHost(false);
        if (!client_->EndBy(Clock::now() + kClientLimit)) Fail("the client did not end");
        if (client_->Failure()) Fail("the client " + *client_->Failure());
        Readings readings;
        std::istringstream lines(client_->Output(1000));
        for (std::string key; lines >> key;) {
            double value = 0;
            if (lines >> value) readings[key] = value;
        }
        return readings;
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error(why + (client_ ? "; the client printed:\n" + client_->Output(40) : ""));
    }

    std::vector<Node*> PlayersWithoutLook() const {
        std::vector<Node*> players;
        for (BenchEcho* echo : Scenes::FindAll<BenchEcho>()) {
            if (!echo->GetNode().Get<SpriteRenderer>()) players.push_back(&echo->GetNode());
        }
        return players;
    }

    Scenario scenario_;
    std::optional<Machine> machine_;
    std::optional<Game> game_;
    Player* player_ = nullptr;
    TempFolder scratch_;
    RealTimeFrames frames_;
    std::optional<PeerProcess> client_;
    BenchManager* manager_ = nullptr;
    std::shared_ptr<Sprite> look_ =
        std::make_shared<Sprite>(std::make_shared<Texture>(48, 48, Pixel{150, 110, 60, 255}));
};

/// Bytes a second that the host sends its client.
double HostBytesPerSecond(Scenario scenario) {
    HostedGame game(scenario);
    game.Host();
    Transport& transport = game.HostTransport();
    const std::uint64_t before = transport.SentBytes();
    const auto start = Clock::now();
    for (int frame = 0; frame < kCountSeconds * kFramesPerSecond; ++frame) game.Frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double bytes = static_cast<double>(transport.SentBytes() - before);
    game.EndWithClient();
    return bytes / seconds;
}

double IdleBytes() {
    return HostBytesPerSecond({.moving = false});
}

double BusyBytes() {
    return HostBytesPerSecond({.moving = true});
}

/// Frames from a command that the client sends to the remote call that answers it on the client: the median of
/// `kEchoes` rounds, the client timing them while the host plays on.
double EchoFrames() {
    HostedGame game({.echo = true});
    game.Host();
    while (!game.ClientHasSaid(kEchoReading)) game.Frame();
    return game.EndWithClient().at(kEchoReading);
}

/// The host's frame in the game's world at home, with a client and 30 objects walking, against the same world with
/// the same objects walking alone. The world goes on with its day and the computer with its other work, so half the
/// frames alone come before the hosted ones and half after: a steady drift weighs on both sides alike.
double HostFrame() {
    HostedGame game({.moving = true}, true);
    std::vector<double> alone, hosted;
    const auto playAlone = [&] {
        game.PlayAlone();
        for (int frame = 0; frame < kSettleFrames; ++frame) game.Frame();
        for (int frame = 0; frame < kTimedFrames / 2; ++frame) alone.push_back(game.Frame());
        game.EndAlone();
    };
    playAlone();
    game.Host();
    for (int frame = 0; frame < kTimedFrames; ++frame) hosted.push_back(game.Frame());
    game.EndWithClient();
    // What the ended game leaves of its objects goes, so that the same ones walk alone again.
    game.EndAlone();
    playAlone();
    return Median(hosted) / Median(alone);
}

/// The player of this machine, once the host has made it.
BenchEcho* LocalPlayer() {
    for (BenchEcho* echo : Scenes::FindAll<BenchEcho>()) {
        if (echo->IsLocalPlayer()) return echo;
    }
    return nullptr;
}

/// The client's side: joins the host at the port that it was given, plays until the host ends the game, and prints
/// what it measured as "key value" lines.
int PlayClient(Scenario scenario) {
    const char* port = std::getenv(kPortVariable);
    if (!port) return EXIT_FAILURE;
    std::optional<Machine> bare;
    std::optional<Game> whole;
    Player& machine = scenario.wholeGame ? static_cast<Player&>(whole.emplace(kSeed)) : bare.emplace(kSeed);
    Node::Create("Camera").Add<Camera>();
    RegisterBench();
    Global<BenchStage>() = {.moving = scenario.moving, .view = Camera::Main()->View()};
    NetworkManager& manager = StartNetwork(std::stoi(port));
    manager.StartClient();
    RealTimeFrames frames;
    bool joined = false;
    bool told = false;
    for (const auto deadline = Clock::now() + kClientLimit; Clock::now() < deadline;) {
        frames.Wait();
        machine.Step();
        if (manager.IsClientConnected()) {
            joined = true;
        } else if (joined) {
            return EXIT_SUCCESS;
        }
        BenchEcho* player = scenario.echo ? LocalPlayer() : nullptr;
        if (!player || told) continue;
        if (std::ssize(player->roundFrames) >= kEchoes) {
            std::vector<double> rounds(player->roundFrames.begin(), player->roundFrames.end());
            fmt::print("{} {}\n", kEchoReading, Median(rounds));
            std::fflush(stdout);
            told = true;
        } else if (Time::Frame() % kFramesBetweenEchoes == 0) {
            player->Send(&BenchEcho::CmdCall, static_cast<int>(Time::Frame()));
        }
    }
    return EXIT_FAILURE;
}

}  // namespace

int RunNetworkProbe(const std::string& szProbe) {
    if (szProbe == "net_lan_creatures") return RunLanCreaturesProbe();
    if (!szProbe.starts_with(kClientProbe)) return EXIT_FAILURE;
    return PlayClient({.moving = szProbe.find("moving") != std::string::npos,
                       .echo = szProbe.find("echo") != std::string::npos,
                       .wholeGame = szProbe.find("game") != std::string::npos});
}

std::vector<Figure> NetworkFigures() {
    return {
        {"net_idle_bytes", 600, IdleBytes},
        {"net_busy_bytes", 24000, BusyBytes},
        {"net_echo_frames", 3, EchoFrames},
        {"net_host_frame", 1.2, HostFrame},
    };
}
