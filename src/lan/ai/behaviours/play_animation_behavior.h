#pragma once

#include "combat/behaviours/behavior_timers.h"
#include "lan/ai/behaviours/behavior.h"

namespace LAN {

class CLanAnimationPart;

/// Plays one animation on the creature, chosen by the behaviour parameter. The animation's trigger events reach the
/// starter as ticks; it ends at its timer, at the animation's end when asked to, or from outside, and then plays its
/// exit animation.
class CLanBehavior_PlayAnimation final : public CLanBehavior, public CBehaviorTimers {
private:
    void OnBehaviorTimer(int dwEventID) override;
    void OnActive(const engine::Any& obj) override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }
    void OnRelease() override;

    void OnTriggerCallback();
    void OnEndCallback();
    /// Stops the timer and the event callbacks, so that a later clip of the creature calls nothing of this run.
    void Leave();
    void UninstallCallbacks();
    CLanAnimationPart* AnimationPart() const;
    const CBehaviorConfig::sAnimationConfig* Pick(const CBehaviorConfig::AnimationList& list) const;
    void PlayEntry(const CBehaviorConfig::sAnimationConfig& entry, bool bFromBegin);
};

}  // namespace LAN
