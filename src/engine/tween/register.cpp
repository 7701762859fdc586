/*
 * Registers TweenPlayer and runs tween::AdvanceAll once in each Tweens phase.
 */
#include "engine/tween/register.h"

#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_player.h"

namespace engine {

void RegisterTweens(Registry& registry) {
    registry.Add<TweenPlayer>();
    registry.AddStep(Phase::Tweens, &tween::AdvanceAll);
}

}  // namespace engine
