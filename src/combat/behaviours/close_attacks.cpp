/*
 * Instantiates the eight strike templates on CBehavior_Attack, so that the code behind the extern
 * declarations in the header is generated here once rather than in each file that uses a strike.
 */
#include "combat/behaviours/close_attacks.h"

#include "combat/behaviours/close_attacks_impl.h"
#include "world/display/auto_look_at.h"

template class TBehavior_Attack_InPlace<CBehavior_Attack>;
template class TBehavior_Attack_NearSector<CBehavior_Attack>;
template class TBehavior_Attack_NearBox<CBehavior_Attack>;
template class TBehavior_Attack_Circle<CBehavior_Attack>;
template class TBehavior_Attack_Flash<CBehavior_Attack>;
template class TBehavior_Attack_FlashAttackNearSector<CBehavior_Attack>;
template class TBehavior_Attack_Jump<CBehavior_Attack>;
template class TBehavior_Attack_FlyFront<CBehavior_Attack>;
