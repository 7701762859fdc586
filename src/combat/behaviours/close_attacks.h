/*
 * Names the close strikes on this game's attack class and declares their templates as instantiated
 * elsewhere. An includer gets the types and calls their members, while the bodies stay out of its
 * own translation unit.
 */
#pragma once

#include "combat/behaviours/attack_behavior.h"
#include "combat/behaviours/close_attack_kinds.h"

// The strikes of this game's creatures.
using CBehavior_Attack_NearSector = TBehavior_Attack_NearSector<CBehavior_Attack>;
using CBehavior_Attack_NearBox = TBehavior_Attack_NearBox<CBehavior_Attack>;
using CBehavior_Attack_Circle = TBehavior_Attack_Circle<CBehavior_Attack>;
using CBehavior_Attack_Flash = TBehavior_Attack_Flash<CBehavior_Attack>;
using CBehavior_Attack_FlashAttackNearSector = TBehavior_Attack_FlashAttackNearSector<CBehavior_Attack>;
using CBehavior_Attack_Jump = TBehavior_Attack_Jump<CBehavior_Attack>;
using CBehavior_Attack_FlyFront = TBehavior_Attack_FlyFront<CBehavior_Attack>;

// Each line here needs its matching explicit instantiation in the source file, or uses of that
// strike can fail to link. The in-place base is listed too, since the strikes that only supply a
// Rule rely on its steps.
extern template class TBehavior_Attack_InPlace<CBehavior_Attack>;
extern template class TBehavior_Attack_NearSector<CBehavior_Attack>;
extern template class TBehavior_Attack_NearBox<CBehavior_Attack>;
extern template class TBehavior_Attack_Circle<CBehavior_Attack>;
extern template class TBehavior_Attack_Flash<CBehavior_Attack>;
extern template class TBehavior_Attack_FlashAttackNearSector<CBehavior_Attack>;
extern template class TBehavior_Attack_Jump<CBehavior_Attack>;
extern template class TBehavior_Attack_FlyFront<CBehavior_Attack>;
