#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ai/state_map.h"
#include "engine/base/object.h"
#include "lan/ai/machine/ai_interfaces.h"

namespace LAN {

/// The base of every state of a networked creature: its owner, its id and exit, and the transitions that can take the
/// owner out of it, tested in the order added. Timers and behaviour callbacks are tied to it, so that none reaches a
/// state that is gone.
class CLanAIState : public ILanAIState, public engine::Object {
public:
    /// Stores owner, id and exit and runs `OnCreate`. Registering the state in its owner is `AddNewLanState`'s work,
    /// since the owner keeps it.
    bool Create(ILanAIFSM* pOwner, int nStateID, int nExitStateID);
    void Release() override;
    /// Activates the transitions and tests them once; `OnActive` runs only when none fired.
    void Active() override;
    void BreakOff() override;
    void ShutDown() override;
    void AddTransition(std::unique_ptr<ILanAITransition> pTransition) override;
    bool TickTransition() override;
    engine::RoutineRef StartCoroutine(engine::Routine routine) override;
    void StopAllCoroutines() override;
    /// Leaves for the exit state, when there is one and this state is current.
    void GoToExitState() override;
    CLanAIData* GetData() const override;
    using ILanAIState::GetData;
    int GetStateID() const override { return m_nStateID; }
    int GetExitStateID() const { return m_nExitStateID; }
    ILanAIFSM* owner() const { return m_pOwner; }
    /// A transition that fires does not end the tick: the rest still get theirs, and the state its hook.
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider&) override {}
    void OnTriggerStay2D(engine::Collider&) override {}
    void OnTriggerExit2D(engine::Collider&) override {}
    engine::Node* transform() const override;
    CLanEntity* entity() const;

    /// Toward the fight target, or the watched entity; nothing when there is none.
    void Rotate2Target(bool bImmediately);
    void Rotate2Watching(bool bImmediately);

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
    ILanAIFSM* m_pOwner = nullptr;
    int m_nStateID = 0;
    int m_nExitStateID = -1;
    std::vector<std::unique_ptr<ILanAITransition>> m_listTransition;
};

/// A state that is itself an owner of sub-states: one transition of the outer level leaves the whole group. Each
/// entry starts again from the initial sub-state.
class CLanAIHState : public CLanAIState, public ILanAIFSM {
public:
    void Active() override { CLanAIState::Active(); }
    void ShutDown() override { CLanAIState::ShutDown(); }
    /// Its any-state transitions are simply its own transitions.
    void AddAnyStateTransition(std::unique_ptr<ILanAITransition> pTransition) override;
    void AddState(int nStateID, std::unique_ptr<ILanAIState> pState) override;
    void RemoveState(int nStateID) override;
    ILanAIState* GetState(int nStateID) const override;
    ILanAIState* GetCurState() const override;
    void SetCurState(int nStateID) override;
    bool RemoveCurState(ILanAIState* pCurState) override;
    void SetInitializeState(ILanAIState* pInitState) override;
    CLanAIData* GetData() const override { return CLanAIState::GetData(); }
    using CLanAIState::GetData;
    CLanEntity* entity() const override { return CLanAIState::entity(); }

protected:
    void OnRelease() override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;

private:
    TAIStateMap<ILanAIState> m_states;
};

/// Creates a state, runs its `Create` and hands it to its owner; null when `OnCreate` refused it, and the owner's
/// registry is then unchanged.
template <class T, class... Args>
T* AddNewLanState(ILanAIFSM& owner, int nStateID, int nExitStateID, Args&&... args) {
    auto pState = std::make_unique<T>(std::forward<Args>(args)...);
    if (!pState->Create(&owner, nStateID, nExitStateID)) return nullptr;
    T* pKept = pState.get();
    owner.AddState(nStateID, std::move(pState));
    return pKept;
}

}  // namespace LAN
