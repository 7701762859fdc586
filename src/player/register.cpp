/*
 * Makes the player's component types known to the engine's registry and its behaviour classes
 * known to the behaviour factory. `RegisterPlayer` is the single entry; it adds the components
 * first and then runs one helper for each group of behaviours. States refer to behaviours only by
 * number, so a class and its number meet nowhere but here.
 */
#include "player/register.h"

#include "engine/scene/registry.h"
#include "player/avatar/avatar_part.h"
#include "player/avatar/half_body_edit.h"
#include "player/behaviors/attack/charged_attacks.h"
#include "player/behaviors/attack/placing_behaviors.h"
#include "player/behaviors/attack/use_item_behavior.h"
#include "player/behaviors/basic_behaviors.h"
#include "player/behaviors/mount/mount_behavior.h"
#include "player/behaviors/operate/operate_behaviors.h"
#include "player/footprints/footprints.h"
#include "player/framework/behavior_factory.h"
#include "player/framework/character_animation_part.h"
#include "player/half_body_part_point.h"
#include "player/main/main_character.h"
#include "player/merchant/business_character.h"

namespace {

// The player's behaviours, each made by the behaviour factory from its number when the character needs it.
void RegisterBasicBehaviors() {
    using B = eCharacterBehaviorEnum;
    // These five numbers are the starting behaviours of Idle, Run, Hit, Dizzy and Dead in the main
    // character's state table, so each must have its class here.
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Idle_Base>(B::MainCharacter_Idle_Base);
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Run_Base>(B::MainCharacter_Run_Base);
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Hit_Base>(B::MainCharacter_Hit_Base);
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Dizzy_Base>(B::MainCharacter_Dizzy_Base);
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Dead_Base>(B::MainCharacter_Dead_Base);
}

// `MainCharacter_Operate_Base` is what the Operate state starts with; the other four numbers are
// not starting behaviours in the state table.
void RegisterOperateBehaviors() {
    using enum eCharacterBehaviorEnum;
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Operate_Base>(MainCharacter_Operate_Base);
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Operate_Famu>(MainCharacter_Operate_Famu);
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Operate_Caikuang>(MainCharacter_Operate_Caikuang);
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Operate_DiaoYu>(MainCharacter_Operate_DiaoYu);
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Operate_Tool>(MainCharacter_Operate_Tool);
}

// The Mount state starts with this number, and it is the only mount behaviour registered here.
void RegisterMountBehavior() {
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Mount_Base>(
        eCharacterBehaviorEnum::MainCharacter_Mount_Base);
}

// `CBusinessCharacter::OnMonoLaunchCreate` gives these two numbers to its idle and greeting
// states, so they must be registered before a merchant is created.
void RegisterMerchantBehaviors() {
    using enum eCharacterBehaviorEnum;
    CCharacterBehaviorFactory::Register<CBusinessCharacterBehavior_Idle>(BusinessCharacter_Idle);
    CCharacterBehaviorFactory::Register<CBusinessCharacterBehavior_Greet>(BusinessCharacter_Greet);
}

void RegisterAttackBehaviors() {
    using eBehavior = eCharacterBehaviorEnum;
    using Factory = CCharacterBehaviorFactory;
    // The Attack state starts with this one, before a weapon's own behaviour is set.
    Factory::Register<CMainCharacterBehavior_Attack_Jinzhan>(eBehavior::MainCharacter_Attack_Jinzhan);
    Factory::Register<CMainCharacterBehavior_Attack_Yuancheng>(eBehavior::MainCharacter_Attack_Yuancheng);
    // The class and the number differ in spelling here and in the next two lines
    // (`YuanchengMulti5` goes with `Yuancheng5`), so match them by this list and not by searching
    // for one name.
    Factory::Register<CMainCharacterBehavior_Attack_YuanchengLianFa>(eBehavior::MainCharacter_Attack_YuanchengLianfa);
    Factory::Register<CMainCharacterBehavior_Attack_YuanchengMulti5>(eBehavior::MainCharacter_Attack_Yuancheng5);
    Factory::Register<CMainCharacterBehavior_Attack_YuanchengMulti3>(eBehavior::MainCharacter_Attack_Yuancheng3);
    Factory::Register<CMainCharacterBehavior_Attack_Throw>(eBehavior::MainCharacter_Attack_Throw);
    Factory::Register<CMainCharacterBehavior_Attack_Place>(eBehavior::MainCharacter_Attack_Place);
    Factory::Register<CMainCharacterBehavior_Attack_UseMaterial>(eBehavior::MainCharacter_Attack_UseMaterial);
}

}  // namespace

// Call this before any scene with these characters is built: the components and the behaviours
// they ask for by number both have to be known by then.
void RegisterPlayer(engine::Registry& registry) {
    registry.Add<CHalfBodyPartPoint, CAvatarPart, CHalfBodyEdit>();
    registry.Add<CCharacterAnimationPart, CFootPrintCreater, CCharacterFootAnimation, CMainCharacter>();
    registry.Add<CBusinessCharacter>();
    RegisterBasicBehaviors();
    RegisterOperateBehaviors();
    RegisterMountBehavior();
    RegisterMerchantBehaviors();
    RegisterAttackBehaviors();
}
