#pragma once

#include "ai/ai_interfaces.h"
#include "ai/state_owner.h"
#include "ai/transition_base.h"
#include "engine/base/object.h"

/// The base of every transition: where it switches to, fixed when it is made.
class CAITransition : public TAITransition<sSoloAISide>, public engine::Object {
public:
    void FrameUpdate() override { OnUpdate(); }
    void LateFrameUpdate() override { OnLateUpdate(); }
    void PhysicsUpdate() override { OnFixedUpdate(); }
};

/// Fires once the time spent in its state reaches a target; without a reset at activation, earlier stays count.
class CAITransition_TimeCount final : public TAITransition_TimeCount<CAITransition> {
public:
    using TAITransition_TimeCount::TAITransition_TimeCount;
};

/// Stands in a state's list for a transition that several states hold together (see `TAISharedTransition`).
class CAISharedTransition final : public TAISharedTransition<IAITransition, IAIFSM> {
public:
    using TAISharedTransition::TAISharedTransition;
    void FrameUpdate() override { shared().FrameUpdate(); }
    void LateFrameUpdate() override { shared().LateFrameUpdate(); }
    void PhysicsUpdate() override { shared().PhysicsUpdate(); }
};

/// Creates a transition toward a state of an owner; attach it with `AddTransition` or `AddAnyStateTransition`.
template <class T, class... Args>
std::unique_ptr<T> NewTransition(IAIFSM& targetFSM, int nTargetStateID, Args&&... args) {
    return NewTransitionOf<T>(targetFSM, nTargetStateID, std::forward<Args>(args)...);
}

extern template class TAITransition<sSoloAISide>;
extern template class TAITransition_TimeCount<CAITransition>;
