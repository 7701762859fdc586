/*
 * Generates the shared move template's code for the networked creatures, with their part types
 * included.
 */
#include "lan/ai/behaviours/move_behavior.h"

#include "combat/behaviours/move_behavior_impl.h"
#include "lan/ai/behavior_part.h"
#include "lan/entities/property_part.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/animation_part.h"

template class TBehavior_Move<LAN::sLanBehaviorFamily>;
