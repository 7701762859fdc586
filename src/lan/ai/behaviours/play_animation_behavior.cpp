/*
 * Generates the shared animation-playing template's code for the networked creatures' family.
 */
#include "lan/ai/behaviours/play_animation_behavior.h"

#include "combat/behaviours/play_animation_behavior_impl.h"
#include "lan/ai/behavior_part.h"
#include "lan/player/animation_part.h"

template class TBehavior_PlayAnimation<LAN::sLanBehaviorFamily>;
