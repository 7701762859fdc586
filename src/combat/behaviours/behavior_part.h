#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/behaviours/behavior_roster.h"
#include "combat/entity.h"

/// Owns an entity's behaviours, one for each configuration record, and runs them through its queue.
class CBehaviorPart final : public CLaunched<eMonoLaunchPriority::Behavior, CEntityPartBase>,
                            public TBehaviorRoster<CBehavior, eBrokenOffHead::Resume> {
public:
    static void Describe(engine::Schema<CBehaviorPart>& schema);

    /// Its steps run while it is the head; the steps that it does not have rest until another starts.
    void OnHeadStarted(const CBehavior& head);

private:
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;
    void OnUnsubscribed() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    void ReleaseBehaviors();
};
