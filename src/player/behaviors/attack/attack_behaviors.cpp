/*
 * Pairs attack behaviour enum values with the classes that the behaviour factory is to make for
 * them. The pairs stand in one function, which pulls in the behaviour headers so that its callers
 * need not.
 */
#include "player/behaviors/attack/attack_behaviors.h"

#include "player/behaviors/attack/charged_attacks.h"
#include "player/behaviors/attack/placing_behaviors.h"
#include "player/behaviors/attack/use_item_behavior.h"
#include "player/framework/behavior_factory.h"

void RegisterAttackBehaviors() {
    using eBehavior = eCharacterBehaviorEnum;
    using Factory = CCharacterBehaviorFactory;
    Factory::Register<CMainCharacterBehavior_Attack_Jinzhan>(eBehavior::MainCharacter_Attack_Jinzhan);
    Factory::Register<CMainCharacterBehavior_Attack_Yuancheng>(eBehavior::MainCharacter_Attack_Yuancheng);
    Factory::Register<CMainCharacterBehavior_Attack_YuanchengLianFa>(eBehavior::MainCharacter_Attack_YuanchengLianfa);
    // Class and enum names differ here and in some other pairs: YuanchengMulti5 goes with
    // Yuancheng5, and YuanchengMulti3 with Yuancheng3. Go by the pair, not by the spelling.
    Factory::Register<CMainCharacterBehavior_Attack_YuanchengMulti5>(eBehavior::MainCharacter_Attack_Yuancheng5);
    Factory::Register<CMainCharacterBehavior_Attack_YuanchengMulti3>(eBehavior::MainCharacter_Attack_Yuancheng3);
    Factory::Register<CMainCharacterBehavior_Attack_Throw>(eBehavior::MainCharacter_Attack_Throw);
    Factory::Register<CMainCharacterBehavior_Attack_Place>(eBehavior::MainCharacter_Attack_Place);
    Factory::Register<CMainCharacterBehavior_Attack_UseMaterial>(eBehavior::MainCharacter_Attack_UseMaterial);
}
