#include "player/register.h"

#include "engine/scene/registry.h"
#include "player/avatar/avatar_part.h"
#include "player/avatar/half_body_edit.h"
#include "player/behaviors/attack/attack_behaviors.h"
#include "player/behaviors/basic_behaviors.h"
#include "player/behaviors/mount/mount_behavior.h"
#include "player/behaviors/operate/operate_behaviors.h"
#include "player/footprints/footprints.h"
#include "player/framework/character_animation_part.h"
#include "player/half_body_part_point.h"
#include "player/main/main_character.h"
#include "player/merchant/business_character.h"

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
