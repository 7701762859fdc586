/*
 * Instantiates the move behaviour for sSoloBehaviorFamily, with the part types that its steps
 * call.
 */
#include "combat/behaviours/move_behavior_impl.h"

#include "combat/behaviours/behavior_part.h"
#include "combat/parts/animation_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/properties/property_part.h"

template class TBehavior_Move<sSoloBehaviorFamily>;
