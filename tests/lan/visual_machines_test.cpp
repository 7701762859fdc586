#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "core/client_global.h"
#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/property_part.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/character_animation_part.h"
#include "lan/player/equipment_part.h"
#include "lan/player/foot_animation.h"
#include "lan/player/main_character.h"
#include "player/input/input_record.h"
#include "player/main/main_character_states.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_players.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanEntity;
using LAN::CLanMainCharacter;

/// What the leather coat gives against bites, in percent.
constexpr int kBite = 2;
constexpr int kCoatAgainstBites = -15;
constexpr char kForeignWeapon[] = "lan_player.prefab";
/// Something to swing at.
constexpr char kPost[] = "lan_training_post.prefab";

/// Both machines' players on one another's screens, each in the gear of its own machine's records.
class LanLooksOnTwoMachines : public TwoMachines {
protected:
    engine::NetworkManager& Open() {
        CClientGlobal::Instance().EnterGameWorld();
        AddTableRows(eGameConfigType::Buff, "Id,Name_Text,TimeType\n9901,护身,0");
        AddTableRows(eGameConfigType::Materiel, "Id,Name_Text,Class,Type\n9911,护身符,2,1");
        AddTableRows(eGameConfigType::Equipment, "Id,EquipPart,BindBuffID\n9911,4,9901");
        engine::RegisterSpawnable("lan_player.prefab");
        engine::RegisterSpawnable(kPost);
        return OpenNetwork();
    }
    static engine::Uid Wear(int nMaterialID) {
        const engine::Uid UID = Materials().CreateMaterial(nMaterialID, 1, true)->UID();
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, UID, true);
        Systems().equipmentSystem->EquipEquipment(UID, kPlayer, kPlayer);
        return UID;
    }
    static void WaitUntilBothAreActive(Player& player) {
        player.StepUntil([] {
            const auto& listPlayer = CLanMainCharacter::listPlayers();
            return listPlayer.size() == 2 && CLanMainCharacter::localPlayer() &&
                   std::ranges::all_of(listPlayer, [](const auto& p) { return p && Character(*p).IsActive(); });
        });
    }
    static CLanEntity& Own() { return LanPlayers::Own(); }
    static CLanEntity& Other() { return LanPlayers::Other(); }
    static CLanMainCharacter& Character(CLanEntity& entity) { return *entity.GetNode().Get<CLanMainCharacter>(); }
    static LAN::CLanCharacterAnimationPart& Body(CLanEntity& entity) { return *Character(entity).animationPart; }
    static LAN::CLanCharacterFootAnimation& Legs(CLanEntity& entity) { return *Character(entity).footAnimation; }
    static bool LegsShown(CLanEntity& entity) { return entity.GetNode().Find("Legs")->IsActiveSelf(); }
    static LAN::CLanEquipmentPart& Gear(CLanEntity& entity) { return *entity.GetNode().Get<LAN::CLanEquipmentPart>(); }
    static std::string SpriteOf(CLanEntity& entity, std::string_view szNode) {
        const auto* pRenderer = entity.GetNode().Find(szNode)->Get<engine::SpriteRenderer>();
        return pRenderer && pRenderer->GetSprite() ? pRenderer->GetSprite()->key : "";
    }
    static bool GuardsAgainstBites(CLanEntity& entity) {
        return std::ranges::any_of(entity.fightObj->m_listDefenseEnum, [](const sDefenseEnumNode& node) {
            return node.nAttackEnum == kBite && node.nPercentValue == kCoatAgainstBites;
        });
    }
    static CLanEntity* Post() {
        for (CLanEntity* pEntity : engine::Scenes::FindAll<CLanEntity>()) {
            if (!pEntity->GetNode().Get<CLanMainCharacter>()) return pEntity;
        }
        return nullptr;
    }
    /// The weapon in the hand, down to its last use; a swing at the post (a long press of the attack stick toward it
    /// and its release) then wears it out, and it comes off the hand.
    static void SwingItToPieces(Player& player, engine::Uid weapon) {
        CEquipment* pWeapon =
            Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer);
        ASSERT_TRUE(pWeapon && pWeapon->UID() == weapon && pWeapon->HasEndurance());
        pWeapon->SetEndurance(1, true);
        Own().propertyPart->SetValue(ePropValueType::Original, DPropertyKey::s_tili_max, 100000, true);
        Own().propertyPart->SetValue(ePropValueType::Original, DPropertyKey::s_tili_cur, 100000, true);
        CLanMainCharacter& own = Character(Own());
        player.StepUntil([] { return Post() != nullptr; });
        const engine::Vec3 v3Toward = Post()->GetNode().Position() - Own().GetNode().Position();
        const auto press = [&](sUIInputData::eInputType eInput) {
            own.OnInputCallback({.nJoystickID = static_cast<int>(eMainCharacterJoystickID::Attack),
                                 .eInput = eInput,
                                 .v2Dir = glm::normalize(engine::Vec2{v3Toward.x, v3Toward.y})});
        };
        press(sUIInputData::eInputType::PointerDown);
        press(sUIInputData::eInputType::StartLongPress);
        ASSERT_EQ(own.GetStateID(), static_cast<int>(eCharacterState_MainCharacter::Attack));
        player.Pass(1.2f);
        press(sUIInputData::eInputType::PointerUp);
        player.StepUntil([&] {
            return !Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer) ||
                   Systems()
                           .equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer)
                           ->UID() != weapon;
        });
    }
};

TEST_F(LanLooksOnTwoMachines, EachSeesTheOthersGearWeaponLegsAndRunAndOnlyItsOwnCopyTakesTheBuffsOfItsGear) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open();
        const engine::Uid machete = Wear(kMachete);
        Wear(kLeatherCoat);
        Wear(kNeckCharm);
        LAN::CUI_Lan_Loading::SubLock();
        manager.StartClient();
        WaitUntilBothAreActive(client);

        // The charm's buff is this player's own: the host player's copy here carries the same custom id, but takes
        // neither the charm's buff nor its records.
        client.StepUntil([] { return Own().buffPart->HaveBuff(kCharmBuff); });
        EXPECT_THAT(Gear(Own()).BuffList(), testing::ElementsAre(kCharmBuff));
        EXPECT_TRUE(Gear(Other()).BuffList().empty());
        EXPECT_FALSE(Other().buffPart->HaveBuff(kCharmBuff));
        // The coat's defence comes back from the host to this machine's own copy; the other copy keeps the host's.
        client.StepUntil([] { return GuardsAgainstBites(Own()); });
        EXPECT_FALSE(GuardsAgainstBites(Other()));
        client.StepUntil([] { return Body(Own()).GetWeapon() != nullptr; });

        // A run west: the body takes the run's speed only once the host has passed it on, on both machines.
        CLanMainCharacter& own = Character(Own());
        own.SetState(static_cast<int>(eCharacterState_MainCharacter::Run));
        const float fRunSpeed = LAN::CLanCharacterAnimationPart::GetAnimationSpeed(
            static_cast<float>(
                Own().propertyPart->GetValue(ePropValueType::AfterCul, DPropertyKey::s_yisu_paobu, 500)) /
            1000);
        own.SetInput({.nJoystickID = 0, .eInput = sUIInputData::eInputType::PointerUpdate, .v2Dir = {-40, 0}});
        EXPECT_FLOAT_EQ(Body(Own()).Animator()->speed, 1) << "not before the host's word";
        for (int nFrame = 0; nFrame < engine::kFramesPerSecond; ++nFrame) {
            own.SetInput({.nJoystickID = 0, .eInput = sUIInputData::eInputType::PointerUpdate, .v2Dir = {-40, 0}});
            client.Step();
        }
        EXPECT_FLOAT_EQ(Body(Own()).Animator()->speed, fRunSpeed);
        own.SetState(static_cast<int>(eCharacterState_MainCharacter::Idle));

        // Legs that walk back, turned up the screen.
        Legs(Own()).ShowFoot();
        client.StepUntil([] { return LegsShown(Own()); });
        Legs(Own()).PlayAnimation(eAnimationFootState::MoveBack, 1);
        Legs(Own()).Send(&LAN::CLanCharacterFootAnimation::CmdRotateFoot, engine::Vec2{0, 1});
        client.StepUntil([] { return Legs(Own()).GetCurState() == eAnimationFootState::MoveBack; });

        // The host shows its legs once it has seen all that: then the machete breaks in the hand.
        client.StepUntil([] { return LegsShown(Other()); }, 30);
        Legs(Own()).HideFoot();
        SwingItToPieces(client, machete);
        client.StepUntil([] { return !Body(Own()).GetWeapon(); });
        // A machine that names a model of no weapon is not followed.
        Body(Own()).Send(&LAN::CLanCharacterAnimationPart::CmdWeaponDisplay, 0, std::string(kForeignWeapon),
                         std::string("Bone_Weapon"));
        client.StepUntil([] { return !LegsShown(Other()); }, 30);
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open();
    LAN::CUI_Lan_Loading::SubLock();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    engine::NetSpawn("lan_player.prefab", {}, {}, manager.Connections().at(0).id, true);
    engine::NetSpawn("lan_player.prefab", {2, 0, 0}, {}, manager.Connections().at(1).id, true);
    WaitUntilBothAreActive(host);

    // The friend's machete, coat and defence, from the friend's own records; nothing of them on the host's player.
    host.StepUntil([] { return Body(Other()).GetWeapon() != nullptr; });
    EXPECT_EQ(Body(Other()).GetWeapon()->Parent()->Name(), "Bone_Weapon");
    EXPECT_FALSE(Body(Own()).GetWeapon());
    host.StepUntil([] { return SpriteOf(Other(), "stand_l_body") == "doll_leather_half.png"; });
    EXPECT_NE(SpriteOf(Own(), "stand_l_body"), "doll_leather_half.png");
    host.StepUntil([] { return GuardsAgainstBites(Other()); });
    EXPECT_FALSE(GuardsAgainstBites(Own()));
    EXPECT_FALSE(Other().buffPart->HaveBuff(kCharmBuff)) << "the friend's charm acts on the friend's machine";

    // The run's animation speed, sent by its owner, in the place of the standing one's.
    host.StepUntil([] { return std::abs(Body(Other()).Animator()->speed - 1) > 1e-3f; });
    // The legs: shown, walking back, turned to the way the friend moves plus the back walk's half turn.
    host.StepUntil([] { return LegsShown(Other()) && Legs(Other()).GetCurState() == eAnimationFootState::MoveBack; });
    host.StepUntil([] { return Other().GetNode().Find("Legs")->Get<engine::Animator>()->GetBool("MoveBack"); });
    host.StepUntil(
        [] { return std::cos(Other().GetNode().Find("Legs")->Angles().z * engine::kRadiansPerDegree) < -0.99f; });

    // Something for the friend to swing at, just beside the friend.
    engine::NetSpawn(kPost, Other().GetNode().Position() + engine::Vec3{-1.2f, 0, 0}, {});
    Legs(Own()).ShowFoot();
    // The machete breaks in the friend's hand, on this screen too; the coat stays.
    host.StepUntil([] { return !Body(Other()).GetWeapon(); }, 30);
    EXPECT_TRUE(GuardsAgainstBites(Other()));
    host.StepUntil([] { return CountLogLines("is no weapon of this game's equipment") > 0; });
    EXPECT_FALSE(Body(Other()).GetWeapon()) << "the foreign model is not loaded";
    Legs(Own()).HideFoot();
    StepUntilTheClientEnds(host);
}

}  // namespace
