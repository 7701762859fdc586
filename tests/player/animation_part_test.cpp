/*
 * Plays animations on a body whose controller changes with the skeleton, and checks the state,
 * speed, callbacks and weapon that result. The fixture builds the controllers from YAML and spawns
 * the body; the tests then call PlayAnimation and let game time run so that the clip's events can
 * fire.
 */
#include <gmock/gmock.h>

#include "combat/combat_test.h"
#include "core/events.h"
#include "engine/animation/animator.h"
#include "engine/animation/controller.h"
#include "engine/scene/node.h"
#include "player/framework/character_animation_part.h"

namespace {

using E = eCharacterAnimationEnum;

/// A body with two skeletons: the bare one plays the first controller, the club one the second with the weapon in the
/// hand while it strikes.
class BodyAnimation : public CombatTest {
protected:
    // The controllers are provided before the spawn because the body names them. Only the armed
    // one has gongji_do: it lasts one second, with the trigger halfway and the end event at its
    // close.
    BodyAnimation() {
        LoadArena("Marker: {}");
        ProvideYaml("bare.controller", "states: {zhanli: {loop: true}, paobu: {loop: true}}");
        ProvideYaml("armed.controller", R"(
states:
  zhanli: {loop: true}
  gongji_do: {length: 1, events: {0.5: Event_Trigger, 1: Event_End}})");
        ProvideYaml("stick.prefab", "CWeaponAnimation: {}");
        engine::Node& node = Spawn(R"(
CEntity: {nCustomID: 1}
CEquipmentPart: {}
children:
  Body:
    Animator: {controller: bare.controller}
    CAnimationEventTrigger: {}
    CAnimationSetting:
      m_listSetting:
        - {id: 0, animatorController: armed.controller, listClipConfig: [{eEnum: 4, weaponBone: Hand}]}
    CCharacterAnimationPart: {}
    children:
      Hand: {at: [0.3, 0]})");
        body = node.Find("Body")->Get<CCharacterAnimationPart>();
        game.Step();
    }
    engine::Animator& Animator() const { return *body->pAnimator(); }

    CCharacterAnimationPart* body = nullptr;
};

TEST_F(BodyAnimation, PlaysStatesByNameAndGoesOnWithOneThatIsPlaying) {
    body->PlayAnimation(E::paobu, 1);
    game.Step(20);
    const float fProgress = Animator().Progress();

    // No frame passes between reading the progress and this call, so the two values must match
    // exactly. A restart would put the progress back to the beginning; only the speed may change,
    // from 1 to 2.
    body->PlayAnimation(E::paobu, 2);

    EXPECT_EQ(Animator().StateName(), "paobu");
    EXPECT_EQ(Animator().Progress(), fProgress);
    EXPECT_EQ(Animator().speed, 2);
    // The speed does not grow in proportion to the value: 5 gives only 1.1, while 0 means a
    // standstill.
    EXPECT_FLOAT_EQ(CCharacterAnimationPart::GetAnimationSpeed(5), 1.1f);
    EXPECT_EQ(CCharacterAnimationPart::GetAnimationSpeed(0), 0);
}

TEST_F(BodyAnimation, TakesTheControllerOfTheSkeletonAndRelaysTheClipsEvents) {
    int nTriggers = 0, nEnds = 0;

    body->PlayAnimation(E::gongji_do, 1, {body, [&] { ++nTriggers; }}, {body, [&] { ++nEnds; }});
    // At speed 1 this passes both events, at 0.5 and 1 second, so each callback must have run
    // exactly once.
    game.Pass(1.2f);

    EXPECT_EQ(Animator().Controller()->key, "armed.controller");
    EXPECT_EQ(nTriggers, 1);
    EXPECT_EQ(nEnds, 1);
}

TEST_F(BodyAnimation, PlayingWithoutCallbacksClearsTheOldOnes) {
    int nEnds = 0;
    body->PlayAnimation(E::gongji_do, 1, {}, {body, [&] { ++nEnds; }}, true);

    // The same strike is asked for again, this time without callbacks. The earlier end callback
    // must be dropped even so, and 1.2 seconds are enough for the end event to expose one that was
    // kept.
    body->PlayAnimation(E::gongji_do, 1);
    game.Pass(1.2f);

    EXPECT_EQ(nEnds, 0);
}

TEST_F(BodyAnimation, HoldsNoWeaponWithoutAShortcutTemplateOrABone) {
    body->PlayAnimation(E::gongji_do, 1);
    EXPECT_FALSE(body->GetWeapon());
    body->PlayAnimation(E::zhanli, 1);
    EXPECT_FALSE(body->GetWeapon());
}

TEST_F(BodyAnimation, IgnoresAnotherCharactersChangeOfWeapon) {
    body->PlayAnimation(E::paobu, 1);
    // The event is heard by every body, so the part has to check whose weapon changed. Without
    // that check, a stranger's swap could disturb the run that is playing here.
    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{7});
    EXPECT_EQ(body->GetCurAnimation(), E::paobu);
    EXPECT_EQ(body->GetSkeletonID(), 0);
}

}  // namespace
