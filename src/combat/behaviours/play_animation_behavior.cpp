/*
 * Instantiates the play-animation behaviour for sSoloBehaviorFamily, the single-player entities.
 */
#include "combat/behaviours/play_animation_behavior_impl.h"

#include "combat/behaviours/behavior_part.h"
#include "combat/parts/animation_part.h"

template class TBehavior_PlayAnimation<sSoloBehaviorFamily>;
