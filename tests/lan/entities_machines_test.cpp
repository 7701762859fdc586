#include "combat/properties/property_system.h"
#include "core/client_global.h"
#include "core/game_system.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/entities/property_part.h"
#include "lan/entities/rotation_part.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/two_machines.h"

namespace {

using enum ePropValueType;
using LAN::CLanEntity;
using LAN::CLanMainCharacter;

/// The single-player character's custom id, which both players' characters carry on each machine.
constexpr int kPlayer = 1;
constexpr int kSavedHP = 40;

class LanEntitiesOnTwoMachines : public TwoMachines {
protected:
    /// One machine's game, with its own player's saved hit points, and its network.
    engine::NetworkManager& Open(int nSavedHP) {
        CClientGlobal::Instance().EnterGameWorld();
        sPropertySystemData saved{.nCustomID = kPlayer};
        saved.dicNode[DPropertyKey::hp_dangqian] = {DPropertyKey::hp_dangqian};
        saved.dicNode[DPropertyKey::hp_dangqian].nPropertyValue.SetValue(Original, nSavedHP);
        Systems().propertySystem->ChangeData(saved);

        ProvideYaml("lan_test_player.prefab", R"(
            NetIdentity: {}
            NetTransformSync: {}
            CLanEntity: {nCustomID: 1, nConfigID: 1}
            CLanPropertyPart: {}
            CLanMovementPart: {}
            CLanRotationPart: {}
            CLanMainCharacter: {})");
        ProvideYaml("lan_test_creature.prefab", R"(
            NetIdentity: {}
            NetTransformSync: {}
            CLanEntity: {nConfigID: 3}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 2, nEditorValue: 30}]}
            CLanRotationPart: {})");
        engine::RegisterSpawnable("lan_test_player.prefab");
        engine::RegisterSpawnable("lan_test_creature.prefab");
        engine::Node& node = engine::Node::Create("Network");
        node.Add<engine::EnetTransport>([&](engine::EnetTransport& transport) { transport.port = Port(); });
        return node.Add<engine::NetworkManager>(
            [&](engine::NetworkManager& manager) { manager.networkAddress = HostAddress(); });
    }

    /// On the host: both players' characters and a creature.
    static void SpawnEveryone(Player& host, engine::NetworkManager& manager) {
        engine::NetSpawn("lan_test_player.prefab", {}, {}, manager.Connections().at(0).id, true);
        host.StepUntil([&] { return manager.Connections().size() == 2; });
        engine::NetSpawn("lan_test_player.prefab", {2, 0, 0}, {}, manager.Connections().at(1).id, true);
        engine::NetSpawn("lan_test_creature.prefab", {-2, 0, 0}, {});
    }
    /// Waits until this machine has both characters and the creature.
    static void WaitForEveryone(Player& player) {
        player.StepUntil([] {
            return CLanMainCharacter::listPlayers().size() == 2 && Creature() != nullptr &&
                   CLanMainCharacter::localPlayer() != nullptr;
        });
    }

    static CLanEntity* Creature() {
        for (CLanEntity* pEntity : engine::Scenes::FindAll<CLanEntity>()) {
            if (!pEntity->GetNode().Get<CLanMainCharacter>()) return pEntity;
        }
        return nullptr;
    }
    static CLanEntity& Own() { return *CLanMainCharacter::localPlayer(); }
    static CLanEntity& Other() {
        for (const auto& pPlayer : CLanMainCharacter::listPlayers()) {
            if (pPlayer.Get() != CLanMainCharacter::localPlayer()) return *pPlayer;
        }
        throw std::runtime_error("no other player");
    }

    struct sRun {
        bool bOwn, bOther, bCreature;
        bool operator==(const sRun&) const = default;
    };
    static sRun WhoRunsHere() {
        return {Own().rotationPart->IsNetworkValid(), Other().rotationPart->IsNetworkValid(),
                Creature()->rotationPart->IsNetworkValid()};
    }
    static sRun WhoTurnsHere() {
        return {Own().rotationPart->IsTurning(), Other().rotationPart->IsTurning(),
                Creature()->rotationPart->IsTurning()};
    }
    static int SavedHP() {
        return Systems()
            .propertySystem->GetDataByCustomID(kPlayer)
            ->dicNode.at(DPropertyKey::hp_dangqian)
            .nPropertyValue.GetValue(Original);
    }

    /// Walks this machine's own character to a place while turning it toward a direction.
    static void WalkAndTurn(Player& player, engine::Vec3 v3To, engine::Vec3 v3Facing) {
        CLanEntity& own = Own();
        own.rotationPart->Rotate2Dir(v3Facing, false);
        const engine::Vec3 v3From = own.GetNode().Position();
        for (int nFrame = 1; nFrame <= engine::kFramesPerSecond; ++nFrame) {
            own.GetNode().SetPosition(engine::Lerp(v3From, v3To, static_cast<float>(nFrame) / engine::kFramesPerSecond));
            player.Step();
        }
    }
    /// Until the other player's character stands there and faces that way.
    static void SeeTheOtherArrive(Player& player, engine::Vec3 v3At, engine::Vec3 v3Facing) {
        player.StepUntil([&] {
            const engine::Node& other = Other().GetNode();
            return glm::length(other.Position() - v3At) < 1e-3f && glm::length(other.Right() - v3Facing) < 2e-2f;
        });
    }
};

constexpr engine::Vec3 kHostGoesTo{3, 1, 0};
constexpr engine::Vec3 kClientGoesTo{-1, 4, 0};
constexpr engine::Vec3 kNorth{0, 1, 0};
constexpr engine::Vec3 kWest{-1, 0, 0};

TEST_F(LanEntitiesOnTwoMachines, EachMachineRunsItsOwnPlayerAndTheHostTheRestAndEachSeesTheOtherWalkAndTurn) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(kSavedHP + 20);
        manager.StartClient();
        WaitForEveryone(client);

        EXPECT_EQ(WhoRunsHere(), (sRun{true, false, false}));
        EXPECT_EQ(WhoTurnsHere(), (sRun{true, false, false}));
        EXPECT_EQ(CLanMainCharacter::nCustomID(), kPlayer);
        EXPECT_EQ(CLanMainCharacter::nNetId(), Own().NetId());
        EXPECT_EQ(CLanEntity::Find(CLanMainCharacter::UID()), &Own());
        EXPECT_EQ(Own().propertyPart->GetValue(Original, DPropertyKey::hp_dangqian, 0), kSavedHP + 20)
            << "this machine's own saved hit points";

        WalkAndTurn(client, kClientGoesTo, kWest);
        SeeTheOtherArrive(client, kHostGoesTo, kNorth);
        EXPECT_EQ(glm::length(Own().GetNode().Right() - kWest) < 2e-2f, true);
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(kSavedHP);
    manager.StartHost();
    SpawnEveryone(host, manager);
    WaitForEveryone(host);

    EXPECT_EQ(WhoRunsHere(), (sRun{true, false, true}));
    EXPECT_EQ(WhoTurnsHere(), (sRun{true, true, true}));
    EXPECT_EQ(Other().UID(), engine::Uid{Other().NetId()});
    EXPECT_EQ(Own().propertyPart->GetValue(Original, DPropertyKey::hp_dangqian, 0), kSavedHP);

    // Both copies carry the host player's custom id here, but only the host player's own writes into its records.
    Other().propertyPart->ChangeValue(Original, DPropertyKey::hp_dangqian, -35);
    EXPECT_EQ(SavedHP(), kSavedHP);
    Own().propertyPart->ChangeValue(Original, DPropertyKey::hp_dangqian, -5);
    EXPECT_EQ(SavedHP(), kSavedHP - 5);

    SeeTheOtherArrive(host, kClientGoesTo, kWest);
    WalkAndTurn(host, kHostGoesTo, kNorth);
    StepUntilTheClientEnds(host);
}

TEST_F(LanEntitiesOnTwoMachines, BothSaveTheirOwnPlayerWithTheHitPointsThatTheHostSetAndThenTheHostStops) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(kSavedHP + 20);
        manager.StartClient();
        WaitForEveryone(client);
        const auto& own = *Own().GetNode().Get<CLanMainCharacter>();
        client.StepUntil([&] { return own.IsSaveFinish(); });
        EXPECT_EQ(SavedHP(), 50);
        EXPECT_TRUE(LAN::CNetworkLobbyManager::State().WasLANSave);
        client.StepUntil([&] { return !manager.IsClientConnected(); });
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(kSavedHP);
    manager.StartHost();
    SpawnEveryone(host, manager);
    WaitForEveryone(host);
    const auto& own = *Own().GetNode().Get<CLanMainCharacter>();
    CLanMainCharacter::SetHP(50);
    CLanMainCharacter::SaveGame();
    host.StepUntil([&] { return own.IsSaveFinish(); });
    EXPECT_EQ(SavedHP(), 50);
    host.StepUntil([&] { return !manager.IsServerActive(); });
    StepUntilTheClientEnds(host);
}

// A client's machine may send anything that its own character could: neither a hit-point change nor a second
// report of its save touches the host's game.
TEST_F(LanEntitiesOnTwoMachines, TheHostRefusesAClientsHitPointsAndCountsItsSaveOnce) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(kSavedHP + 20);
        manager.StartClient();
        WaitForEveryone(client);
        auto& own = *Own().GetNode().Get<CLanMainCharacter>();
        own.Send(&CLanMainCharacter::CmdSetHP, 1);
        own.Send(&CLanMainCharacter::CmdSaveFinish);
        own.Send(&CLanMainCharacter::CmdSaveFinish);
        client.Pass(1);
        EXPECT_EQ(SavedHP(), kSavedHP + 20);
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(kSavedHP);
    manager.StartHost();
    SpawnEveryone(host, manager);
    WaitForEveryone(host);
    StepUntilTheClientEnds(host);
    EXPECT_TRUE(manager.IsServerActive()) << "the host has not saved yet";
    EXPECT_EQ(SavedHP(), kSavedHP);
    EXPECT_EQ(Own().propertyPart->GetValue(Original, DPropertyKey::hp_dangqian, 0), kSavedHP);

    CLanMainCharacter::SaveGame();
    host.StepUntil([&] { return !manager.IsServerActive(); });
}

}  // namespace
