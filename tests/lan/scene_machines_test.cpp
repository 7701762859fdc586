#include <string_view>

#include "core/client_global.h"
#include "core/game_system.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "lan/lan_save_system.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_functions.h"
#include "lan/scene/fsm_part.h"
#include "lan/scene/object_active.h"
#include "lan/scene/operate_point.h"
#include "story/fsm/fsm_part.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_creatures.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanEntity;
using LAN::CLanFSMPart;
using LAN::CLanMainCharacter;
using LAN::NetworkGameObjectActive;

constexpr int kCamp = 77;

/// A gate that opens once both players have looted their crate: state 0 shows Shut and waits for both players'
/// number 5, state 1 shows Open and goes back with number 8. Watch keeps Crate and Barrel alike on both
/// machines, with an empty slot between them.
class LanSceneOnTwoMachines : public TwoMachines {
protected:
    engine::NetworkManager& Open() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("lan_scene_player.prefab", R"(
            NetIdentity: {}
            CLanEntity: {nCustomID: 1, nConfigID: 1}
            CLanMainCharacter: {}
            Body: {kinematic: true}
            CircleCollider: {radius: 1, trigger: true}
            CLanOperatePointManager: {})");
        ProvideYaml("camp.scene", R"(
children:
  Camp:
    NetIdentity: {}
    CLanEntity: {nCustomID: 77}
    CLanFSMPart:
      m_listState:
        - {nStateID: 0, bAllClientTrigger: true, listEnableGameobj: [Shut],
           listNextState: [{nNextStateID: 1, nParam: 5}]}
        - {nStateID: 1, listEnableGameobj: [Open], listNextState: [{nNextStateID: 0, nParam: 8}]}
  Shut: {}
  Open: {}
  Loot: {CLanFSMFunction_AutoDrop_ID: {m_pFSMPart: Camp, m_nFSMParam: 5, m_nDropID: 101}}
  HostSpot: {at: [0.3, 0], CircleCollider: {radius: 0.5, trigger: true}, CLanOperatePoint: {pTargetFSMFunction: Loot}}
  ClientSpot: {at: [2.3, 0], CircleCollider: {radius: 0.5, trigger: true}, CLanOperatePoint: {pTargetFSMFunction: Loot}}
  Watch: {NetIdentity: {}, NetworkGameObjectActive: {m_listTargetGO: [Crate, ~, Barrel]}}
  Crate: {}
  Barrel: {}
)");
        engine::RegisterSpawnable("lan_scene_player.prefab");
        return OpenNetwork();
    }

    static void WaitForEveryone(Player& player) {
        player.StepUntil([] {
            return CLanMainCharacter::listPlayers().size() == 2 && CLanMainCharacter::localPlayer() != nullptr &&
                   engine::Scenes::FindNode("Camp") != nullptr;
        });
    }
    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CLanFSMPart& Machine() { return *Named("Camp").Get<CLanFSMPart>(); }
    static LAN::CLanFSMFunction_Base& Loot() { return *Named("Loot").Get<LAN::CLanFSMFunction_AutoDrop_ID>(); }
    static NetworkGameObjectActive& Watch() { return *Named("Watch").Get<NetworkGameObjectActive>(); }
    /// This machine's own player's current point, once it has one.
    static LAN::CLanOperatePoint& CurPoint(Player& player) {
        player.StepUntil([] { return LAN::CLanOperatePointManager::CurPoint() != nullptr; });
        return *LAN::CLanOperatePointManager::CurPoint();
    }
    static std::uint32_t OtherNetId() {
        for (const auto& pPlayer : CLanMainCharacter::listPlayers()) {
            if (pPlayer->NetId() != CLanMainCharacter::nNetId()) return pPlayer->NetId();
        }
        return 0;
    }
    static int LootInBag() {
        return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kRawMeat);
    }
};

TEST_F(LanSceneOnTwoMachines, BothPlayersMustLootBeforeTheGateOpensOnBothAndTheHostSharesWhatItShowsAndHides) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        WaitForEveryone(client);
        client.StepUntil([] { return Named("Shut").IsActiveSelf(); });
        EXPECT_FALSE(Named("Open").IsActiveSelf());

        // A vote for the other player is refused; the own one is counted, and the loot is this machine's.
        Machine().Send(&CLanFSMPart::CmdTrigger, 5, OtherNetId());
        Loot().Trigger(0, 0);
        EXPECT_EQ(LootInBag(), 0) << "the scene's own raise runs on the host alone";
        LAN::CLanOperatePoint& spot = CurPoint(client);
        EXPECT_EQ(&spot.GetNode(), &Named("ClientSpot"));
        spot.ReqOnClickOperatePoint();
        EXPECT_EQ(LootInBag(), 1);

        // Barrel is already hidden here, where it stands elsewhere.
        Named("Barrel").SetPosition({9, 9, 0});
        Named("Barrel").SetActive(false);

        client.StepUntil([] { return Machine().GetCurrentStateID() == 1; });
        EXPECT_TRUE(Named("Open").IsActiveSelf());
        EXPECT_FALSE(Named("Shut").IsActiveSelf());
        EXPECT_EQ(LootInBag(), 1) << "the host's loot went to the host";
        EXPECT_FALSE(Systems().lanSaveSystem->IsRecordID(kCamp)) << "the host keeps the record";

        client.StepUntil([] { return !Named("Crate").IsActiveSelf(); });
        EXPECT_EQ(Named("Crate").Position(), engine::Vec3(3, 4, 0));
        EXPECT_EQ(Named("Barrel").Position(), engine::Vec3(9, 9, 0)) << "already hidden, it keeps its place";
        client.StepUntil([] { return Named("Crate").IsActiveSelf(); });
        // Stays in the game until the host is done with its votes.
        client.StepUntil([&] { return !manager.IsClientConnected(); });
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    manager.ServerChangeScene("camp");
    host.StepUntil([] { return engine::Scenes::ActiveName() == "camp"; });
    engine::NetSpawn("lan_scene_player.prefab", {}, {}, manager.Connections().at(0).id, true);
    engine::NetSpawn("lan_scene_player.prefab", {2, 0, 0}, {}, manager.Connections().at(1).id, true);
    WaitForEveryone(host);

    host.StepUntil([] { return Machine().TriggerPlayers(5).size() == 1; });
    EXPECT_EQ(Machine().TriggerPlayers(5), std::vector{OtherNetId()}) << "only the client's own vote";
    EXPECT_EQ(Machine().GetCurrentStateID(), 0);
    EXPECT_EQ(CountLogLines("not its own"), 1);

    // The host player's vote at its own point, the last one missing, opens the gate.
    LAN::CLanOperatePoint& spot = CurPoint(host);
    EXPECT_EQ(&spot.GetNode(), &Named("HostSpot")) << "the client's character touches its spot here too";
    spot.ReqOnClickOperatePoint();
    EXPECT_EQ(LootInBag(), 1);
    host.StepUntil([] { return Machine().GetCurrentStateID() == 1; });
    EXPECT_TRUE(Named("Open").IsActiveSelf());
    EXPECT_FALSE(Named("Shut").IsActiveSelf());
    EXPECT_TRUE(Systems().lanSaveSystem->IsRecordID(kCamp)) << "leaving state 0 is recorded";
    EXPECT_TRUE(Machine().TriggerPlayers(5).empty());

    // Two objects hidden in one frame travel together; records that name nothing are skipped on every machine.
    Watch().SendToAll(&NetworkGameObjectActive::RpcSetActive, std::vector<NetworkGameObjectActive::sNetworkMessage>{
                                                                  {7, false, {}}, {-1, false, {}}, {1, false, {}}});
    Named("Crate").SetPosition({3, 4, 0});
    Named("Crate").SetActive(false);
    Named("Barrel").SetPosition({1, 1, 0});
    Named("Barrel").SetActive(false);
    host.Step(30);
    // Shown and hidden again before the host looks: nothing is sent for it.
    Named("Barrel").SetActive(true);
    Named("Barrel").SetActive(false);
    Named("Crate").SetActive(true);

    // Back in state 0: a vote that a number of the scene overtakes is forgotten, though that number leads nowhere.
    Machine().Trigger(8);
    host.StepUntil([] { return Machine().GetCurrentStateID() == 0; });
    Loot().Trigger(0, CLanMainCharacter::nNetId());
    Loot().Trigger(0, CLanMainCharacter::nNetId());
    EXPECT_EQ(Machine().TriggerPlayers(5), std::vector{CLanMainCharacter::nNetId()}) << "counted once";
    Machine().Trigger(9);
    EXPECT_TRUE(Machine().TriggerPlayers(5).empty());
    host.Step(2);
    EXPECT_EQ(Machine().GetCurrentStateID(), 0);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

constexpr std::string_view kSawIt = "saw the crate hidden";

// A machine that comes in after the host has hidden and moved one of the watched objects sees it hidden there too,
// and the others as they stand.
TEST_F(LanSceneOnTwoMachines, AMachineThatComesInLaterSeesWhatTheHostHidBefore) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open();
        // Late: the host hides the crate before this machine is there to hear it.
        client.Pass(2);
        manager.StartClient();
        client.StepUntil(
            [] {
                const engine::Node* pCrate = engine::Scenes::FindNode("Crate");
                return engine::Scenes::FindNode("Watch") != nullptr && pCrate && !pCrate->IsActiveSelf();
            },
            10);
        EXPECT_EQ(Named("Crate").Position(), engine::Vec3(3, 4, 0));
        EXPECT_TRUE(Named("Barrel").IsActiveSelf());
        TellTheHost(kSawIt);
        client.StepUntil([&] { return !manager.IsClientConnected(); });
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    manager.ServerChangeScene("camp");
    host.StepUntil([] { return engine::Scenes::ActiveName() == "camp"; });
    EXPECT_TRUE(manager.Connections().size() < 2) << "the other machine is not there yet";
    Named("Crate").SetPosition({3, 4, 0});
    Named("Crate").SetActive(false);
    host.StepUntil([] { return HostHeard(kSawIt); }, 30);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace

namespace {

/// A host alone, with no player yet, in a place whose lamp's story has shown Open by the time the networked gate
/// starts: the gate lists Shut in its first state and Open in its second.
class LanSceneStart : public LanCreatureTest {
protected:
    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
};

TEST_F(LanSceneStart, AMachineHidesAtItsStartWhatItsCurrentStateDoesNotShow) {
    ProvideYaml("gate.scene", R"(
children:
  Keeper: {CGameSceneMgr: {nSceneID: 180}}
  Gate:
    NetIdentity: {}
    CLanFSMPart:
      m_listState:
        - {nStateID: 0, listEnableGameobj: [Shut], listNextState: [{nNextStateID: 1, nParam: 5}]}
        - {nStateID: 1, listEnableGameobj: [Open]}
  Lamp:
    CEntity: {}
    CFSMPart: {m_bSaveToDB: false, m_listState: [{nStateID: 1, listEnableGameobj: [Open]}]}
  Shut: {}
  Open: {}
)");
    manager->ServerChangeScene("gate");
    game.StepUntil([] { return engine::Scenes::FindNode("Gate") != nullptr; });
    game.Pass(0.5f);
    EXPECT_TRUE(Named("Lamp").Get<CFSMPart>()->GetCurrentStateID() == 1);
    EXPECT_FALSE(Named("Open").IsActiveSelf()) << "the gate is shut, whatever else showed it before the start";
    Named("Gate").Get<CLanFSMPart>()->Trigger(5);
    game.StepUntil([] { return Named("Open").IsActiveSelf(); }, 1);
    EXPECT_FALSE(Named("Shut").IsActiveSelf());
}

}  // namespace
