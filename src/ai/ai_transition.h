#pragma once

#include "ai/ai_interfaces.h"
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

/// Stands in a state's list for a transition that several states hold together. The machine keeps the one object, so
/// that a count it keeps runs on across those states; the stand-in only passes the state's calls on.
class CAISharedTransition final : public IAITransition {
public:
    explicit CAISharedTransition(IAITransition& shared) : m_shared(shared) {}

    /// The shared object was made toward its target already.
    bool Create(IAIFSM*, int) override { return true; }
    /// The machine releases the shared object itself.
    void Release() override {}
    void Active() override { m_shared.Active(); }
    void BreakOff() override { m_shared.BreakOff(); }
    void ShutDown() override { m_shared.ShutDown(); }
    bool Tick() override { return m_shared.Tick(); }
    void Trigger() override { m_shared.Trigger(); }
    void FrameUpdate() override { m_shared.FrameUpdate(); }
    void LateFrameUpdate() override { m_shared.LateFrameUpdate(); }
    void PhysicsUpdate() override { m_shared.PhysicsUpdate(); }
    engine::Node* transform() const override { return m_shared.transform(); }

private:
    IAITransition& m_shared;
};

/// Creates a transition toward a state of an owner; attach it with `AddTransition` or `AddAnyStateTransition`.
template <class T, class... Args>
std::unique_ptr<T> NewTransition(IAIFSM& targetFSM, int nTargetStateID, Args&&... args) {
    auto pTransition = std::make_unique<T>(std::forward<Args>(args)...);
    if (!pTransition->Create(&targetFSM, nTargetStateID)) return nullptr;
    return pTransition;
}

extern template class TAITransition<sSoloAISide>;
extern template class TAITransition_TimeCount<CAITransition>;
