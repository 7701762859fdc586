#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/client_global.h"
#include "data/config_loader.h"
#include "data/tables/scene_config.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/render/frame.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"
#include "figure.h"
#include "lan/ai/machine/ai_fsm.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/property_part.h"
#include "lan/player/main_character.h"
#include "support/game/game_test.h"
#include "support/peer_process.h"
#include "support/temp_folder.h"

// The creatures of a shared place fighting both players: what the host's frame costs with the other player's machine
// connected, against the same fight hosted alone, and what the host sends the other machine meanwhile.
namespace {

using Clock = PeerProcess::Clock;

constexpr int kSeed = 1;
constexpr const char* kPortVariable = "SHELTER_BENCH_PORT";
constexpr const char* kPlaceVariable = "SHELTER_BENCH_PLACE";
constexpr const char* kPlayer = "lan_player.prefab";
/// Frames that settle the fight before the timing, and frames timed in each round.
constexpr int kSettleFrames = 120;
constexpr int kTimedFrames = 300;
/// The fights with the client and alone are hosted in turn, this many rounds of each, so that whatever else the
/// machine does meanwhile weighs on both.
constexpr int kRounds = 3;
/// Every so many frames each creature is struck again, so that none gives the fight up.
constexpr int kRestrikeFrames = 90;
constexpr auto kClientLimit = std::chrono::seconds(90);
/// Enough to stand the whole fight.
constexpr int kPlayerHP = 1000000;
/// How far from the players the creatures stand when the fight begins.
constexpr float kRing = 1.8f;

/// The engine's name of a shared place's scene.
std::string SceneOfRow(const sLanConfig& row) {
    const auto pScene = FindConfig<sSceneConfig>(row.nSceneID);
    std::string szScene = pScene ? pScene->szVantorScene : std::string();
    if (szScene.ends_with(".scene")) szScene.resize(szScene.size() - 6);
    return szScene;
}

/// Counts the clients that have loaded the server's scene.
class LanBenchManager final : public engine::NetworkManager {
public:
    static void Describe(engine::Schema<LanBenchManager>& schema) { schema.Inherit<engine::NetworkManager>(); }
    int nReady = 0;

private:
    void OnServerReady(const engine::Peer& peer) override { nReady += peer.isHostClient ? 0 : 1; }
};

LanBenchManager& StartNetwork(int nPort) {
    engine::RegisterSpawnable(kPlayer);
    engine::Registry::Shared().Add<LanBenchManager>();
    engine::Node& node = engine::Node::Create("Network");
    node.Add<engine::EnetTransport>().port = nPort;
    auto& manager = node.Add<LanBenchManager>();
    manager.networkAddress = "127.0.0.1";
    return manager;
}

void Load(Player& player, engine::NetworkManager& manager, const std::string& szScene) {
    manager.ServerChangeScene(szScene);
    player.StepUntil([&] { return engine::Scenes::IsLoaded(szScene) && manager.IsClientReady(); }, 60);
    player.Step(5);
}

std::vector<LAN::CLanAIFSM*> Creatures() {
    return engine::Scenes::FindAll<LAN::CLanAIFSM>(engine::Inactive::Include);
}

/// The shared place whose scene holds the most creatures, call groups and sleepers counted.
std::string FindTheBusiestPlace(Player& player, engine::NetworkManager& manager) {
    std::string szBusiest;
    std::size_t nMost = 0;
    for (const auto& pRow : Table<CLanConfigLoader>().GetAllConfig()) {
        const std::string szScene = SceneOfRow(*pRow);
        if (szScene.empty()) continue;
        Load(player, manager, szScene);
        const std::size_t nCount = Creatures().size();
        if (nCount > nMost) std::tie(szBusiest, nMost) = std::tie(szScene, nCount);
    }
    if (szBusiest.empty()) throw std::runtime_error("no shared place holds a creature");
    return szBusiest;
}

/// The same place in every round: it is looked for once.
const std::string& BusiestPlace(Player& player, engine::NetworkManager& manager) {
    static const std::string szBusiest = FindTheBusiestPlace(player, manager);
    return szBusiest;
}

void Harden(LAN::CLanEntity& player) {
    if (LAN::CLanPropertyPart* pProperties = player.propertyPart.Get()) {
        for (const int nKey : {1, 2}) pProperties->SetValue(ePropValueType::Original, nKey, kPlayerHP, true);
    }
}

/// Wakes every creature, starts its mind, and has the nearest player strike it, so that all of them fight.
void StrikeEveryCreature(bool bWake) {
    const auto& listPlayers = LAN::CLanMainCharacter::listPlayers();
    if (listPlayers.empty()) return;
    for (LAN::CLanAIFSM* pMind : Creatures()) {
        engine::Node& creature = pMind->GetNode();
        if (bWake && !creature.IsActiveSelf()) creature.SetActive(true);
        if (!creature.IsActiveInHierarchy()) continue;
        if (!pMind->IsActive()) pMind->Active();
        const LAN::CLanEntity& striker = *listPlayers[creature.Name().size() % listPlayers.size()];
        LAN::sLanFightData blow{.UID = striker.UID(), .nCampID = 1, .nATK = 1};
        blow.eStrength = eFightStrength::Normal;
        blow.v3AttackPos = engine::Vec2(striker.GetNode().Position());
        LAN::CLanFightUnit::AttackWithCircle(engine::Vec2(creature.Position()), 0.3f, blow, false, 1);
    }
}

/// The players stand among the creatures: at the middle of them, a little apart.
engine::Vec3 MiddleOfTheCreatures() {
    engine::Vec3 v3Sum{};
    const auto listMind = Creatures();
    for (const LAN::CLanAIFSM* pMind : listMind) v3Sum += pMind->GetNode().Position();
    return listMind.empty() ? v3Sum : v3Sum / static_cast<float>(listMind.size());
}

/// Brings every creature within reach of the players, in a ring about them, so that each has its part in the fight:
/// those that chase, those that strike all about them and the one that the blows charge.
void GatherRound(engine::Vec3 v3Middle) {
    const auto listMind = Creatures();
    for (std::size_t i = 0; i < listMind.size(); ++i) {
        const float fAngle = 6.2831853f * static_cast<float>(i) / static_cast<float>(listMind.size());
        listMind[i]->GetNode().SetPosition(v3Middle + engine::Vec3{std::cos(fAngle), std::sin(fAngle), 0} * kRing);
    }
}

/// What one round of a fight measured.
struct sFight {
    /// Thread seconds of the host's frames, each the step and the draw.
    std::vector<double> listFrame;
    std::uint64_t nBytesSent = 0;
    double fSeconds = 0;
};

/// Hosts the busiest place's fight, with the other machine in a second process when `bClient`.
sFight HostTheFight(bool bClient) {
    Game game(kSeed);
    game.ArriveHome();
    CClientGlobal::Instance().EnterGameWorld();
    const int nPort = FreeUdpPorts(1).at(0);
    LanBenchManager& manager = StartNetwork(nPort);
    manager.StartHost();
    game.StepUntil([&] { return manager.IsClientReady(); }, 10);
    const std::string szPlace = BusiestPlace(game, manager);
    Load(game, manager, szPlace);

    TempFolder scratch;
    std::optional<PeerProcess> client;
    // Every frame keeps to real time, the wait for the client's joining too: the host's clock is the sum of its frames,
    // and unpaced frames would spend the client's time to be ready long before the client could have loaded the place.
    RealTimeFrames frames;
    if (bClient) {
        client.emplace(PeerProcess::Options{
            .args = {kProbeFlag, "net_lan_creatures"},
            .environment = {fmt::format("{}={}", kPortVariable, nPort), fmt::format("{}={}", kPlaceVariable, szPlace)},
            .output = scratch.Path() / "client.log"});
        const auto deadline = Clock::now() + kClientLimit;
        while (manager.nReady < 1) {
            if (Clock::now() > deadline || !client->Running())
                throw std::runtime_error("the client did not join; it printed:\n" + client->Output(40));
            frames.Wait();
            game.Step();
        }
    }
    const engine::Vec3 v3Middle = MiddleOfTheCreatures();
    GatherRound(v3Middle);
    const auto listPeer = manager.Connections();
    engine::NetSpawn(kPlayer, v3Middle + engine::Vec3{-0.6f, 0, 0}, {}, listPeer.at(0).id, true);
    // Alone, the other player's character stands where it would, and the host plays it too: it looks and is drawn as
    // the other player's would be, so that only what the connection costs tells the two apart.
    engine::NetSpawn(kPlayer, v3Middle + engine::Vec3{0.6f, 0, 0}, {}, listPeer.at(bClient ? 1 : 0).id, true);
    game.StepUntil([] { return LAN::CLanMainCharacter::listPlayers().size() == 2; }, 20);
    for (const auto& pPlayer : LAN::CLanMainCharacter::listPlayers()) Harden(*pPlayer);
    game.Step(3);
    StrikeEveryCreature(true);

    const auto frame = [&](int nFrame) {
        frames.Wait();
        const double fStart = Now(Timing::ThreadCpu);
        if (nFrame % kRestrikeFrames == 0) StrikeEveryCreature(false);
        game.Step();
        engine::DrawFrame();
        return Now(Timing::ThreadCpu) - fStart;
    };
    for (int i = 1; i <= kSettleFrames; ++i) frame(i);
    engine::Transport& transport = *manager.ActiveTransport();
    const std::uint64_t nBefore = transport.SentBytes();
    const auto start = Clock::now();
    sFight fight;
    for (int i = 1; i <= kTimedFrames; ++i) fight.listFrame.push_back(frame(i));
    fight.fSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    fight.nBytesSent = transport.SentBytes() - nBefore;
    manager.StopHost(false);
    if (client && !client->EndBy(Clock::now() + kClientLimit)) throw std::runtime_error("the client did not end");
    if (client && client->Failure()) throw std::runtime_error("the client " + *client->Failure());
    return fight;
}

struct sComparison {
    double fFrameRatio = 0;
    double fBytesPerSecond = 0;
};

/// The rounds of both fights, taken in turns: alone, with the client, with the client, alone, and so on, so that
/// neither side always comes first. Each side's frames are pooled; the figure is the ratio of their medians.
sComparison Compare() {
    std::vector<double> listAlone, listHosted;
    std::uint64_t nBytes = 0;
    double fSeconds = 0;
    for (int nTurn = 0; nTurn < 2 * kRounds; ++nTurn) {
        const bool bClient = nTurn % 4 == 1 || nTurn % 4 == 2;
        sFight fight = HostTheFight(bClient);
        auto& listSide = bClient ? listHosted : listAlone;
        listSide.insert(listSide.end(), fight.listFrame.begin(), fight.listFrame.end());
        if (!bClient) continue;
        nBytes += fight.nBytesSent;
        fSeconds += fight.fSeconds;
    }
    return {.fFrameRatio = MedianOf(listHosted) / MedianOf(listAlone),
            .fBytesPerSecond = static_cast<double>(nBytes) / fSeconds};
}

const sComparison& Compared() {
    static const sComparison comparison = Compare();
    return comparison;
}

double HostFrameRatio() {
    return Compared().fFrameRatio;
}

double BytesPerSecond() {
    return Compared().fBytesPerSecond;
}

}  // namespace

int RunLanCreaturesProbe() {
    const char* szPort = std::getenv(kPortVariable);
    const char* szPlace = std::getenv(kPlaceVariable);
    if (!szPort || !szPlace) return EXIT_FAILURE;
    Game game(kSeed);
    game.ArriveHome();
    CClientGlobal::Instance().EnterGameWorld();
    engine::NetworkManager& manager = StartNetwork(std::stoi(szPort));
    manager.StartClient();
    RealTimeFrames frames;
    bool bJoined = false;
    bool bHardened = false;
    for (const auto deadline = Clock::now() + kClientLimit * 2; Clock::now() < deadline;) {
        // It draws nothing: its screen is not what is measured, and drawing would crowd the host's thread.
        frames.Wait();
        game.Step();
        if (manager.IsClientConnected()) {
            bJoined = true;
        } else if (bJoined) {
            return EXIT_SUCCESS;
        }
        if (LAN::CLanEntity* pMe = LAN::CLanMainCharacter::localPlayer(); pMe && !bHardened) {
            Harden(*pMe);
            bHardened = true;
        }
    }
    return EXIT_FAILURE;
}

std::vector<Figure> LanCreatureFigures() {
    return {
        {"lan_creatures_host", 1.3, HostFrameRatio},
        {"lan_creatures_bytes", 40000, BytesPerSecond},
    };
}
