#pragma once

#include "combat/behaviours/behavior.h"
#include "combat/behaviours/behavior_timers.h"

/// Plays one animation on its owner, chosen by the behaviour parameter. The animation's trigger moments reach the
/// starter as ticks; it ends at the animation's end, after a time limit, or from outside, and then plays its exit.
class CBehavior_PlayAnimation final : public CBehavior, public CBehaviorTimers {
private:
    /// The time limit, whatever the id.
    void OnBehaviorTimer(int dwEventID) override;
    void OnActive(const engine::Any& obj) override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }
    void OnRelease() override;

    void OnAnimationTriggerCallback();
    void OnEndCallback();
    void Leave();
    /// The first fitting entry, or a random one of those that fit.
    const CBehaviorConfig::sAnimationConfig* Pick(const CBehaviorConfig::AnimationList& list) const;
    /// Attaches the entry's display object, starts its animation and plays the owner's.
    void PlayEntry(const CBehaviorConfig::sAnimationConfig& entry, bool bFromBegin);
};
