#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "ai/state_map.h"

/// What both games' creature machines keep of their graph: the states by id, the any-state transitions, and the
/// transitions that several states hold together. It answers the owner's half of the machine contract; the machine
/// adds when it runs and what it runs for. `TSide` is the game's side of the mind (see `TAIState`), which also names
/// the machine in the log (`kFSMName`).
template <class TSide>
class TAIFSMGraph : public TSide::IFSM {
public:
    using IState = typename TSide::IState;
    using ITransition = typename TSide::ITransition;

    void AddAnyStateTransition(std::unique_ptr<ITransition> pTransition) override {
        if (pTransition) m_listAnyStateTransition.push_back(std::move(pTransition));
    }
    void AddState(int nStateID, std::unique_ptr<IState> pState) override { m_states.Add(nStateID, std::move(pState)); }
    void RemoveState(int nStateID) override { m_states.Remove(nStateID); }
    IState* GetState(int nStateID) const override { return m_states.Get(nStateID); }
    IState* GetCurState() const override { return m_states.Cur(); }
    void SetCurState(int nStateID) override {
        this->WakeSteps();
        m_states.SetCur(nStateID, TSide::kFSMName);
    }
    bool RemoveCurState(IState* pCurState) override {
        this->WakeSteps();
        return m_states.RemoveCur(pCurState);
    }
    void SetInitializeState(IState* pInitState) override { m_states.SetInit(pInitState); }

    /// Keeps a transition that several states hold through the game's shared stand-in (`TAISharedTransition`), so
    /// that what it counts runs on across those states; released with the machine.
    ITransition& KeepSharedTransition(std::unique_ptr<ITransition> pTransition) {
        return *m_listSharedTransition.emplace_back(std::move(pTransition));
    }

protected:
    IState* InitState() const { return m_states.Init(); }
    /// Makes the initial state current again, without activating it: at the end of the build and at each stop.
    void ReturnToInitState() {
        this->WakeSteps();
        m_states.MakeCurrent(m_states.Init());
    }
    /// Makes a switch that was held back for nesting too deeply.
    void SwitchPending() {
        if (m_states.SwitchPending(TSide::kFSMName)) this->WakeSteps();
    }

    // By index: a transition may switch states, and the machine's graph may grow, while the list is walked.
    void ActivateAnyStateTransitions() {
        for (std::size_t i = 0; i < m_listAnyStateTransition.size(); ++i) m_listAnyStateTransition[i]->Active();
    }
    void ShutDownAnyStateTransitions() {
        for (std::size_t i = 0; i < m_listAnyStateTransition.size(); ++i) m_listAnyStateTransition[i]->ShutDown();
    }
    /// The current state and the any-state transitions stop, as at death; the current state stays current.
    void ShutDownCurStateAndAnyState() {
        if (IState* pCur = m_states.Cur()) pCur->ShutDown();
        ShutDownAnyStateTransitions();
    }

    /// Releases the states in insertion order, then the any-state transitions, then the shared ones, which the states
    /// only borrow, and forgets them all.
    void ReleaseGraph() {
        m_states.ReleaseAll();
        for (auto& pTransition : m_listAnyStateTransition) pTransition->Release();
        m_listAnyStateTransition.clear();
        for (auto& pTransition : m_listSharedTransition) pTransition->Release();
        m_listSharedTransition.clear();
    }

private:
    TAIStateMap<IState> m_states;
    std::vector<std::unique_ptr<ITransition>> m_listAnyStateTransition;
    std::vector<std::unique_ptr<ITransition>> m_listSharedTransition;
};

/// Stands in a state's list for a transition that several states hold together, over a game's transition contract
/// `TTransition`. The machine keeps the one object (`KeepSharedTransition`); the stand-in only passes the state's
/// calls on. Each game adds the passing-on of its own frame steps.
template <class TTransition, class TFSM>
class TAISharedTransition : public TTransition {
public:
    explicit TAISharedTransition(TTransition& shared) : m_shared(shared) {}

    /// The shared object was made toward its target already.
    bool Create(TFSM*, int) override { return true; }
    /// The machine releases the shared object itself.
    void Release() override {}
    void Active() override { m_shared.Active(); }
    void BreakOff() override { m_shared.BreakOff(); }
    void ShutDown() override { m_shared.ShutDown(); }
    bool Tick() override { return m_shared.Tick(); }
    void Trigger() override { m_shared.Trigger(); }
    engine::Node* transform() const override { return m_shared.transform(); }

protected:
    TTransition& shared() const { return m_shared; }

private:
    TTransition& m_shared;
};
