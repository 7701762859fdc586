#include <fmt/format.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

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
/// Frames that a newly hosted world plays before its quiet frames are timed against a flood: its first seconds cost
/// more than the later ones, which the flood would meet.
constexpr int kWarmFrames = 300;
/// The frame figures take their sides in turns of this many frames, and time this many turns of the measured side: a
/// load of the computer's other work that comes and goes within seconds weighs on both sides alike.
constexpr int kTurnFrames = 120;
constexpr int kMeasuredTurns = 5;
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
/// Commands that a flooding client sends each frame: ten times what the host takes of a peer in one, so that they
/// always wait for it. More would only crowd the client's own queue, and the processors of this computer, on which
/// the client is not timed.
constexpr int kFloodPerFrame = 2560;
/// The least of the flood that the host must take in a flooded frame, for the figure to compare a flood at all.
constexpr int kLeastTakenPerFrame = 100;
/// The client's process runs this much nicer than the host's: on one computer it shares the processors that the host
/// is timed on, where a second machine would share none.
constexpr int kClientNiceness = 10;
/// How long one game stands still, how often each side calls the other meanwhile, and the patience of both with a
/// silent peer, which outlasts the stall so that what is counted is the stream and not the time-out.
constexpr auto kStall = std::chrono::seconds(10);
constexpr float kStallPatience = 25;
constexpr int kFramesBeforeStall = 120;
constexpr int kFramesAfterStalls = 240;
constexpr const char* kStallSent = "stall_sent";
constexpr const char* kStallLost = "stall_lost";

/// What both machines of a measurement play.
struct Scenario {
    /// Players and objects walk; otherwise they stand.
    bool moving = false;
    /// The client sends a command at intervals and times the remote call that answers it.
    bool echo = false;
    /// The host plays the whole game, so the client registers every class of it too: a machine whose network tables
    /// differ is sent away as another build.
    bool wholeGame = false;
    /// The client floods the host with commands once it has played quietly for a while.
    bool flood = false;
    /// Each game stands still once while both call the other every frame.
    bool stall = false;
    /// The client gives way to the host on a processor that they share.
    bool yielding = false;
    /// The client plays on alone once the host has ended the game, until it is stopped.
    bool lingering = false;
};

/// The probe that plays the client of a scenario.
std::string ClientProbe(Scenario scenario) {
    std::string probe = kClientProbe;
    probe += scenario.moving ? "moving" : "still";
    if (scenario.echo) probe += "_echo";
    if (scenario.flood) probe += "_flood";
    if (scenario.stall) probe += "_stall";
    if (scenario.yielding) probe += "_yielding";
    if (scenario.lingering) probe += "_lingering";
    if (scenario.wholeGame) probe += "_game";
    return probe;
}

Scenario ScenarioOfProbe(std::string_view probe) {
    const auto has = [&](std::string_view part) { return probe.find(part) != std::string_view::npos; };
    return {.moving = has("moving"),
            .echo = has("echo"),
            .wholeGame = has("game"),
            .flood = has("flood"),
            .stall = has("stall"),
            .yielding = has("yielding"),
            .lingering = has("lingering")};
}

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
        schema.Command("CmdCount", &BenchEcho::CmdCount);
        schema.Rpc("RpcAnswer", &BenchEcho::RpcAnswer);
        schema.Rpc("RpcCount", &BenchEcho::RpcCount);
        schema.Rpc("RpcFlood", &BenchEcho::RpcFlood);
    }

    void CmdCall(int nSentFrame) { SendToAll(&BenchEcho::RpcAnswer, nSentFrame); }
    void RpcAnswer(int nSentFrame) {
        if (IsLocalPlayer()) roundFrames.push_back(static_cast<int>(Time::Frame()) - nSentFrame);
    }
    /// A numbered call: the numbers that it skips are missed, and one that comes after a later one is out of turn.
    void CmdCount(int nNumber) { Take(nNumber); }
    void RpcCount(int nNumber) { Take(nNumber); }
    /// The host asks the player's own machine to flood it with numbered commands from now on.
    void RpcFlood() { flooding = IsLocalPlayer(); }

    /// Numbered calls that did not come, or not in their turn.
    int Lost() const { return missed + outOfTurn; }

    std::vector<int> roundFrames;
    /// The highest number that has come.
    int counted = 0;
    int missed = 0;
    int outOfTurn = 0;
    bool flooding = false;

private:
    void Take(int nNumber) {
        if (nNumber <= counted) {
            ++outOfTurn;
            return;
        }
        missed += nNumber - counted - 1;
        counted = nNumber;
    }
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

BenchManager& StartNetwork(int port, Scenario scenario) {
    Node& node = Node::Create("Network");
    auto& transport = node.Add<EnetTransport>();
    transport.port = port;
    if (scenario.stall) transport.timeoutSeconds = kStallPatience;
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
        scenario_.wholeGame = atHome;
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
        // A game hosted before has ended: its network goes, so that the new one is the only one.
        if (manager_) std::exchange(manager_, nullptr)->GetNode().DestroyNow();
        const int port = FreeUdpPorts(1).at(0);
        manager_ = &StartNetwork(port, scenario_);
        manager_->StartHost();
        for (int i = 0; i < kObjects; ++i) {
            if (Node* object = NetSpawn("bench_crate.prefab", PlaceOfObject(i))) Show(*object, look_);
        }
        client_.emplace(PeerProcess::Options{.args = {kProbeFlag, ClientProbe(scenario_)},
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

    /// The client's player on this machine.
    BenchEcho& ClientsPlayer() const {
        for (BenchEcho* echo : Scenes::FindAll<BenchEcho>()) {
            if (!echo->IsLocalPlayer()) return *echo;
        }
        Fail("the client's player has gone");
    }
    /// The host's own player.
    BenchEcho& OwnPlayer() const {
        for (BenchEcho* echo : Scenes::FindAll<BenchEcho>()) {
            if (echo->IsLocalPlayer()) return *echo;
        }
        Fail("the host's player has gone");
    }

    /// Whether the client has printed a reading of this name.
    bool ClientHasSaid(std::string_view key) const {
        return client_->Output(1000).find(std::string(key) + " ") != std::string::npos;
    }

    /// What the client has printed so far as "key value" lines, among its log lines.
    Readings ClientReadings() const {
        Readings readings;
        std::istringstream lines(client_->Output(1000));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string key, rest;
            double value = 0;
            if (words >> key >> value && !(words >> rest)) readings[key] = value;
        }
        return readings;
    }

    /// Ends the game, lets the client see it go and gives what the client measured.
    Readings EndWithClient() {
        if (!client_) Fail("no client has joined");
        manager_->StopHost(false);
        if (!client_->EndBy(Clock::now() + kClientLimit)) Fail("the client did not end");
        if (client_->Failure()) Fail("the client " + *client_->Failure());
        return ClientReadings();
    }

    /// Ends the game and leaves the client playing on alone, as a second game of this computer, until the next game
    /// is hosted.
    void LeaveClient() {
        if (!client_) Fail("no client has joined");
        manager_->StopHost(false);
        if (!client_->Running()) Fail("the client " + client_->Failure().value_or("ended"));
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error(why + (client_ ? "; the client printed:\n" + client_->Output(40) : ""));
    }

private:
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

/// Frames of the turns of one side of a comparison, a list for each turn.
using Turns = std::vector<std::vector<double>>;

/// The middle of the ratios of each measured turn's median frame to the median frame of the two turns of the other
/// side on either side of it, which come one more than the measured ones. A load of the computer's other work that
/// weighs on a few turns sways only the ratios of those.
double MiddleRatio(const Turns& measured, const Turns& around) {
    if (around.size() != measured.size() + 1) throw std::runtime_error("the turns do not alternate");
    std::vector<double> ratios;
    for (std::size_t turn = 0; turn < measured.size(); ++turn) {
        std::vector<double> beside = around[turn];
        beside.insert(beside.end(), around[turn + 1].begin(), around[turn + 1].end());
        ratios.push_back(Median(measured[turn]) / Median(beside));
    }
    return Median(ratios);
}

/// The host's frame in the game's world at home, with a client and 30 objects walking, against the same world with
/// the same objects walking alone. The world goes on with its day and the computer with its other work, which comes
/// and goes within seconds on a busy one: so the sides take turns, alone, hosted, alone and so on, every hosted turn
/// with a client of its own, and each hosted turn is held against the turns alone before and after it. The client of
/// the turn before plays on alone meanwhile, so that the computer runs two games on both sides, as in the hosted turns.
double HostFrame() {
    HostedGame game({.moving = true, .yielding = true, .lingering = true}, true);
    Turns alone, hosted;
    const auto playAlone = [&] {
        game.PlayAlone();
        for (int frame = 0; frame < kSettleFrames; ++frame) game.Frame();
        auto& frames = alone.emplace_back();
        for (int frame = 0; frame < kTurnFrames; ++frame) frames.push_back(game.Frame());
        game.EndAlone();
    };
    const auto leaveAClient = [&] {
        game.LeaveClient();
        // What the ended game leaves of its objects goes, so that the same ones walk alone again.
        game.EndAlone();
    };
    // The first turn alone, as every other, has the client of a game before it beside it.
    game.Host();
    leaveAClient();
    playAlone();
    for (int turn = 1; turn <= kMeasuredTurns; ++turn) {
        game.Host();
        auto& frames = hosted.emplace_back();
        for (int frame = 0; frame < kTurnFrames; ++frame) frames.push_back(game.Frame());
        leaveAClient();
        playAlone();
    }
    return MiddleRatio(hosted, alone);
}

/// The host's frame in the game's world at home, with 30 objects walking, while its client floods it with commands as
/// fast as it can, against the same play while the client is quiet. A flood is never drained in time to be quiet
/// again, so each turn hosts a new client, times it quiet and then flooding, and ends it; a last client is timed
/// quiet only. Each flooded turn is held against the quiet turns before and after it, as in `HostFrame`.
double FloodHostFrame() {
    HostedGame game({.moving = true, .flood = true, .yielding = true}, true);
    Turns quiet, flooded;
    const auto playQuietly = [&] {
        game.Host();
        for (int frame = 0; frame < kWarmFrames; ++frame) game.Frame();
        auto& frames = quiet.emplace_back();
        for (int frame = 0; frame < kTurnFrames; ++frame) frames.push_back(game.Frame());
        if (game.ClientsPlayer().counted > 0) game.Fail("the client flooded before the quiet frames were timed");
    };
    const auto playFlooded = [&] {
        BenchEcho& flooder = game.ClientsPlayer();
        flooder.SendToAll(&BenchEcho::RpcFlood);
        const auto deadline = Clock::now() + kClientLimit;
        while (flooder.counted == 0) {
            if (Clock::now() > deadline) game.Fail("the client did not flood");
            game.Frame();
        }
        for (int frame = 0; frame < kSettleFrames; ++frame) game.Frame();
        const int before = flooder.counted;
        auto& frames = flooded.emplace_back();
        for (int frame = 0; frame < kTurnFrames; ++frame) frames.push_back(game.Frame());
        // A flood that stopped, or that the host kept out, would make the comparison meaningless.
        if (flooder.counted - before < kTurnFrames * kLeastTakenPerFrame || flooder.Lost() > 0) {
            game.Fail(fmt::format("the host took {} commands of the flood in {} frames, and lost {}",
                                  flooder.counted - before, kTurnFrames, flooder.Lost()));
        }
    };
    for (int turn = 1; turn <= kMeasuredTurns; ++turn) {
        playQuietly();
        playFlooded();
        game.EndWithClient();
        game.EndAlone();
    }
    playQuietly();
    game.EndWithClient();
    return MiddleRatio(flooded, quiet);
}

/// Numbered calls that did not arrive in their turn across a stall of each game, while both call the other every
/// frame: the host stands still first, the client after it.
double StallLost() {
    HostedGame game({.stall = true});
    game.Host();
    BenchEcho& own = game.OwnPlayer();
    BenchEcho& theirs = game.ClientsPlayer();
    int sent = 0;
    const auto beat = [&] { own.SendToAll(&BenchEcho::RpcCount, ++sent); };
    for (int frame = 0; frame < kFramesBeforeStall; ++frame, beat()) game.Frame();
    std::this_thread::sleep_for(kStall);
    const auto deadline = Clock::now() + kClientLimit + kStall;
    while (!game.ClientHasSaid(kStallLost)) {
        if (Clock::now() > deadline) throw std::runtime_error("the client did not finish");
        beat();
        game.Frame();
    }
    Readings readings = game.ClientReadings();
    const int clientSent = static_cast<int>(readings.at(kStallSent));
    while (theirs.counted < clientSent && Clock::now() < deadline) game.Frame();
    const int lostHere = theirs.Lost() + (clientSent - theirs.counted);
    const int lostThere = static_cast<int>(readings.at(kStallLost));
    game.EndWithClient();
    return lostHere + lostThere;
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
    // Before the game starts its threads, so that they are as nice.
    if (scenario.yielding) setpriority(PRIO_PROCESS, 0, kClientNiceness);
    std::optional<Machine> bare;
    std::optional<Game> whole;
    Player& machine = scenario.wholeGame ? static_cast<Player&>(whole.emplace(kSeed)) : bare.emplace(kSeed);
    Node::Create("Camera").Add<Camera>();
    RegisterBench();
    Global<BenchStage>() = {.moving = scenario.moving, .view = Camera::Main()->View()};
    NetworkManager& manager = StartNetwork(std::stoi(port), scenario);
    manager.StartClient();
    RealTimeFrames frames;
    bool joined = false;
    bool told = false;
    int playerFrames = 0;
    int sent = 0;
    for (auto deadline = Clock::now() + kClientLimit; Clock::now() < deadline;) {
        frames.Wait();
        machine.Step();
        if (manager.IsClientConnected()) {
            joined = true;
        } else if (joined && !scenario.lingering) {
            return EXIT_SUCCESS;
        }
        BenchEcho* own = LocalPlayer();
        if (own) ++playerFrames;
        if (own && scenario.flood && own->flooding) {
            for (int i = 0; i < kFloodPerFrame; ++i) own->Send(&BenchEcho::CmdCount, ++sent);
        }
        if (own && scenario.stall && !told) {
            // After the host's stall, which the host begins soon after this player comes, this game stands still.
            const int stallsAt = kFramesBeforeStall + 60 * static_cast<int>(kStall.count()) + kFramesAfterStalls;
            if (playerFrames == stallsAt) {
                std::this_thread::sleep_for(kStall);
                deadline += kStall;
            }
            if (playerFrames < stallsAt + kFramesAfterStalls) {
                own->Send(&BenchEcho::CmdCount, ++sent);
            } else {
                // The host's calls that came meanwhile, all but those still under way.
                BenchEcho* host = nullptr;
                for (BenchEcho* echo : Scenes::FindAll<BenchEcho>()) {
                    if (!echo->IsLocalPlayer()) host = echo;
                }
                fmt::print("{} {}\n{} {}\n", kStallSent, sent, kStallLost, host ? host->Lost() : sent);
                std::fflush(stdout);
                told = true;
            }
        }
        BenchEcho* player = scenario.echo ? own : nullptr;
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
    return PlayClient(ScenarioOfProbe(szProbe));
}

std::vector<Figure> NetworkFigures() {
    return {
        {"net_idle_bytes", 600, IdleBytes},
        {"net_busy_bytes", 24000, BusyBytes},
        {"net_echo_frames", 3, EchoFrames},
        {"net_host_frame", 1.2, HostFrame},
        {"net_flood_host_frame", 1.3, FloodHostFrame},
        {"net_stall_lost", 0, StallLost},
    };
}
