#include "combat/properties/property_system.h"
#include "core/client_global.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "engine/base/preferences.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/entities/property_part.h"
#include "lan/entities/rotation_part.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "player/input/input_record.h"
#include "player/main/main_character.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_players.h"
#include "support/two_machines.h"

namespace {

using enum ePropValueType;
using LAN::CLanEntity;
using LAN::CLanMainCharacter;

constexpr int kSavedHP = 40;
/// The template's trigger number of a death, and its dead state.
constexpr int kDeath = 1;

class LanEntitiesOnTwoMachines : public TwoMachines {
protected:
    /// One machine's game, with its own player's saved hit points, and its network.
    engine::NetworkManager& Open(int nSavedHP) {
        CClientGlobal::Instance().EnterGameWorld();
        sPropertySystemData saved{.nCustomID = kPlayer};
        saved.dicNode[DPropertyKey::hp_dangqian] = {DPropertyKey::hp_dangqian};
        saved.dicNode[DPropertyKey::hp_dangqian].nPropertyValue.SetValue(Original, nSavedHP);
        Systems().propertySystem->ChangeData(saved);

        ProvideYaml("lan_test_creature.prefab", R"(
            NetIdentity: {}
            NetTransformSync: {}
            CLanEntity: {nConfigID: 3}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 2, nEditorValue: 30}]}
            CLanRotationPart: {})");
        engine::RegisterSpawnable("lan_player.prefab");
        engine::RegisterSpawnable("lan_test_creature.prefab");
        return OpenNetwork();
    }

    /// On the host: both players' characters and a creature.
    static void SpawnEveryone(Player& host, engine::NetworkManager& manager) {
        host.StepUntil([&] { return manager.Connections().size() == 2; });
        const int nLocks = LAN::CUI_Lan_Loading::LockCount();
        engine::NetSpawn("lan_player.prefab", {}, {}, manager.Connections().at(0).id, true);
        host.Pass(0.1f);
        // The host's loading cover waits for the character of everyone connected.
        EXPECT_EQ(LAN::CUI_Lan_Loading::LockCount(), nLocks);
        engine::NetSpawn("lan_player.prefab", {2, 0, 0}, {}, manager.Connections().at(1).id, true);
        engine::NetSpawn("lan_test_creature.prefab", {-2, 0, 0}, {});
    }
    /// Waits until this machine has both characters and the creature.
    static void WaitForEveryone(Player& player) {
        player.StepUntil([] {
            return CLanMainCharacter::listPlayers().size() == 2 && Creature() != nullptr &&
                   CLanMainCharacter::localPlayer() != nullptr;
        });
    }

    static CLanEntity* Creature() { return LanPlayers::FirstCreature(); }
    static CLanEntity& Own() { return LanPlayers::Own(); }
    static CLanEntity& Other() { return LanPlayers::Other(); }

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

    static CLanMainCharacter& Character(CLanEntity& entity) { return *entity.GetNode().Get<CLanMainCharacter>(); }
    /// The character template's state machine starts both copies once every player is ready.
    static void WaitUntilBothAreActive(Player& player) {
        player.StepUntil([] { return Character(Own()).IsActive() && Character(Other()).IsActive(); });
    }

    /// Runs this machine's own character for a second under the move joystick, which turns it that way at once.
    static void RunFor1Second(Player& player, engine::Vec2 v2Dir) {
        CLanMainCharacter& own = Character(Own());
        own.SetInput({.nJoystickID = 0, .eInput = sUIInputData::eInputType::PointerDown, .v2Dir = v2Dir});
        own.SetState(static_cast<int>(eCharacterState_MainCharacter::Run));
        ASSERT_EQ(own.GetStateID(), static_cast<int>(eCharacterState_MainCharacter::Run));
        for (int nFrame = 0; nFrame < engine::kFramesPerSecond; ++nFrame) {
            own.SetInput({.nJoystickID = 0, .eInput = sUIInputData::eInputType::PointerUpdate, .v2Dir = v2Dir * 40.f});
            player.Step();
        }
        own.SetState(static_cast<int>(eCharacterState_MainCharacter::Idle));
    }
    /// Until the other player's character stands where its machine left it, that far along that way, facing it.
    static void SeeTheOtherRun(Player& player, engine::Vec3 v3From, engine::Vec2 v2Dir) {
        const engine::Vec3 v3Dir{v2Dir.x, v2Dir.y, 0};
        player.StepUntil([&] {
            const engine::Node& other = Other().GetNode();
            const engine::Vec3 v3Moved = other.Position() - v3From;
            return glm::dot(v3Moved, v3Dir) > 0.3f && glm::length(v3Moved - v3Dir * glm::dot(v3Moved, v3Dir)) < 1e-3f &&
                   glm::length(other.Right() - v3Dir) < 1e-3f;
        });
    }
};

constexpr engine::Vec2 kNorth{0, 1};
constexpr engine::Vec2 kWest{-1, 0};
constexpr engine::Vec3 kHostStarts{0, 0, 0};
constexpr engine::Vec3 kClientStarts{2, 0, 0};

TEST_F(LanEntitiesOnTwoMachines, EachMachineRunsItsOwnPlayerAndTheHostTheRestAndEachSeesTheOtherRunAndTurn) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(kSavedHP + 20);
        LAN::CUI_Lan_Loading::SubLock();
        manager.StartClient();
        WaitForEveryone(client);
        EXPECT_EQ(LAN::CUI_Lan_Loading::LockCount(), 0);

        EXPECT_EQ(WhoRunsHere(), (sRun{true, false, false}));
        EXPECT_EQ(WhoTurnsHere(), (sRun{true, false, false}));
        EXPECT_EQ(CLanMainCharacter::nCustomID(), kPlayer);
        EXPECT_EQ(CLanMainCharacter::nNetId(), Own().NetId());
        EXPECT_EQ(CLanEntity::Find(CLanMainCharacter::UID()), &Own());
        EXPECT_EQ(Own().propertyPart->GetValue(Original, DPropertyKey::hp_dangqian, 0), kSavedHP + 20)
            << "this machine's own saved hit points";

        // Only the own copy has states, and they start idle; the camera follows it alone.
        engine::Node& lens = Spawn("{at: [9, 9, -10], Camera: {}, CameraFollow: {}}");
        WaitUntilBothAreActive(client);
        EXPECT_EQ(lens.Get<engine::CameraFollow>()->FirstTarget(), &Own().GetNode());
        EXPECT_NEAR(lens.Position().x, Own().GetNode().Position().x, 1e-4f);
        EXPECT_EQ(Character(Own()).GetStateID(), static_cast<int>(eCharacterState_MainCharacter::Idle));
        EXPECT_EQ(Character(Other()).GetStateID(), 0);
        for (const auto& [pEntity, bLocal] : {std::pair(&Own(), true), std::pair(&Other(), false)}) {
            EXPECT_EQ(pEntity->GetNode().Find("LocalPlayer")->IsActiveSelf(), bLocal);
            EXPECT_EQ(pEntity->GetNode().Find("NotLocalPlayer")->IsActiveSelf(), !bLocal);
        }

        // A hit passes through and leaves it idle; an attack holds against a stun here. The bare hands' aimed swing
        // gives way only to a switch of its own priority, so a hit breaks it off only when it asks that much.
        using S = eCharacterState_MainCharacter;
        CLanMainCharacter& own = Character(Own());
        own.SetState(static_cast<int>(S::Hit));
        EXPECT_EQ(own.GetStateID(), static_cast<int>(S::Idle));
        own.SetState(static_cast<int>(S::Attack), {}, true);
        own.SetState(static_cast<int>(S::Dizzy));
        EXPECT_EQ(own.GetStateID(), static_cast<int>(S::Attack));
        own.SetState(static_cast<int>(S::Hit));
        EXPECT_EQ(own.GetStateID(), static_cast<int>(S::Attack));
        own.SetState(static_cast<int>(S::Hit), {}, false, 1);
        EXPECT_EQ(own.GetStateID(), static_cast<int>(S::Idle));
        own.SetState(static_cast<int>(S::Dead), {}, true);
        EXPECT_EQ(own.GetStateID(), static_cast<int>(S::Idle)) << "no dead state of its own";

        RunFor1Second(client, kWest);
        SeeTheOtherRun(client, kHostStarts, kNorth);

        // A death raises the template's dead state through the host: the character stops, and the death is counted
        // on this machine.
        Own().FSMPart->Trigger(kDeath);
        client.StepUntil([&] { return own.IsDead(); });
        EXPECT_FALSE(own.IsActive());
        EXPECT_EQ(own.GetStateID(), 0);
        EXPECT_EQ(engine::Preferences::Shared().GetInt(DPlayerPrefs::DEAD_COUNT, 0), 1);
        client.Pass(0.5f);
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(kSavedHP);
    LAN::CUI_Lan_Loading::SubLock();
    manager.StartHost();
    SpawnEveryone(host, manager);
    WaitForEveryone(host);
    host.StepUntil([] { return LAN::CUI_Lan_Loading::LockCount() == 0; });

    EXPECT_EQ(WhoRunsHere(), (sRun{true, false, true}));
    // The other player's character turns only on its own machine, whose facing the synchroniser brings here.
    EXPECT_EQ(WhoTurnsHere(), (sRun{true, false, true}));
    EXPECT_EQ(Other().UID(), engine::Uid{Other().NetId()});
    EXPECT_EQ(Own().propertyPart->GetValue(Original, DPropertyKey::hp_dangqian, 0), kSavedHP);

    // Both copies carry the host player's custom id here, but only the host player's own writes into its records.
    Other().propertyPart->ChangeValue(Original, DPropertyKey::hp_dangqian, -35);
    EXPECT_EQ(SavedHP(), kSavedHP);
    Own().propertyPart->ChangeValue(Original, DPropertyKey::hp_dangqian, -5);
    EXPECT_EQ(SavedHP(), kSavedHP - 5);

    WaitUntilBothAreActive(host);
    EXPECT_EQ(Character(Own()).GetStateID(), static_cast<int>(eCharacterState_MainCharacter::Idle));
    EXPECT_EQ(Character(Other()).GetStateID(), 0);
    Character(Other()).SetState(static_cast<int>(eCharacterState_MainCharacter::Run));
    EXPECT_EQ(Character(Other()).GetStateID(), 0) << "the client's character switches only on the client";

    SeeTheOtherRun(host, kClientStarts, kWest);
    RunFor1Second(host, kNorth);
    EXPECT_LT(glm::length(Other().GetNode().Right() - engine::Vec3{kWest.x, kWest.y, 0}), 1e-3f)
        << "nothing here turns it back";

    host.StepUntil([] { return Other().FSMPart->GetCurStateID() == LanPlayers::kDeadState; });
    EXPECT_FALSE(Character(Other()).IsActive());
    EXPECT_FALSE(Character(Other()).IsDead()) << "the other player's death is counted on that player's machine";
    EXPECT_EQ(engine::Preferences::Shared().GetInt(DPlayerPrefs::DEAD_COUNT, 0), 0);
    EXPECT_EQ(Own().FSMPart->GetCurStateID(), 1);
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
