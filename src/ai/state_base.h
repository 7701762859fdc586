#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ai/state_map.h"

/// The state whose late-frame or physics step has just turned out to do nothing, neither its own part nor that of any
/// of its transitions, so that its machine may let that step rest until its states change.
inline thread_local const void* g_pIdleStateStep = nullptr;

/// What the state bases of both games share, over the game's side of the mind. `TSide` names the contracts of the
/// owner, the state and the transition (`IFSM`, `IState`, `ITransition`), the creature's record (`Data`), the
/// per-frame steps of each contract (`kTransitionFrame`..., `kStateFrame`...) and the name under which a
/// hierarchical state logs. Each game instantiates the bodies (state_base_impl.h) in its own source file.
template <class TSide>
class TAIState : public TSide::IState {
public:
    using IFSM = typename TSide::IFSM;
    using IState = typename TSide::IState;
    using ITransition = typename TSide::ITransition;
    using Data = typename TSide::Data;
    using Entity = typename TSide::Entity;

    /// Stores owner, id and exit and runs `OnCreate`. Registering the state in its owner is the work of whoever made
    /// it, since the owner keeps it.
    bool Create(IFSM* pOwner, int nStateID, int nExitStateID);
    void Release() override;
    /// Activates the transitions and tests them once; `OnActive` runs only when none fired and the state is still
    /// current.
    void Active() override;
    void BreakOff() override;
    void ShutDown() override;
    /// Null is not kept.
    void AddTransition(std::unique_ptr<ITransition> pTransition) override;
    bool TickTransition() override;
    /// Leaves for the exit state, when there is one and this state is current.
    void GoToExitState() override;
    Data* GetData() const override;
    using IState::GetData;
    int GetStateID() const override { return m_nStateID; }
    int GetExitStateID() const { return m_nExitStateID; }
    IFSM* owner() const { return m_pOwner; }
    /// The owner's creature; null without an owner or once the creature is gone.
    Entity* entity() const { return m_pOwner ? m_pOwner->entity() : nullptr; }
    /// The creature's node; null without an owner or a creature.
    engine::Node* transform() const override;

    /// Turns the creature toward the node, at once or gradually; nothing without a node or a rotation part.
    void Rotate2Transform(const engine::Node* pTarget, bool bImmediately);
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
    virtual void OnLateUpdate() { NoteOwnStepIdle(); }
    virtual void OnFixedUpdate() { NoteOwnStepIdle(); }

    // A transition that fires does not end the tick: the others still get their step, and the state its own.
    void StepFrame();
    void StepLateFrame();
    void StepPhysics();
    /// The state's own part of the step running now has nothing to do.
    void NoteOwnStepIdle() { m_bOwnStepIdle = true; }

private:
    /// Runs the step of each transition that has one of its own.
    void StepTransitions(void (ITransition::*step)(), std::uint8_t nStep);
    /// Runs the transitions' step and then the state's own, and notes the state in `g_pIdleStateStep` when neither
    /// did anything.
    void StepNoting(void (ITransition::*step)(), std::uint8_t nStep, void (TAIState::*own)());

    IFSM* m_pOwner = nullptr;
    int m_nStateID = 0;
    int m_nExitStateID = -1;
    std::vector<std::unique_ptr<ITransition>> m_listTransition;
    /// Beside each transition, a bit for each step that it turned out not to have, so that it is passed over without
    /// a look into it.
    std::vector<std::uint8_t> m_listIdleSteps;
    /// The bits of the steps that every transition turned out not to have, so that a state whose transitions only
    /// test their conditions passes a step over without a look into its lists: a crowd's states lie all over memory.
    std::uint8_t m_nStepsIdleInAll = 0;
    bool m_bOwnStepIdle = false;
};

/// What the hierarchical states of both games share: a state of `TBase` that is itself an owner of sub-states, so
/// that one transition of the outer level leaves the whole group. Each entry starts again from the initial sub-state.
template <class TSide, class TBase>
class TAIHState : public TBase, public TSide::IFSM {
public:
    using IState = typename TSide::IState;
    using ITransition = typename TSide::ITransition;
    using Data = typename TSide::Data;

    void Active() override { TBase::Active(); }
    void ShutDown() override { TBase::ShutDown(); }
    /// Its any-state transitions are simply its own transitions.
    void AddAnyStateTransition(std::unique_ptr<ITransition> pTransition) override;
    void AddState(int nStateID, std::unique_ptr<IState> pState) override;
    void RemoveState(int nStateID) override;
    IState* GetState(int nStateID) const override;
    IState* GetCurState() const override;
    void SetCurState(int nStateID) override;
    bool RemoveCurState(IState* pCurState) override;
    void SetInitializeState(IState* pInitState) override;
    Data* GetData() const override { return TBase::GetData(); }
    using TBase::GetData;
    /// Passes the news up to its own owner.
    void WakeSteps() override;

protected:
    void OnRelease() override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;

    IState* CurrentSubState() const { return m_states.Cur(); }

private:
    void StepSubState(void (IState::*step)());

    TAIStateMap<IState> m_states;
};

/// Creates a state of either game, runs its `Create` and hands it to its owner, which keeps it; null when `OnCreate`
/// refused it, and the owner's states are then unchanged.
template <class T, class TOwner, class... Args>
T* AddNewStateOf(TOwner& owner, int nStateID, int nExitStateID, Args&&... args) {
    auto pState = std::make_unique<T>(std::forward<Args>(args)...);
    if (!pState->Create(&owner, nStateID, nExitStateID)) return nullptr;
    T* pKept = pState.get();
    owner.AddState(nStateID, std::move(pState));
    return pKept;
}
