#pragma once

#include "combat/behaviours/behavior.h"
#include "combat/behaviours/behavior_timers.h"
#include "combat/behaviours/move_behavior.h"

/// Plays one animation on its owner, chosen by the behaviour parameter. The animation's trigger moments reach the
/// starter as ticks; it ends at the animation's end, after a time limit, or from outside, and then plays its exit.
/// Where the family says so, its event callbacks go when it ends; elsewhere they outlast it until its release.
template <class TFamily>
class TBehavior_PlayAnimation final : public TFamily::Behavior, public CBehaviorTimers {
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
    void UninstallCallbacks();
    typename TFamily::AnimationPart* AnimationPart() const;
    /// The first fitting entry, or a random one of those that fit.
    const CBehaviorConfig::sAnimationConfig* Pick(const CBehaviorConfig::AnimationList& list) const;
    /// Attaches the entry's display object, starts its animation and plays the owner's.
    void PlayEntry(const CBehaviorConfig::sAnimationConfig& entry, bool bFromBegin);
};

using CBehavior_PlayAnimation = TBehavior_PlayAnimation<sSoloBehaviorFamily>;
