#pragma once

#include "combat/behaviours/play_animation_behavior.h"
#include "lan/ai/behaviours/move_behavior.h"

namespace LAN {

/// Plays a creature's animation on the host; the other machine sees it through the animator.
using CLanBehavior_PlayAnimation = TBehavior_PlayAnimation<sLanBehaviorFamily>;

}  // namespace LAN
