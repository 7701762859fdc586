/*
 * Plays attacks out with a rigged hero that has an idle and an attack state, and checks what they
 * cost and what they hit. Equipping an item raises Equipment_Change, on which the hero leaves a
 * running attack and binds the item's behaviour to the attack state. Joystick records then go in
 * through Send, which enters the attack state on a press of the attack stick, and game time is
 * stepped while the behaviour works. Results are read back from the containers, the hand, the
 * hero's energy, the dummies' hit points and the root nodes of the scene. The order matters: equip
 * first, then press, then let time pass before reading.
 */
#include <gmock/gmock.h>

#include "app/game_systems.h"
#include "character_test.h"
#include "combat/fight/fight_obj.h"
#include "combat/projectiles/ammo.h"
#include "combat/properties/life_part.h"
#include "combat/traps/placed_objects.h"
#include "core/client_global.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/scene/scenes.h"
#include "hud/aim/aim_indicators.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "player/behaviors/attack/attack_rig.h"
#include "player/behaviors/attack/charged_attacks.h"
#include "player/behaviors/attack/placing_behaviors.h"
#include "player/behaviors/attack/use_item_behavior.h"
#include "player/framework/character_animation_part.h"
#include "player/input/input_record.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "support/game/told_tips.h"
#include "support/game/tutorials.h"

namespace {

using eJoystick = eMainCharacterJoystickID;
using eInput = sUIInputData::eInputType;
using testing::Contains;

// The state numbers double as indices into m_arrayState, which therefore needs at least four
// slots.
constexpr int kStateIdle = 1;
constexpr int kStateAttack = 3;

/// Stands: its animation takes the place of an attack's, and with it the attack's callbacks.
class CStandingBehavior final : public CCharacterBehaviorBase {
public:
    void SetInput(const sUIInputData& /*input*/) override {}
    bool CanActive(const engine::Any& /*obj*/, std::string& /*szReason*/) override { return true; }
    int GetBreakPriority() const override { return 0; }

private:
    bool OnCreate() override { return true; }
    void OnRelease() override {}
    // With no animation part among the children the behaviour still becomes active and just plays
    // nothing.
    void OnActive(const engine::Any& /*obj*/) override {
        if (auto* pAnimation = character()->GetNode().GetInChildren<CCharacterAnimationPart>()) {
            pAnimation->PlayAnimation(eCharacterAnimationEnum::zhanli, 1);
        }
    }
    void OnShutDown() override {}
    void OnBreakOff() override {}
    void OnEnd() override {}
};

/// A character with an idle state and an attack state that takes the behaviour of the weapon in the hand, and
/// everything an attack drives.
class CRiggedHero final : public CCharacterBase, public IAttackRig, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CRiggedHero>& schema) { schema.Inherit<CCharacterBase>(); }

    // Inactive children are included, so the part is found even while the model is hidden.
    CCharacterAnimationPart* GetAnimationPart() const override {
        return GetNode().GetInChildren<CCharacterAnimationPart>(engine::Inactive::Include);
    }
    CUIOperationAttack* GetAttackIndicator_Near() const override { return GetNode().Find<CUIOperationAttack>("Near"); }
    CUIOperationAttack* GetAttackIndicator_Far() const override { return GetNode().Find<CUIOperationAttack>("Far"); }
    CUIOperationPlace* GetPlaceIndicator() const override { return GetNode().Find<CUIOperationPlace>("Place"); }
    engine::Slider* GetOperateBar() const override { return GetNode().Find<engine::Slider>("Bar"); }
    // The foot calls are noted as words in the order they come, so a test can check what came
    // first and last.
    void ShowFoot() override { listFoot.push_back("show"); }
    void HideFoot() override { listFoot.push_back("hide"); }
    void WalkFoot(engine::Vec2 /*v2Dir*/) override { listFoot.push_back("walk"); }
    void StopFoot() override { listFoot.push_back("stop"); }
    void MakeNoise(float fRadius) override { listNoise.push_back(fRadius); }

    std::vector<std::string> listFoot;
    std::vector<float> listNoise;

    // Takes the behaviour number from the equipment row of the item in the hand: an item whose row
    // has BindBehaviorID 16 gives the attack state behaviour 16. With an empty hand or no row the
    // former behaviour stays bound.
    void BindWeapon() {
        const CEquipment* pItem =
            Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer);
        if (pItem && pItem->pEquipmentConfig()) SetBehavior(kStateAttack, pItem->pEquipmentConfig()->nBindBehaviorID);
    }
    // Leaves the attack before binding, since SetBehavior exchanges the behaviour of the very
    // state that would still be running. The event's data is ignored; the hand is simply read
    // again.
    void OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) override {
        if (GetStateID() == kStateAttack) SetState(kStateIdle, {}, true);
        BindWeapon();
    }

protected:
    void OnMonoLaunchCreate() override {
        CCharacterBase::OnMonoLaunchCreate();
        // Slots 0 and 2 stay empty, so GetState is meant for 1 and 3 here.
        m_arrayState.resize(4);
        for (const int nState : {kStateIdle, kStateAttack}) {
            auto pState = engine::MakeOwned<CScriptedState>();
            pState->Create(this, nState, kStateIdle);
            // Idle gets behaviour 1, the number under which the fixture registers
            // CStandingBehavior. Attack starts with 3 and keeps it until a change of equipment
            // binds another.
            pState->SetBehavior(nState == kStateIdle ? 1 : 3);
            m_arrayState[nState] = std::move(pState);
        }
        // The idle state is made current before the subscription, because the handler asks for the
        // current state.
        MakeCurrent(m_arrayState[kStateIdle].Get());
        Events::Sub(this, eMSG::Equipment_Change);
    }
    void OnMonoLaunchRelease() override {
        CCharacterBase::OnMonoLaunchRelease();
        // Unsubscribes before the states are released, so that no change of equipment reaches a
        // hero without states.
        Events::UnSub(this, eMSG::Equipment_Change);
        ReleaseStates();
    }
};

class AttackBehaviors : public GameTest {
protected:
    AttackBehaviors() {
        auto listEntry = GameSystemList();
        // The tip recorder joins the standard systems before the game world is entered; Told reads
        // from its running instance.
        listEntry.push_back(CToldTips::Entry());
        CGameSystem::SetSystemList(std::move(listEntry));
        CClientGlobal::Instance().EnterGameWorld();
        SkipTutorials();
        // The component and behaviour 1 have to be known before the arena loads, as the scene
        // names the one and the hero's idle state asks for the other.
        engine::Registry::Shared().Add<CRiggedHero>();
        CCharacterBehaviorFactory::Register<CStandingBehavior>(eCharacterBehaviorEnum(1));
        // Every clip lasts a second, so that the attack's times set their speeds.
        ProvideYaml("rigged_hero.controller", R"(
states:
  zhanli: {loop: true}
  paobu: {loop: true}
  gongji_pre: {}
  gongji_do: {events: {0.5: Event_Trigger, 1: Event_End}}
  caozuo_0: {loop: true})");
        // The children's names are the ones the rig's getters look for, so renaming one here
        // breaks its getter. The hero stands at (5, 5), from which the tests' positions are
        // measured: a dummy at (6, 5) is one unit ahead of an aim of (1, 0), one at (4, 5) one
        // unit behind it.
        ProvideYaml("attack_arena.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Hero:
    from: combat/persistent_fighter
    at: [5, 5]
    layer: Player
    Body: {}
    CircleCollider: {radius: 0.3}
    CEntity: {nCustomID: 1, nConfigID: 1}
    CMovementPart: {}
    CRotationPart: {}
    CLifePart: {}
    CEquipmentPart: {}
    CRiggedHero: {}
    CFightObj: {campID: 1}
    children:
      Model: {Animator: {controller: rigged_hero.controller}, CAnimationEventTrigger: {}, CCharacterAnimationPart: {}}
      Near: {from: combat/aim/aim_near}
      Far: {from: combat/aim/aim_far}
      Place: {from: combat/aim/aim_place}
      Bar: {size: [1, 0.2], WorldCanvas: {}, Slider: {}, children: {Lb_Tips: {Text: {}}}})");
        EXPECT_TRUE(engine::Scenes::Load("attack_arena"));
        game.Step(2);
        Hero().Active();
        game.Step();
    }

    static CRiggedHero& Hero() { return *engine::Scenes::FindNode("Hero")->Get<CRiggedHero>(); }
    static CEntity& HeroEntity() { return *Hero().entity(); }
    // Gives null when the bound behaviour is not a T. The result belongs to the present binding,
    // so ask again after a change of equipment.
    template <class T = CCharacterBehaviorBase>
    static T* AttackBehavior() {
        return dynamic_cast<T*>(Hero().GetState(kStateAttack)->behavior());
    }

    /// Puts a stack of the item in the hero's hand; more of it goes into the bag.
    static CEquipment& Equip(int nItemID, int nNumber = 1) {
        Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nItemID, nNumber, true);
        CMaterial* pItem =
            Systems().containerSystem->GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nItemID).front();
        // Equipping raises the event that binds the item's behaviour, so after Equip the hero can
        // attack without further setup.
        Systems().equipmentSystem->EquipEquipment(pItem->UID(), kPlayer, kPlayer);
        return *Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer);
    }
    static void GiveToBag(int nItemID, int nNumber) {
        Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nItemID, nNumber, true);
    }
    static int InBag(int nItemID) {
        return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, nItemID);
    }
    // An empty hand gives 0, so waiting for kFists or comparing with an item needs no null check.
    static int HandItem() {
        const CEquipment* pItem =
            Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer);
        return pItem ? pItem->nConfigID() : 0;
    }
    static int Energy() { return HeroEntity().lifePart->GetCurEnergy(); }

    /// A record of the hero's controls: the input window's joysticks.
    void Send(eJoystick eStick, eInput eType, engine::Vec2 v2Dir = {1, 0}, engine::Vec2 v2Normalized = {0, 0}) {
        const sUIInputData input{static_cast<int>(eStick), eType, v2Dir, v2Normalized, {}};
        // The state is entered first, so that the press itself already reaches the attack. Other
        // records do not change the state here: a press of the shoot stick while idle starts
        // nothing.
        if (eStick == eJoystick::Attack && eType == eInput::PointerDown && Hero().GetStateID() != kStateAttack) {
            Hero().SetState(kStateAttack);
        }
        Hero().SetInput(input);
    }
    /// Holds the attack joystick toward the direction for so long, then lets go.
    void Strike(engine::Vec2 v2Dir, float fHoldSeconds) {
        // Returns right after the release, when the blow may still be on its way; callers step
        // until idle before they read the result.
        Send(eJoystick::Attack, eInput::PointerDown, v2Dir);
        game.Pass(fHoldSeconds);
        Send(eJoystick::Attack, eInput::PointerUp, v2Dir);
    }
    /// A dummy with a hundred hit points, of another camp.
    engine::Node& Dummy(engine::Vec2 v2At) {
        // Doubled braces are fmt's escape for single ones: (6, 5) becomes {from: combat/fighter,
        // at: [6, 5]}.
        engine::Node& dummy = Spawn(fmt::format("{{from: combat/fighter, at: [{}, {}]}}", v2At.x, v2At.y));
        dummy.Get<CFightObj>()->Create();
        dummy.Get<CFightObj>()->Active();
        return dummy;
    }
    static int HitPoints(engine::Node& dummy) { return dummy.Get<CFightObj>()->GetCurHP(); }
    static std::vector<CAmmo*> Shots() {
        std::vector<CAmmo*> listShot;
        // Looks at root nodes alone, and the order of the result is that of the roots, not of the
        // shots in a fan.
        for (engine::Node* pNode : engine::Scenes::Roots()) {
            if (auto* pAmmo = pNode->Get<CAmmo>()) listShot.push_back(pAmmo);
        }
        return listShot;
    }

    static bool Told(const std::string& szText) {
        // Compares the whole text, and a tip told more than once counts as told.
        return std::ranges::count(CToldTips::Running().listTip, szText, &CToldTips::sTip::szText) > 0;
    }
};

TEST_F(AttackBehaviors, AFullyChargedSwingHitsWhatIsInItsFanAndWearsTheWeapon) {
    CEquipment& club = Equip(kClub);
    engine::Node& ahead = Dummy({6, 5});
    engine::Node& behind = Dummy({4, 5});
    const int nEnergy = Energy();

    Strike({1, 0}, 1);
    // The release starts the strike rather than ending it, so hit points are read after the return
    // to idle.
    EXPECT_TRUE(AttackBehavior<CChargedAttackBehavior>()->IsAttacking());
    game.StepUntil([&] { return Hero().GetStateID() == kStateIdle; });

    // A full charge takes 16 of 100 hit points and leaves 84. The dummy behind, just as near,
    // shows that direction matters and not distance alone.
    EXPECT_EQ(HitPoints(ahead), 100 - 16);
    EXPECT_EQ(HitPoints(behind), 100);
    EXPECT_EQ(club.nEndurance(), 59);
    EXPECT_EQ(Energy(), nEnergy - 7000);
    // ElementsAre also fails on a second noise, so this checks that one swing sounds once, with
    // radius 4.
    EXPECT_THAT(Hero().listNoise, testing::ElementsAre(4.f));
    EXPECT_FALSE(Hero().GetAttackIndicator_Near()->GetNode().IsActiveSelf());
    EXPECT_EQ(Hero().listFoot.front(), "show");
    EXPECT_EQ(Hero().listFoot.back(), "hide");
}

TEST_F(AttackBehaviors, AQuickTapStrikesWeakAndAMissDoesNotWear) {
    CEquipment& club = Equip(kClub);
    engine::Node& dummy = Dummy({6, 5});

    Strike({1, 0}, 0.2f);
    game.StepUntil([&] { return Hero().GetStateID() == kStateIdle; });
    const int nDamage = 100 - HitPoints(dummy);
    // Damage is a whole number, so 9 to 15 pass: less than the 16 of a full charge, yet more than
    // 8.
    EXPECT_GT(nDamage, 8);
    EXPECT_LT(nDamage, 16);

    // The aim is now straight up, a quarter turn away from the dummy, so a full charge hits
    // nothing.
    Strike({0, 1}, 1);
    game.StepUntil([&] { return Hero().GetStateID() == kStateIdle; });
    EXPECT_EQ(100 - HitPoints(dummy), nDamage);
    // Two swings but one hit: endurance went from 60 to 59 with the first and stays there.
    EXPECT_EQ(club.nEndurance(), 59);
}

TEST_F(AttackBehaviors, AWeaponWornOutBreaksSaysSoAndLeavesTheHand) {
    CEquipment& club = Equip(kClub);
    // At zero endurance the attack is refused beforehand, with a reason that can be shown to the
    // player.
    club.SetEndurance(0, false);
    std::string szReason;
    EXPECT_FALSE(Hero().CanActiveState(kStateAttack, {}, szReason));
    EXPECT_EQ(szReason, "已经坏了");

    // One point is left, so the next hit takes the club from 1 to 0 and breaks it in use.
    club.SetEndurance(1, false);
    Dummy({6, 5});

    Strike({1, 0}, 1);
    // Waits for the fists rather than for idle, because the exchange in the hand is what is being
    // tested.
    game.StepUntil([&] { return HandItem() == kFists; });

    EXPECT_EQ(club.nEndurance(), 0);
    // The broken club is moved to the bag, not destroyed, which is also why the reference to it
    // can still be read.
    EXPECT_EQ(InBag(kClub), 1);
    EXPECT_TRUE(Told("木棒坏了，可以修好"));
    // Losing the club is a change of equipment too, so the attack state now holds the behaviour of
    // the fists.
    EXPECT_EQ(AttackBehavior()->GetBehaviorEnum(), eCharacterBehaviorEnum::MainCharacter_Attack_Jinzhan);
}

TEST_F(AttackBehaviors, AChangeOfEquipmentWhileAimingEndsTheAttackWithoutAStrike) {
    Equip(kClub);
    engine::Node& dummy = Dummy({6, 5});
    // The press is not followed by a release: the club is still being aimed when the bow takes its
    // place.
    Send(eJoystick::Attack, eInput::PointerDown);
    game.Pass(0.3f);

    GiveToBag(kBow, 1);
    Systems().equipmentSystem->EquipEquipment(
        Systems().containerSystem->GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, kBow).front()->UID(),
        kPlayer, kPlayer);

    // No step lies between equipping and this check, so the attack has to end within the event
    // itself.
    EXPECT_EQ(Hero().GetStateID(), kStateIdle);
    // Two seconds are longer than the one-second strike clip, so a blow left over from the aim
    // would have landed by now.
    game.Pass(2);
    EXPECT_EQ(HitPoints(dummy), 100);
}

TEST_F(AttackBehaviors, WhileAimingTheHeroWalksSlowlyAndKeepsFacingTheAim) {
    Equip(kClub);
    Send(eJoystick::Attack, eInput::PointerDown, {0, 1});
    // Thirty steps at sixty a second make half a second: 0.5 * 1.8 = 0.9, from x = 5 to 5.9. The
    // move record is repeated before every step, as a held joystick would send it.
    for (int i = 0; i < 30; ++i) {
        Send(eJoystick::Move, eInput::PointerUpdate, {1, 0});
        game.Step();
    }
    Send(eJoystick::Move, eInput::PointerUp);

    // Half a second at 1.8 units a second.
    EXPECT_NEAR(HeroEntity().GetNode().Position().x, 5.9f, 0.05f);
    // Right is the way the hero faces. It stays on the aim (0, 1) although he walks along x.
    EXPECT_NEAR(HeroEntity().GetNode().Right().y, 1, 1e-3f);
    EXPECT_THAT(Hero().listFoot, Contains("walk"));
    EXPECT_EQ(Hero().listFoot.back(), "stop");
}

TEST_F(AttackBehaviors, AShotTakesOneArrowAndTheLastOneLeavesNothingToShoot) {
    CEquipment& bow = Equip(kBow);
    GiveToBag(kArrow, 2);

    // Starting from two arrows, the first shot leaves one and the second none.
    for (int nLeft : {1, 0}) {
        Strike({0, 1}, 1);
        game.StepUntil([&] { return Hero().GetStateID() == kStateIdle; });
        EXPECT_EQ(InBag(kArrow), nLeft);
    }
    ASSERT_EQ(Shots().size(), 2u);
    // Each shot wears the bow by one: 80 - 2 = 78.
    EXPECT_EQ(bow.nEndurance(), 78);

    std::string szReason;
    // The bow itself is still sound; the refusal comes from the empty bag, and its reason differs
    // from that of a broken weapon.
    EXPECT_FALSE(Hero().CanActiveState(kStateAttack, {}, szReason));
    EXPECT_EQ(szReason, "没有弹药了，到背包里换件兵器");
}

TEST_F(AttackBehaviors, ArrowsGoneWhileDrawingEndTheAttackWithoutAShotOrWear) {
    CEquipment& bow = Equip(kBow);
    GiveToBag(kArrow, 1);
    Send(eJoystick::Attack, eInput::PointerDown);
    // The arrow goes after the press has been accepted, so the check made at the start cannot
    // catch it and the release has to find the bag empty.
    Systems().containerSystem->RemoveMaterialFromContainer(kPlayer, eContainerTypeEnum::Bag, kArrow, 1, true);
    Send(eJoystick::Attack, eInput::PointerUp);
    game.StepUntil([&] { return Hero().GetStateID() == kStateIdle; });
    // Another second after idle would bring out a shot that came late.
    game.Pass(1);

    EXPECT_TRUE(Shots().empty());
    // Endurance stays at the full 80, as wear goes with a shot fired and not with the drawing.
    EXPECT_EQ(bow.nEndurance(), 80);
}

TEST_F(AttackBehaviors, AMultiShotSendsAFanForOneBolt) {
    Equip(kTripleCrossbow);
    GiveToBag(kBolt, 1);
    // Two seconds bring the crossbow to full draw, on which the width of the fan depends.
    Strike({1, 0}, 2);
    game.StepUntil([&] { return Hero().GetStateID() == kStateIdle; });

    EXPECT_EQ(InBag(kBolt), 0);
    std::vector<float> listAngle;
    for (const CAmmo* pShot : Shots()) listAngle.push_back(engine::WrapDegrees(pShot->GetNode().Angles().z));
    // The roots' order says nothing about places in the fan, so the angles are sorted before they
    // are matched one by one.
    std::ranges::sort(listAngle);
    // A cone of 18 degrees at full draw: the fan leans, -9, -6 and 0 turning clockwise.
    EXPECT_THAT(listAngle, testing::ElementsAre(testing::FloatNear(0, 0.1f), testing::FloatNear(6, 0.1f),
                                                testing::FloatNear(9, 0.1f)));
}

TEST_F(AttackBehaviors, ARapidFireGunShootsWhileTheButtonIsHeldAndStopsWithTheAim) {
    CEquipment& rifle = Equip(kRifle);
    GiveToBag(kBullet, 10);
    const int nEnergy = Energy();
    Send(eJoystick::Attack, eInput::PointerDown, {0, 1});

    Send(eJoystick::Shoot, eInput::PointerDown, {0, 0});
    // The press fires at once, without waiting for an interval: 10 - 1 = 9.
    EXPECT_EQ(InBag(kBullet), 9);
    // The interval is 0.16 seconds: a second of held button fires six more.
    for (int i = 0; i < 60; ++i) {
        game.Step();
        Send(eJoystick::Shoot, eInput::PointerUpdate, {0, 0});
    }
    // 1 / 0.16 is 6.25, so six whole intervals fit into the second: 9 - 6 = 3. With the first shot
    // that makes seven, which is also the wear.
    EXPECT_EQ(InBag(kBullet), 3);
    EXPECT_EQ(rifle.nEndurance(), 400 - 7);
    // Unlike a swing of the club, rapid fire takes no energy.
    EXPECT_EQ(Energy(), nEnergy);

    Send(eJoystick::Attack, eInput::PointerUp, {0, 1});
    // Letting go of the aim ends the attack at once, with no closing strike to wait for.
    EXPECT_EQ(Hero().GetStateID(), kStateIdle);
    // The shoot stick does not enter the attack state, so this press finds the hero idle and costs
    // no bullet.
    Send(eJoystick::Shoot, eInput::PointerDown, {0, 0});
    EXPECT_EQ(InBag(kBullet), 3);
}

TEST_F(AttackBehaviors, ABombLandsWhereTheMarkerWasAimedThoughTheHeroTurnsToThrowIt) {
    Equip(kBomb, 2);
    Send(eJoystick::Attack, eInput::PointerDown);
    Send(eJoystick::Attack, eInput::PointerUpdate, {0, 1}, {0, 1});
    // The marker reaches half the circle: four units, inside the reach of eight.
    const engine::Vec3 v3Marker = Hero().GetPlaceIndicator()->GetPlacePosition();
    EXPECT_NEAR(v3Marker.x, 5, 1e-3f);
    EXPECT_NEAR(v3Marker.y, 9, 1e-3f);
    // The release carries the default direction (1, 0), not the aim; the bomb must still go where
    // the last update put the marker, at (5, 9).
    Send(eJoystick::Attack, eInput::PointerUp);
    EXPECT_TRUE(AttackBehavior<CPlacingBehavior>()->IsBuilding());
    EXPECT_NEAR(HeroEntity().GetNode().Right().y, 1, 1e-3f);
    game.StepUntil([&] { return Hero().GetStateID() == kStateIdle; });
    // The hero is idle again before the position is read; the extra time lets the bomb come to
    // rest.
    game.Pass(0.6f);

    engine::Node* pBomb = nullptr;
    for (engine::Node* pNode : engine::Scenes::Roots()) {
        if (pNode->Get<CPlaceObj>()) pBomb = pNode;
    }
    ASSERT_TRUE(pBomb);
    EXPECT_NEAR(pBomb->Position().x, 5, 1e-3f);
    EXPECT_NEAR(pBomb->Position().y, 9, 1e-3f);

    const CEquipment* pBombs =
        Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer);
    // One of two bombs is gone, and 8000 of the 100000 energy.
    EXPECT_EQ(pBombs->nNumber(), 1);
    EXPECT_EQ(Energy(), 100000 - 8000);
}

TEST_F(AttackBehaviors, MovingWhileABombIsReadiedCancelsItWithoutCost) {
    Equip(kBomb, 1);
    Send(eJoystick::Attack, eInput::PointerDown);
    Send(eJoystick::Attack, eInput::PointerUp);
    ASSERT_TRUE(AttackBehavior<CPlacingBehavior>()->IsBuilding());
    // The release has begun the readying, which a move breaks off before the bomb or the energy is
    // spent.
    Send(eJoystick::Move, eInput::PointerUpdate, {0, 1});

    EXPECT_EQ(Hero().GetStateID(), kStateIdle);
    // A second's wait shows that no throw follows later.
    game.Pass(1);
    EXPECT_EQ(HandItem(), kBomb);
    EXPECT_EQ(Energy(), 100000);
}

TEST_F(AttackBehaviors, TheLastBombThrownLeavesTheHandToTheFists) {
    Equip(kBomb, 1);
    Send(eJoystick::Attack, eInput::PointerDown);
    Send(eJoystick::Attack, eInput::PointerUp);
    // With the last unit the slot passes to the fists, and the event rebinds the attack state.
    game.StepUntil([&] { return HandItem() == kFists; });
    EXPECT_EQ(AttackBehavior()->GetBehaviorEnum(), eCharacterBehaviorEnum::MainCharacter_Attack_Jinzhan);
}

TEST_F(AttackBehaviors, ATrapIsSetDownOnAFreeSpotAndRefusedOnAWall) {
    // The wall covers x from 6.5 to 7.5. A trap goes down 1.5 units from the hero, so toward (1,
    // 0) it would meet the wall's near face at 6.5.
    Spawn("{at: [7, 5], BoxCollider: {size: [1, 1]}}");
    Equip(kJawTrap, 2);

    Send(eJoystick::Attack, eInput::PointerDown);
    Send(eJoystick::Attack, eInput::PointerUpdate, {1, 0}, {1, 0});
    game.Step(3);
    Send(eJoystick::Attack, eInput::PointerUp);
    // On a blocked spot the release goes straight back to idle without building.
    EXPECT_EQ(Hero().GetStateID(), kStateIdle);

    Send(eJoystick::Attack, eInput::PointerDown);
    Send(eJoystick::Attack, eInput::PointerUpdate, {0, 1}, {0, 1});
    game.Step(3);
    Send(eJoystick::Attack, eInput::PointerUp);
    ASSERT_TRUE(AttackBehavior<CPlacingBehavior>()->IsBuilding());
    EXPECT_EQ(Hero().GetOperateBar()->GetNode().Find<engine::Text>("Lb_Tips")->GetText(), "放置中");
    game.StepUntil([&] { return Hero().GetStateID() == kStateIdle; });

    std::vector<engine::Node*> listTrap;
    for (engine::Node* pNode : engine::Scenes::Roots()) {
        if (pNode->Get<CPlaceObj>()) listTrap.push_back(pNode);
    }
    // Exactly one trap after two tries: the refused one left nothing behind. The other lies at y =
    // 5 + 1.5 = 6.5, and 2 - 1 = 1 stays in the hand.
    ASSERT_EQ(listTrap.size(), 1u);
    EXPECT_NEAR(listTrap[0]->Position().y, 6.5f, 1e-3f);
    EXPECT_EQ(Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer)->nNumber(),
              1);
}

TEST_F(AttackBehaviors, AFirstAidKitHeldThroughItsBarIsUsedOnceAndThenRests) {
    Equip(kFirstAid, 2);
    const auto Kits = [] {
        return Systems()
            .equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer)
            ->nNumber();
    };

    // Let go before the bar of two seconds is full: nothing is used.
    Send(eJoystick::Attack, eInput::PointerDown);
    game.Pass(1.5f);
    Send(eJoystick::Attack, eInput::PointerUp);
    EXPECT_EQ(Kits(), 2);

    // More than a second passes before the next try, so that no rest stands in its way.
    game.Pass(1.1f);
    Send(eJoystick::Attack, eInput::PointerDown);
    // The use comes when the two-second bar is full, with the button still held; no release is
    // needed.
    game.Pass(2.1f);
    EXPECT_EQ(Kits(), 1);
    EXPECT_EQ(Hero().GetStateID(), kStateIdle);
    std::string szReason;
    EXPECT_FALSE(Hero().CanActiveState(kStateAttack, {}, szReason));
    // During the rest the refusal gives no reason, so there is no text to tell the player.
    EXPECT_TRUE(szReason.empty());
    // About 0.1 seconds of the rest had passed already; one more second takes it over its end.
    game.Pass(1);
    EXPECT_TRUE(Hero().CanActiveState(kStateAttack, {}, szReason));
}

TEST_F(AttackBehaviors, OneUseTakesOneUnitEvenOfAnItemWhoseUseUsesItUp) {
    // UseDestroy is set, so using the item already consumes it. If the behaviour took a unit as
    // well, the first use would cost two.
    AddTableRows(eGameConfigType::Materiel, "Id,Name_Text,Class,Type,UseDestroy\n#\n#\n9931,止血粉,6,1,1");
    AddTableRows(eGameConfigType::Equipment,
                 "Id,EquipPart,BindBehaviorID,PlaceTime,EquipMaxNum\n#\n#\n9931,5,16,0.5,1");
    AddTableRows(eGameConfigType::Tool, "Id\n#\n#\n9931");
    Equip(9931, 2);
    ASSERT_EQ(HandItem(), 9931);
    // No use starts within a second of the scene's start.
    game.Pass(1);

    Send(eJoystick::Attack, eInput::PointerDown);
    // 0.8 seconds outlast the PlaceTime of 0.5 in the row above.
    game.Pass(0.8f);
    ASSERT_EQ(HandItem(), 9931);
    EXPECT_EQ(Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer)->nNumber(),
              1);

    game.Pass(1.2f);
    Send(eJoystick::Attack, eInput::PointerDown);
    game.Pass(0.8f);
    // Two units give exactly two uses: 2 - 1 = 1 after the first, none after the second.
    EXPECT_NE(HandItem(), 9931);
}

}  // namespace
