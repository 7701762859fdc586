#pragma once

#include <memory>
#include <vector>

#include "ai/ai_interfaces.h"
#include "ai/state_base.h"
#include "engine/base/object.h"
#include "engine/scene/routine.h"

/// The base of every state: its owner, its id and exit, and the transitions that can take the owner out of it. Timers
/// and behaviour callbacks are tied to it, so that none reaches a state that is gone.
class CAIState : public TAIState<sSoloAISide>, public engine::Object {
public:
    void FrameUpdate() override { StepFrame(); }
    void LateFrameUpdate() override { StepLateFrame(); }
    void PhysicsUpdate() override { StepPhysics(); }
    void OnContactEnter(engine::Node&) override {}
    void OnContactStay(engine::Node&) override {}
    void OnContactExit(engine::Node&) override {}
    void OnObserverEnter(CObserver&) override {}
    void OnObserverExit(CObserver&) override {}
    void OnInitializeWithoutObserver() override {}
    void OnReceiveNoise(engine::Node*) override {}

    /// Runs over several frames on the creature's entity, only while the entity's object is active.
    engine::RoutineRef StartRoutine(engine::Routine routine);
    void StopRoutine(const engine::RoutineRef& routine);
    /// Every routine of the entity, whoever started it.
    void StopAllRoutines();
};

/// A state that is itself an owner of sub-states: one transition of the outer level leaves the whole group.
class CAIHState : public TAIHState<sSoloAISide, CAIState> {
public:
    CEntity* entity() const override { return CAIState::entity(); }

    void OnObserverEnter(CObserver& observer) override;
    void OnObserverExit(CObserver& observer) override;
    void OnInitializeWithoutObserver() override;
};

extern template class TAIState<sSoloAISide>;
extern template class TAIHState<sSoloAISide, CAIState>;

/// Creates a state, runs its `Create` and hands it to its owner; null when `OnCreate` refused it.
template <class T, class... Args>
T* AddNewState(IAIFSM& owner, int nStateID, int nExitStateID, Args&&... args) {
    return AddNewStateOf<T>(owner, nStateID, nExitStateID, std::forward<Args>(args)...);
}
