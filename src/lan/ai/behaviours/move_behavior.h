#pragma once

#include "combat/behaviours/move_behavior.h"
#include "lan/ai/behaviours/behavior.h"

namespace LAN {

class CLanAnimationPart;
class CLanRotationPart;

/// The networked creatures' side of the behaviours that both kinds of entity share.
struct sLanBehaviorFamily {
    using Behavior = CLanBehavior;
    using Entity = CLanEntity;
    using BehaviorPart = CLanBehaviorPart;
    using RotationPart = CLanRotationPart;
    using AnimationPart = CLanAnimationPart;
    /// A finished animation must not tick again at a later clip of the creature.
    static constexpr bool bEventCallbacksEndWithTheRun = true;
    /// World units per second, from the calculated property.
    static float SpeedOfProperty(const Entity& owner, int nKey);
};

/// Walks or runs the creature on the host; the other machine sees it through the transform and animator.
using CLanBehavior_Move = TBehavior_Move<sLanBehaviorFamily>;

}  // namespace LAN
