#include "core/client_global.h"
#include "core/game_system.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/aim/aim_indicators.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/placed_objects.h"
#include "lan/entities/property_part.h"
#include "lan/player/main_character.h"
#include "player/character_system.h"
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
using LAN::CLanPlaceObj;
using State = eCharacterState_MainCharacter;
using Input = sUIInputData::eInputType;
using Joystick = eMainCharacterJoystickID;

constexpr char kJawTrapTemplate[] = "lan_placed_jaw_trap.prefab";
constexpr char kBombTemplate[] = "lan_thrown_bomb.prefab";
/// The host's player at the origin, the client's two to the right, the post three to the left of the host's.
constexpr engine::Vec3 kHostAt{0, 0, 0};
constexpr engine::Vec3 kClientAt{2, 0, 0};
constexpr engine::Vec3 kPostAt{-3, 0, 0};
/// Where the client's player stands once it has nothing more to show.
constexpr float kDoneY = -3;

/// The client's player sets a trap, throws a charge at the post across the host's player and rides; the host's
/// machine makes what was set and thrown, and both show the ride.
class LanPlacingOnTwoMachines : public LanAtHomeTest {
protected:
    engine::NetworkManager& Open(Game& game) const { return OpenAtHome(game, {kPost}); }
    static void WaitForEveryone(Player& player) {
        player.StepUntil([] {
            return CLanMainCharacter::listPlayers().size() == 2 && Post() && CLanMainCharacter::localPlayer() &&
                   Character(Own()).IsActive() && Character(Other()).IsActive();
        });
        Post()->fightObj->Active();
    }
    static CLanEntity* Post() {
        for (CLanEntity* pEntity : engine::Scenes::FindAll<CLanEntity>()) {
            if (pEntity->nConfigID == 503) return pEntity;
        }
        return nullptr;
    }
    static CLanEntity& Own() { return LanPlayers::Own(); }
    static CLanEntity& Other() { return LanPlayers::Other(); }
    static CLanMainCharacter& Character(CLanEntity& entity) { return *entity.GetNode().Get<CLanMainCharacter>(); }
    static CLanPlaceObj* Made(std::string_view szTemplate) {
        for (CLanPlaceObj* pObject : engine::Scenes::FindAll<CLanPlaceObj>()) {
            if (pObject->GetNode().Get<engine::NetIdentity>()->TemplateKey() == szTemplate) return pObject;
        }
        return nullptr;
    }

    /// Energy enough for anything.
    static void RestOwn() {
        LAN::CLanPropertyPart& properties = *Own().propertyPart;
        properties.SetValue(Original, DPropertyKey::s_tili_max, 100000, true);
        properties.SetValue(Original, DPropertyKey::s_tili_cur, 100000, true);
    }
    /// Puts so many of the item in this machine's own player's bag and the first of them in the hand.
    static CEquipment& Hand(int nItemID, int nNumber) {
        auto& containers = *Systems().containerSystem;
        containers.AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nItemID, nNumber, true);
        CMaterial* pItem = containers.GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nItemID).front();
        Systems().equipmentSystem->EquipEquipment(pItem->UID(), kPlayer, kPlayer);
        return *Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer);
    }
    /// Gives this machine's own player a mount to ride.
    static CMaterial& Saddle(int nMountID) {
        auto& containers = *Systems().containerSystem;
        containers.AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nMountID, 1, true);
        CMaterial* pMount = containers.GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nMountID).front();
        Systems().characterSystem->GetCharacterSystemData(kPlayer)->SetMountDBID(pMount->DBID());
        return *pMount;
    }
    static void Press(Joystick eJoystick, Input eInput, engine::Vec2 v2Dir = {}) {
        Character(Own()).OnInputCallback(
            {.nJoystickID = static_cast<int>(eJoystick), .eInput = eInput, .v2Dir = v2Dir, .v2Normalized = v2Dir});
    }
    static int StateOf(CLanEntity& entity) { return Character(entity).GetStateID(); }
};

TEST_F(LanPlacingOnTwoMachines, WhatAPlayerSetsOrThrowsTheHostMakesForBothAndARideShowsOnBoth) {
    limitSeconds = 150;
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        WaitForEveryone(client);
        RestOwn();

        // A jaw trap a little south: aimed, let go, built over its time and sent to the host.
        CEquipment& traps = Hand(kJawTrap, 2);
        client.Step(2);
        Press(Joystick::Attack, Input::PointerDown);
        Press(Joystick::Attack, Input::StartLongPress);
        ASSERT_EQ(StateOf(Own()), static_cast<int>(State::Attack));
        Press(Joystick::Attack, Input::PointerUpdate, {0, -0.5f});
        client.Step(2);
        CUIOperationPlace& aim = *Character(Own()).operateAttack_Place;
        ASSERT_TRUE(aim.IsValid());
        const engine::Vec3 v3Spot = aim.GetPlacePosition();
        Press(Joystick::Attack, Input::PointerUp, {0, -0.5f});
        EXPECT_EQ(Character(Own()).GetCurState()->behavior()->GetBreakPriority(), -5) << "building";
        client.StepUntil([] { return Made(kJawTrapTemplate) != nullptr; }, 5);
        EXPECT_LT(glm::distance(engine::Vec2(Made(kJawTrapTemplate)->GetNode().Position()), engine::Vec2(v3Spot)),
                  0.05f);
        EXPECT_EQ(traps.nNumber(), 1) << "one of this player's own is used up";
        client.StepUntil([] { return StateOf(Own()) == static_cast<int>(State::Idle); });

        // The powder charge, thrown west across the host's player, bursts by the post: the post's hit points are
        // the host's, its loss shows here.
        Hand(kBomb, 1);
        client.Step(2);
        Press(Joystick::Attack, Input::PointerDown);
        Press(Joystick::Attack, Input::StartLongPress);
        Press(Joystick::Attack, Input::PointerUpdate, {-0.55f, 0});
        client.Step(2);
        Press(Joystick::Attack, Input::PointerUp, {-0.55f, 0});
        client.StepUntil([] { return Made(kBombTemplate) != nullptr; }, 5);
        client.StepUntil([] { return Post()->fightObj->GetCurHPPercent() < 1; }, 10);
        client.StepUntil([] { return StateOf(Own()) == static_cast<int>(State::Idle); });

        // A first-aid kit, held until its bar is full: one is used from this player's own bag; held on, the next
        // waits a second.
        CEquipment& kits = Hand(kFirstAid, 2);
        client.Step(2);
        Press(Joystick::Attack, Input::PointerDown);
        Press(Joystick::Attack, Input::StartLongPress);
        ASSERT_EQ(StateOf(Own()), static_cast<int>(State::Attack));
        client.StepUntil([&] { return kits.nNumber() == 1; }, 4);
        EXPECT_EQ(StateOf(Own()), static_cast<int>(State::Idle));
        Press(Joystick::Attack, Input::PointerUpdate);
        EXPECT_EQ(StateOf(Own()), static_cast<int>(State::Idle)) << "within a second of the last use";
        Press(Joystick::Attack, Input::PointerUp);
        client.StepUntil([] { return StateOf(Own()) == static_cast<int>(State::Idle); });

        // The boar: it costs a point on mounting and one a second, and walks off with the rider.
        CMaterial& boar = Saddle(kRidingBoar);
        const int nEndurance = boar.nEndurance();
        Press(Joystick::Mount, Input::PointerDown);
        ASSERT_EQ(StateOf(Own()), static_cast<int>(State::Mount));
        EXPECT_EQ(Character(Own()).GetState(static_cast<int>(State::Mount))->GetBehaviorID(), 13);
        EXPECT_EQ(boar.nEndurance(), nEndurance - 1);
        client.StepUntil([] { return Character(Own()).MountPrefab() != nullptr; });
        const engine::Vec3 v3Before = Own().GetNode().Position();
        for (int i = 0; i < 30; ++i) {
            Press(Joystick::Move, Input::PointerUpdate, {0, 1});
            client.Step();
        }
        EXPECT_GT(Own().GetNode().Position().y, v3Before.y + 1);
        Press(Joystick::Move, Input::PointerUp);
        EXPECT_EQ(StateOf(Own()), static_cast<int>(State::Mount)) << "letting go of the move stick keeps riding";
        client.Pass(0.6f);
        EXPECT_EQ(boar.nEndurance(), nEndurance - 2) << "a point at mounting and one a second of riding";
        Press(Joystick::Mount, Input::PointerUp);
        EXPECT_EQ(StateOf(Own()), static_cast<int>(State::Idle));
        client.StepUntil([] { return Character(Own()).MountPrefab() == nullptr; });

        // Names of no mount of the game, sent as a forged machine would: each machine drops them with a line.
        for (const char* szForged : {"../../save/shelter.db", "lan_player.prefab"}) {
            Character(Own()).Send(&CLanMainCharacter::CmdCreateMountPrefab, std::string(szForged));
        }
        Character(Own()).Send(&CLanMainCharacter::CmdPushFootprint, std::string("lan_player.prefab"));
        client.StepUntil([] { return CountLogLines("ignored: no mount of the game") == 3; });
        EXPECT_EQ(Character(Own()).MountPrefab(), nullptr);
        Own().GetNode().SetPosition({0, kDoneY, 0});
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 20);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    engine::NetSpawn("lan_player.prefab", kHostAt, {}, manager.Connections().at(0).id, true);
    engine::NetSpawn("lan_player.prefab", kClientAt, {}, manager.Connections().at(1).id, true);
    engine::NetSpawn(kPost, kPostAt, {});
    WaitForEveryone(host);

    host.StepUntil([] { return Made(kJawTrapTemplate) != nullptr; }, 20);
    EXPECT_EQ(Made(kJawTrapTemplate)->FightData().UID, Other().UID()) << "the trap carries its setter's attack";
    host.StepUntil([] { return Post()->propertyPart->GetValue(Original, DPropertyKey::hp_dangqian, 0) < kPostHP; }, 20);
    EXPECT_EQ(Own().propertyPart->GetValue(Original, DPropertyKey::hp_dangqian, 0),
              Own().propertyPart->GetValue(Original, DPropertyKey::hp_shangxian, 0))
        << "the charge spares the thrower's own side";
    host.StepUntil([] { return Character(Other()).MountPrefab() != nullptr; }, 20);
    host.StepUntil([] { return Character(Other()).MountPrefab() == nullptr; }, 20);
    host.StepUntil([] { return Other().GetNode().Position().y < kDoneY + 0.5f; }, 20);
    EXPECT_EQ(CountLogLines("ignored: no mount of the game"), 3) << "the forged mount and footprint names";
    EXPECT_EQ(Character(Other()).MountPrefab(), nullptr);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace
