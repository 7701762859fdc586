/*
 * Checks the networked parts that dress and animate a player or creature, one part at a time and
 * without a network. Equipment tests change the records through the game's item systems, then hand
 * the equipment event to the part and read back its gains, buff list and buffs. The looks tests
 * call the Rpc methods directly on spawned nodes and read the sprites, scale, controller, speed or
 * weapon node that result. Records and parts are separate state here: a part keeps its former
 * values until the event or remote call reaches it, so the order of those calls is what the tests
 * depend on.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/client_global.h"
#include "core/events.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/equipment_config.h"
#include "engine/animation/animator.h"
#include "engine/animation/controller.h"
#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "items/refits/refit_system.h"
#include "lan/combat/buff_part.h"
#include "lan/entities/property_part.h"
#include "lan/player/animation_part.h"
#include "lan/player/avatar_part.h"
#include "lan/player/character_animation_part.h"
#include "lan/player/equipment_part.h"
#include "lan/player/foot_animation.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"

namespace {

using E = eCharacterAnimationEnum;
using F = eAnimationFootState;
using LAN::CLanAvatarPart;
using LAN::CLanCharacterAnimationPart;
using LAN::CLanCharacterFootAnimation;
using LAN::CLanEquipmentPart;

// Node angles and foot sectors are kept in degrees, while std::cos and std::sin take radians.
float Rad(float fDegrees) {
    return fDegrees * engine::kRadiansPerDegree;
}

/// Networked parts that no network has taken up: they send nothing, so the remote calls are made by hand here, as
/// the host's would arrive.
class LanVisualParts : public GameTest {
protected:
    // Runs ahead of every test body, so the game world is entered before a test adds table rows,
    // creates materials or spawns nodes.
    LanVisualParts() { CClientGlobal::Instance().EnterGameWorld(); }

    // Makes one piece of the material, puts it into the player's bag and equips it from there.
    // Only the records change; a spawned part shows the difference after Changed. The returned UID
    // is what TakeOff and AddRefit need to name this very piece.
    static engine::Uid Wear(int nMaterialID) {
        const engine::Uid UID = Materials().CreateMaterial(nMaterialID, 1, true)->UID();
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, UID, true);
        Systems().equipmentSystem->EquipEquipment(UID, kPlayer, kPlayer);
        return UID;
    }
    // Changes the records only. The gains and buffs on a node stay as they were until Changed is
    // called for it.
    static void TakeOff(engine::Uid UID) { Systems().equipmentSystem->UnEquipEquipment(UID, kPlayer, kPlayer); }
    /// The equipment event, as a part that listens hears it: off the network the part does not listen.
    static void Changed(engine::Node& node, int nCustomID = kPlayer) {
        // The id in the event says whose equipment changed. The default matches the nodes spawned
        // with custom id 1; another id plays the part of someone else's change.
        node.Get<CLanEquipmentPart>()->OnExecute(eMSG::Equipment_Change, 0, eMSG::sEquipment_Change{nCustomID});
    }
    // Gives the key of the sprite now shown, or an empty string when the renderer holds none. The
    // node and its renderer must exist, since both are dereferenced.
    static std::string SpriteOf(engine::Node& root, std::string_view szNode) {
        const auto* pRenderer = root.Find(szNode)->Get<engine::SpriteRenderer>();
        return pRenderer->GetSprite() ? pRenderer->GetSprite()->key : "";
    }
};

TEST_F(LanVisualParts, WhatIsWornGivesItsGainsOnceAndTakesThemAllBackAndAPartWithoutARowIsSkipped) {
    engine::Node& node =
        Spawn("{NetIdentity: {}, CLanEntity: {nCustomID: 1}, CLanPropertyPart: {}, CLanEquipmentPart: {}}");
    game.Step();
    auto& properties = *node.Get<LAN::CLanPropertyPart>();
    // Looks at the Gain values alone, apart from the original and the calculated ones, so what the
    // equipment adds can be told from the rest.
    const auto gain = [&](int nKey) { return properties.GetValue(ePropValueType::Gain, nKey, -1); };
    const int nBareAttack = gain(DPropertyKey::gongji_gongjili_min);
    const int nBareHP = gain(DPropertyKey::hp_shangxian);

    const engine::Uid machete = Wear(kMachete);
    const engine::Uid coat = Wear(kLeatherCoat);
    Changed(node);
    // Attack is checked as a total of 16, hit points as the bare reading plus 35. Both items were
    // put on before the one event, so a single event has to bring in the gains of both.
    EXPECT_EQ(gain(DPropertyKey::gongji_gongjili_min), 16);
    EXPECT_EQ(gain(DPropertyKey::hp_shangxian), nBareHP + 35);

    // A part id without a row of its own adds nothing, and the part beside it still counts once.
    Systems().refitSystem->AddRefit(machete, 1401);
    Changed(node);
    // This reading is the baseline for the events that follow. Were gains added on top of the old
    // ones instead of replacing them, the next event would raise it, for instance from 10 to 20.
    const int nWithPart = gain(DPropertyKey::gongji_zongzengyi);
    EXPECT_GT(nWithPart, 0);
    Systems().refitSystem->AddRefit(machete, 987654);
    Changed(node);
    // An event for another custom id must leave this player's gains as they are.
    Changed(node, kPlayer + 1);
    EXPECT_EQ(gain(DPropertyKey::gongji_zongzengyi), nWithPart);
    EXPECT_EQ(node.Get<CLanEquipmentPart>()->PropertyDic().Find(DPropertyKey::gongji_zongzengyi)->size(), 1u)
        << "gains of one kind share one node";

    // Both pieces come off before one event, so that event has to take back the gains of both, the
    // refit's included.
    TakeOff(coat);
    TakeOff(machete);
    Changed(node);
    EXPECT_EQ(gain(DPropertyKey::gongji_gongjili_min), nBareAttack);
    EXPECT_EQ(gain(DPropertyKey::hp_shangxian), nBareHP);
}

TEST_F(LanVisualParts, BoundBuffsWaitForTheBuffPartAndComeOncePerItemWhileACustomIdOfZeroKeepsOnlyTheBuffs) {
    AddTableRows(eGameConfigType::Buff, "Id,Name_Text,TimeType\n9901,护身,0");
    AddTableRows(eGameConfigType::Materiel, "Id,Name_Text,Class,Type\n9911,护身符,2,1\n9912,护身袋,2,1");
    // The two charms sit in different equipment parts, 4 and 6, so both can be worn at once, yet
    // both bind buff 9901. That is what lets the test take one off while the other still holds the
    // buff.
    AddTableRows(eGameConfigType::Equipment, "Id,EquipPart,BindBuffID\n9911,4,9901\n9912,6,9901");
    engine::Node& node = Spawn(
        "{NetIdentity: {}, CLanEntity: {nCustomID: 1}, CLanPropertyPart: {}, CLanBuffPart: {}, "
        "CLanEquipmentPart: {}}");
    game.Step();
    auto& buffs = *node.Get<LAN::CLanBuffPart>();
    const engine::Uid neck = Wear(kNeckCharm);
    const engine::Uid back = Wear(kBackCharm);
    Changed(node);
    game.Step(3);
    // The list has one entry per worn item, not per buff, so the same id stands in it twice.
    EXPECT_THAT(node.Get<CLanEquipmentPart>()->BuffList(), testing::ElementsAre(kCharmBuff, kCharmBuff));
    EXPECT_FALSE(buffs.HaveBuff(kCharmBuff)) << "not before the buff part is active";
    // No new equipment event is sent after this: the buffs already on the list must reach the buff
    // part by themselves within a step.
    buffs.Active();
    game.Step();
    EXPECT_TRUE(buffs.HaveBuff(kCharmBuff));

    // The list falls from two entries to one here. The buff may go only when the last item that
    // binds it is off.
    TakeOff(neck);
    Changed(node);
    game.Step();
    EXPECT_TRUE(buffs.HaveBuff(kCharmBuff)) << "the other charm binds it still";
    TakeOff(back);
    Changed(node);
    game.Step();
    EXPECT_FALSE(buffs.HaveBuff(kCharmBuff));
    EXPECT_TRUE(node.Get<CLanEquipmentPart>()->BuffList().empty());

    // Without a custom id there is nothing to read, and no gain is made.
    engine::Node& bare = Spawn(
        "{NetIdentity: {}, CLanEntity: {nCustomID: 0}, CLanPropertyPart: {}, CLanBuffPart: {}, CLanEquipmentPart: {}}");
    game.Step();
    EXPECT_TRUE(bare.Get<LAN::CLanPropertyPart>()->m_dicRuntimeValue.empty());
    EXPECT_TRUE(bare.Get<CLanEquipmentPart>()->BuffList().empty());
}

TEST_F(LanVisualParts, TheLegsWalkBySectorsOfTheHeadingTurnToTheMovementAndIgnoreWhatComesWhileHidden) {
    // The node is turned to 30 degrees so that a sector wrongly measured from the world's axis
    // would show. The legs start inactive, which is the hidden state.
    engine::Node& node = Spawn(
        "{angle: 30, CLanCharacterFootAnimation: {m_pAnimator: Legs, m_pTargetTransform: Legs}, children: {Legs: "
        "{active: false, Animator: {controller: player_legs.controller}}}}");
    auto& legs = *node.Get<CLanCharacterFootAnimation>();
    const auto toward = [](float fDegrees) {
        const float fRadians = Rad(fDegrees);
        return engine::Vec2{std::cos(fRadians), std::sin(fRadians)};
    };
    // Angles from the heading of 30 degrees; the borders belong to the sector before them.
    for (const auto& [fFromHeading, eState] :
         {std::pair(0.f, F::MoveFront), std::pair(44.f, F::MoveFront), std::pair(46.f, F::MoveLeft),
          std::pair(134.f, F::MoveLeft), std::pair(136.f, F::MoveBack), std::pair(224.f, F::MoveBack),
          std::pair(226.f, F::MoveRight), std::pair(314.f, F::MoveRight), std::pair(316.f, F::MoveFront)}) {
        // The samples lie one degree either side of the borders at 45, 135, 225 and 315. For 46
        // the movement points to 30 + 46 = 76 degrees, which is past the front sector and so a
        // walk to the left; 316 comes round to the front again.
        EXPECT_EQ(legs.GetFootState(toward(30 + fFromHeading)), eState) << fFromHeading;
    }

    engine::Node& feet = *node.Find("Legs");
    auto& animator = *feet.Get<engine::Animator>();
    legs.RpcPlayAnimation(static_cast<int>(F::MoveLeft), 1);
    EXPECT_EQ(legs.GetCurState(), F::Idle) << "hidden legs take no walk";

    legs.RpcShowFoot();
    EXPECT_TRUE(feet.IsActiveSelf());
    legs.RpcPlayAnimation(static_cast<int>(F::MoveLeft), 1.5f);
    game.Step(2);
    EXPECT_EQ(legs.GetCurState(), F::MoveLeft);
    EXPECT_TRUE(animator.GetBool("MoveLeft"));
    EXPECT_FALSE(animator.GetBool("Idle"));
    EXPECT_FLOAT_EQ(animator.speed, 1.5f);
    // Puts a mark on the animator: if the repeated walk were applied, the speed would become 3
    // instead of staying 1.
    animator.speed = 1;
    legs.RpcPlayAnimation(static_cast<int>(F::MoveLeft), 3);
    game.Step(2);
    EXPECT_FLOAT_EQ(animator.speed, 1) << "the same walk again changes nothing";

    // Walking up, 60 degrees left of the heading: the legs turn to the absolute angle plus the left walk's quarter.
    legs.RpcRotateFoot({0, 1});
    // Sine and cosine are compared because 90 + 270 = 360 and 0 are the same direction but
    // different numbers. Both are needed, as the cosine alone cannot tell an angle from its
    // negative.
    EXPECT_NEAR(std::cos(Rad(feet.Angles().z)), std::cos(Rad(90.f + 270)), 1e-4f);
    EXPECT_NEAR(std::sin(Rad(feet.Angles().z)), std::sin(Rad(90.f + 270)), 1e-4f);

    legs.RpcHideFoot();
    legs.RpcShowFoot();
    EXPECT_EQ(legs.GetCurState(), F::MoveLeft) << "hiding and showing keep the walk";

    // Has neither an animator nor a target. The heading then gives Idle, and the two remote calls
    // need only return without touching the missing nodes.
    auto& loose = *Spawn("{CLanCharacterFootAnimation: {}}").Get<CLanCharacterFootAnimation>();
    EXPECT_EQ(loose.GetFootState({1, 0}), F::Idle);
    loose.RpcShowFoot();
    loose.RpcRotateFoot({1, 0});
}

TEST_F(LanVisualParts, AViewDrawsOnlyTheRowsItNamesLaterRowsOfAPartWinAndTheScaleIsTheBodys) {
    engine::Node& doll = Spawn(R"({CLanAvatarPart: {m_pRoot: Body}, children: {Body: {children: {
        head: {SpriteRenderer: {sprite: player_head.png}},
        stand_l_body: {SpriteRenderer: {sprite: player_body_half.png}},
        run_r_smallarm: {SpriteRenderer: {sprite: player_smallarm.png}},
        stand_bag: {SpriteRenderer: {sprite: player_bag.png}}}}}})");
    auto& avatar = *doll.Get<CLanAvatarPart>();
    // The order of the ids matters: 2101 and the coat both dress the body, and the coat comes
    // later, so its sprite is the one left.
    avatar.RpcUpdateView({987654, 2101, kLeatherCoat, kLampHelmet});
    EXPECT_EQ(SpriteOf(doll, "head"), "doll_hat_lamp.png");
    EXPECT_EQ(SpriteOf(doll, "stand_l_body"), "doll_leather_half.png") << "the second body row wins";
    EXPECT_EQ(SpriteOf(doll, "stand_bag"), "player_bag.png") << "no backpack row, so the pack stays";

    avatar.RpcSetScale(1.5f);
    // Only x and y are scaled; z stays 1. The scale goes to the node named as root, not to the
    // node that carries the part.
    EXPECT_EQ(doll.Find("Body")->LocalScale(), engine::Vec3(1.5f, 1.5f, 1));
    auto& rootless = *Spawn("{CLanAvatarPart: {}}").Get<CLanAvatarPart>();
    rootless.RpcSetScale(2);
    // With no root set, the call does nothing, and the part's own node is not scaled in its place.
    EXPECT_EQ(rootless.GetNode().LocalScale(), engine::Vec3(1, 1, 1));
}

TEST_F(LanVisualParts, TheRunAnimationFollowsTheMovement) {
    // Both values are the movement speed times 0.22: 5 gives 1.1 and 0.5 gives 0.11, so slow
    // movement is not raised to a least speed.
    EXPECT_FLOAT_EQ(CLanCharacterAnimationPart::GetAnimationSpeed(5), 1.1f);
    EXPECT_FLOAT_EQ(CLanCharacterAnimationPart::GetAnimationSpeed(0.5f), 0.11f);
}

TEST_F(LanVisualParts, TheBodyTakesTheSkeletonsControllerKeepsOneWeaponModelAndLoadsOnlyWeaponsOfTheTables) {
    // Skeletons 2 and 4 have settings with different controllers, and 7 has none. The weapon bone
    // lies two levels below the body, under Hand.
    engine::Node& root = Spawn(R"({NetIdentity: {}, CLanEntity: {nCustomID: 1}, children: {Body: {
        Animator: {controller: player.controller},
        CAnimationEventTrigger: {},
        CAnimationSetting: {m_listSetting: [{id: 2, animatorController: player.controller, listClipConfig: [{eEnum: 0, weaponBone: Bone_Weapon}]},
                                            {id: 4, animatorController: player_shoot.controller, listClipConfig: [{eEnum: 0, weaponBone: Bone_Weapon}]}]},
        CLanCharacterAnimationPart: {m_pAnimator: ., m_pEventTrigger: ., m_pAnimationSetting: .},
        children: {Hand: {children: {Bone_Weapon: {}}}}}}})");
    engine::Node& body = *root.Find("Body");
    auto& part = *body.Get<CLanCharacterAnimationPart>();
    auto& animator = *body.Get<engine::Animator>();
    const auto controller = [&] { return animator.Controller()->key; };

    part.RpcUpdateSkeletonID(4);
    EXPECT_EQ(part.GetSkeletonID(), 4);
    EXPECT_EQ(controller(), "player_shoot.controller");
    part.RpcUpdateSkeletonID(7);
    EXPECT_EQ(controller(), "player_shoot.controller") << "no clip for the skeleton keeps the controller";
    part.RpcUpdateSkeletonID(2);
    EXPECT_EQ(controller(), "player.controller");

    part.RpcSetSpeed(2.5f);
    EXPECT_FLOAT_EQ(animator.speed, 2.5f);

    const std::string szMachete = FindConfig<sEquipmentConfig>(kMachete)->szPrefabName;
    const std::string szOther = FindConfig<sEquipmentConfig>(1001)->szPrefabName;
    // The next checks ask for a second, different model while the first is in the hand. With equal
    // names they would show nothing.
    ASSERT_NE(szMachete, szOther);
    part.RpcWeaponDisplay(static_cast<int>(E::gongji_do), szMachete, "Bone_Weapon");
    engine::Node* pWeapon = part.GetWeapon();
    ASSERT_TRUE(pWeapon);
    EXPECT_EQ(pWeapon->Parent(), body.Find("Bone_Weapon"));
    part.RpcWeaponDisplay(static_cast<int>(E::zhanli), szOther, "Bone_Weapon");
    EXPECT_EQ(part.GetWeapon(), pWeapon) << "the model in the hand stays until a reset";
    part.RpcResetWeapon();
    EXPECT_FALSE(part.GetWeapon());
    // The reset has to come first: with a model still in the hand this call would be passed over
    // anyway, and the missing bone would not be tested.
    part.RpcWeaponDisplay(static_cast<int>(E::zhanli), szMachete, "NoSuchBone");
    EXPECT_FALSE(part.GetWeapon());

    // A name that no equipment row gives is never loaded: not a template of the game, nor a new one each time.
    for (const char* szForeign : {"lan_player.prefab", "weapon_nothing_at_all.prefab", ""}) {
        part.RpcWeaponDisplay(0, szForeign, "Bone_Weapon");
        EXPECT_FALSE(part.GetWeapon()) << szForeign;
    }
    // One line for each of the three refused names, which also shows that the earlier calls with
    // names from the tables logged none.
    EXPECT_EQ(CountLogLines("is no weapon of this game's equipment"), 3);
}

TEST_F(LanVisualParts, ACreaturesAnimatorBelowItPlaysFromTheBeginOnlyWhenAskedAndTakesItsSpeedOnlyFromTheHost) {
    // Body stands first, so the creature's part takes its animator. Bare carries a part and an
    // animator of its own, without a controller.
    engine::Node& creature = Spawn(
        "{NetIdentity: {}, CLanEntity: {}, CLanAnimationPart: {}, children: {Body: {Animator: {controller: "
        "player.controller}}, Bare: {Animator: {}, CLanAnimationPart: {}}}}");
    auto& part = *creature.Get<LAN::CLanAnimationPart>();
    engine::Animator& body = *creature.Find("Body")->Get<engine::Animator>();
    ASSERT_EQ(part.Animator(), &body) << "the first animator below";

    part.PlayAnimation("paobu", false);
    game.Pass(0.3f);
    const float fRunning = body.Progress();
    // The state must have moved on from its start, or going on and starting again would look alike
    // in the checks below.
    ASSERT_GT(fRunning, 0);
    part.PlayAnimation("paobu", false);
    EXPECT_FLOAT_EQ(body.Progress(), fRunning) << "a state that plays goes on";
    part.PlayAnimation("paobu", true);
    // Read with no step in between, so the progress is exactly 0 after the restart.
    EXPECT_FLOAT_EQ(body.Progress(), 0);

    auto& bare = *creature.Find("Bare")->Get<LAN::CLanAnimationPart>();
    bare.PlayAnimation("paobu", true);
    EXPECT_EQ(bare.Animator()->StateName(), "") << "no controller, nothing to play";

    // Off the host it asks nothing of anyone; the host's word sets it.
    part.SetAnimatorSpeed(3);
    // The refused call leaves the speed at 1 and writes one log line; the same value through the
    // remote call is then taken.
    EXPECT_FLOAT_EQ(body.speed, 1);
    EXPECT_EQ(CountLogLines("SetAnimatorSpeed is for the host"), 1);
    part.RpcSetAnimatorSpeed(3);
    EXPECT_FLOAT_EQ(body.speed, 3);
}

}  // namespace
