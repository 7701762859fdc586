#pragma once

#include <memory>
#include <vector>

#include "ai/ai_interfaces.h"
#include "ai/state_map.h"
#include "engine/base/object.h"
#include "engine/scene/routine.h"

/// The base of every state: its owner, its id and exit, and the transitions that can take the owner out of it. Timers
/// and behaviour callbacks are tied to it, so that none reaches a state that is gone.
class CAIState : public IAIState, public engine::Object {
public:
    /// Stores owner, id and exit and runs `OnCreate`. Registering the state in its owner is `AddNewState`'s work,
    /// since the owner keeps it.
    bool Create(IAIFSM* pOwner, int nStateID, int nExitStateID);
    void Release() override;
    void Active() override;
    void BreakOff() override;
    void ShutDown() override;
    void AddTransition(std::unique_ptr<IAITransition> pTransition) override;
    bool TickTransition() override;
    void GoToExitState() override;
    CAIData* GetData() const override;
    using IAIState::GetData;
    int GetStateID() const override { return m_nStateID; }
    int GetExitStateID() const { return m_nExitStateID; }
    IAIFSM* owner() const { return m_pOwner; }
    void FrameUpdate() override;
    void LateFrameUpdate() override;
    void PhysicsUpdate() override;
    engine::Node* transform() const override;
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
    /// Toward the fight target, or the watched entity; nothing when there is none.
    void Rotate2Target(bool bImmediately);
    void Rotate2Watching(bool bImmediately);
    void Rotate2Transform(const engine::Node* pTarget, bool bImmediately);

protected:
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    virtual void OnActive() = 0;
    virtual void OnBreakOff() = 0;
    virtual void OnShutDown() = 0;
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}

private:
    IAIFSM* m_pOwner = nullptr;
    int m_nStateID = 0;
    int m_nExitStateID = -1;
    std::vector<std::unique_ptr<IAITransition>> m_listTransition;
};

/// A state that is itself an owner of sub-states: one transition of the outer level leaves the whole group.
class CAIHState : public CAIState, public IAIFSM {
public:
    void Active() override { CAIState::Active(); }
    void ShutDown() override { CAIState::ShutDown(); }
    /// Its any-state transitions are simply its own transitions.
    void AddAnyStateTransition(std::unique_ptr<IAITransition> pTransition) override;
    void AddState(int nStateID, std::unique_ptr<IAIState> pState) override;
    void RemoveState(int nStateID) override;
    IAIState* GetState(int nStateID) const override;
    IAIState* GetCurState() const override;
    void SetCurState(int nStateID) override;
    bool RemoveCurState(IAIState* pCurState) override;
    void SetInitializeState(IAIState* pInitState) override;
    CAIData* GetData() const override { return CAIState::GetData(); }
    using CAIState::GetData;
    CEntity* entity() const override;

    void OnObserverEnter(CObserver& observer) override;
    void OnObserverExit(CObserver& observer) override;
    void OnInitializeWithoutObserver() override;

protected:
    void OnRelease() override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;

private:
    CAIStateMap m_states;
};

/// Creates a state, runs its `Create` and hands it to its owner; null when `OnCreate` refused it.
template <class T, class... Args>
T* AddNewState(IAIFSM& owner, int nStateID, int nExitStateID, Args&&... args) {
    auto pState = std::make_unique<T>(std::forward<Args>(args)...);
    if (!pState->Create(&owner, nStateID, nExitStateID)) return nullptr;
    T* pKept = pState.get();
    owner.AddState(nStateID, std::move(pState));
    return pKept;
}
