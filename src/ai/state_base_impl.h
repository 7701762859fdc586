/*
 * Drives a state through its life and its per-frame steps, and lets a group state do the same for
 * a machine of sub-states. In each step the transitions go first and the state's own part follows.
 * Idleness travels upward through two shared markers, one for transitions and one for states: the
 * caller clears the marker, makes the call and reads it straight after. A sub-state's idle step
 * thus makes its group's own part idle, and so on outward. `WakeSteps` climbs the same chain of
 * owners when transitions or current states change.
 */
#pragma once

// The shared state bases' steps; included where a game instantiates them.

#include <algorithm>

#include "ai/state_base.h"
#include "ai/transition_base.h"
#include "engine/base/log.h"

template <class TSide>
engine::Node* TAIState<TSide>::transform() const {
    Entity* pEntity = entity();
    return pEntity ? &pEntity->GetNode() : nullptr;
}

template <class TSide>
void TAIState<TSide>::Rotate2Transform(const engine::Node* pTarget, bool bImmediately) {
    Entity* pEntity = entity();
    if (!pTarget || !pEntity || !pEntity->rotationPart) return;
    pEntity->rotationPart->Rotate2Transform(pTarget, bImmediately);
}

template <class TSide>
void TAIState<TSide>::Rotate2Target(bool bImmediately) {
    Entity* pEntity = entity();
    const auto* pTarget = pEntity && pEntity->fightObj ? pEntity->fightObj->GetCurTarget() : nullptr;
    if (pTarget) Rotate2Transform(&pTarget->GetNode(), bImmediately);
}

template <class TSide>
void TAIState<TSide>::Rotate2Watching(bool bImmediately) {
    Entity* pEntity = entity();
    const auto* pWatched = pEntity && pEntity->fightObj ? pEntity->fightObj->GetCurWatching() : nullptr;
    if (pWatched) Rotate2Transform(&pWatched->GetNode(), bImmediately);
}

template <class TSide>
bool TAIState<TSide>::Create(IFSM* pOwner, int nStateID, int nExitStateID) {
    m_pOwner = pOwner;
    m_nStateID = nStateID;
    m_nExitStateID = nExitStateID;
    // Runs after the fields are set, so `OnCreate` can already use the owner and add transitions.
    return OnCreate();
}

template <class TSide>
void TAIState<TSide>::Release() {
    // Comes first, while the owner and the transitions are still in place. The transitions' own
    // `Release` runs after the owner is cleared, so through this state they find no creature or
    // data.
    OnRelease();
    m_pOwner = nullptr;
    for (auto& pTransition : m_listTransition) pTransition->Release();
    m_listTransition.clear();
    m_listIdleSteps.clear();
    m_nStepsIdleInAll = 0;
}

// By index throughout: a transition may be added while the list is walked.
template <class TSide>
void TAIState<TSide>::Active() {
    // All transitions are activated before any is tested, so none is ticked in an unprepared
    // state.
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->Active();
    if (TickTransition()) return;
    // Activating or testing the transitions may have moved the owner to another state without any
    // of them reporting that it fired. A state without an owner never reaches `OnActive`.
    if (m_pOwner && m_pOwner->GetCurState() == this) OnActive();
}

template <class TSide>
void TAIState<TSide>::BreakOff() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->BreakOff();
    OnBreakOff();
}

template <class TSide>
void TAIState<TSide>::ShutDown() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->ShutDown();
    OnShutDown();
}

template <class TSide>
void TAIState<TSide>::AddTransition(std::unique_ptr<ITransition> pTransition) {
    if (!pTransition) return;
    m_listTransition.push_back(std::move(pTransition));
    // Must grow together with `m_listTransition`, as both are read by the same index.
    m_listIdleSteps.push_back(0);
    // Otherwise a step already marked idle for the whole state would never reach the new
    // transition.
    m_nStepsIdleInAll = 0;
    if (m_pOwner) m_pOwner->WakeSteps();
}

template <class TSide>
bool TAIState<TSide>::TickTransition() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) {
        // The order of adding is the order of priority. Nothing of the state is touched after a
        // hit, since firing may already have left it.
        if (m_listTransition[i]->Tick()) return true;
    }
    return false;
}

template <class TSide>
void TAIState<TSide>::GoToExitState() {
    if (m_nExitStateID == -1 || !m_pOwner) return;
    // Copied because `Release` clears `m_pOwner`, should leaving the state bring that about.
    IFSM* pOwner = m_pOwner;
    if (!pOwner->RemoveCurState(this)) return;
    pOwner->SetCurState(m_nExitStateID);
}

template <class TSide>
typename TAIState<TSide>::Data* TAIState<TSide>::GetData() const {
    return m_pOwner ? m_pOwner->GetData() : nullptr;
}

// `nStep` is a single bit: 1 for the frame, 2 for the late frame, 4 for physics. A transition that
// once reports a step idle is not asked for that step again until `Release`, so it may report so
// only if it has no such step at all. A state without transitions gets the bit on its first walk.
template <class TSide>
void TAIState<TSide>::StepTransitions(void (ITransition::*step)(), std::uint8_t nStep) {
    if (m_nStepsIdleInAll & nStep) return;
    bool bAllIdle = true;
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) {
        if (m_listIdleSteps[i] & nStep) continue;
        ITransition* pTransition = m_listTransition[i].get();
        // Cleared so that a mark left by an earlier step is not taken for this one's.
        g_pIdleTransitionStep = nullptr;
        (pTransition->*step)();
        // The step may have emptied the list, and another transition's step may have run inside it.
        if (std::exchange(g_pIdleTransitionStep, nullptr) == pTransition && i < m_listTransition.size() &&
            m_listTransition[i].get() == pTransition) {
            m_listIdleSteps[i] |= nStep;
        } else {
            bAllIdle = false;
        }
    }
    // A transition added during the walk has not been stepped yet, and clears the bits again.
    if (bAllIdle && std::ranges::all_of(m_listIdleSteps, [nStep](std::uint8_t nIdle) { return (nIdle & nStep) != 0; }))
        m_nStepsIdleInAll |= nStep;
}

// Does not go through `StepNoting`, so `OnUpdate` runs every time; only the transitions' part can
// be passed over.
template <class TSide>
void TAIState<TSide>::StepFrame() {
    StepTransitions(TSide::kTransitionFrame, 1);
    OnUpdate();
}

template <class TSide>
void TAIState<TSide>::StepLateFrame() {
    // A pointer to a virtual member still calls the derived class's override, so the idle default
    // runs only where nothing replaces it.
    StepNoting(TSide::kTransitionLateFrame, 2, &TAIState::OnLateUpdate);
}

template <class TSide>
void TAIState<TSide>::StepPhysics() {
    StepNoting(TSide::kTransitionPhysics, 4, &TAIState::OnFixedUpdate);
}

template <class TSide>
void TAIState<TSide>::StepNoting(void (ITransition::*step)(), std::uint8_t nStep, void (TAIState::*own)()) {
    StepTransitions(step, nStep);
    // Reset before each run, so the own part has to declare itself idle anew each time.
    m_bOwnStepIdle = false;
    g_pIdleStateStep = nullptr;
    (this->*own)();
    // Both halves must be idle: with a busy transition the step has to go on even if the own part
    // does nothing.
    const bool bIdle = std::exchange(m_bOwnStepIdle, false) && (m_nStepsIdleInAll & nStep) != 0;
    // Written last, because sub-states stepped inside the own part use the same marker. The cast
    // matters: a group state has several bases, and the reader compares with an `IState` address.
    g_pIdleStateStep = bIdle ? static_cast<const IState*>(this) : nullptr;
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::WakeSteps() {
    // Climbs from group to group and ends where a state has no owner.
    if (auto* pOwner = this->owner()) pOwner->WakeSteps();
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::AddAnyStateTransition(std::unique_ptr<ITransition> pTransition) {
    this->AddTransition(std::move(pTransition));
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::AddState(int nStateID, std::unique_ptr<IState> pState) {
    m_states.Add(nStateID, std::move(pState));
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::RemoveState(int nStateID) {
    m_states.Remove(nStateID);
}

template <class TSide, class TBase>
typename TAIHState<TSide, TBase>::IState* TAIHState<TSide, TBase>::GetState(int nStateID) const {
    return m_states.Get(nStateID);
}

template <class TSide, class TBase>
typename TAIHState<TSide, TBase>::IState* TAIHState<TSide, TBase>::GetCurState() const {
    return m_states.Cur();
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::SetCurState(int nStateID) {
    // The new sub-state may have work in a step that the old one let rest.
    WakeSteps();
    m_states.SetCur(nStateID, TSide::kHStateName);
}

template <class TSide, class TBase>
bool TAIHState<TSide, TBase>::RemoveCurState(IState* pCurState) {
    WakeSteps();
    return m_states.RemoveCur(pCurState);
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::SetInitializeState(IState* pInitState) {
    m_states.SetInit(pInitState);
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::OnRelease() {
    // Runs from `Release` before the owner is cleared, so sub-states can still reach the creature
    // through this group.
    m_states.ReleaseAll();
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::OnActive() {
    IState* pInit = m_states.Init();
    // The group then stays current in its owner but starts no sub-state.
    if (!pInit) {
        engine::LogError("AI分层状态机未指定初始化状态对象");
        return;
    }
    WakeSteps();
    // Must precede `Active`, which calls `OnActive` only if the state finds itself current in its
    // owner.
    m_states.MakeCurrent(pInit);
    pInit->Active();
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::OnBreakOff() {
    // The group's own transitions have been broken off by now, so the order runs from the outside
    // in.
    if (IState* pCur = m_states.Cur()) pCur->BreakOff();
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::OnShutDown() {
    if (IState* pCur = m_states.Cur()) pCur->ShutDown();
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::OnUpdate() {
    // Taken before the step, so the sub-state fetched below is the one current after the switch.
    if (m_states.SwitchPending(TSide::kHStateName)) WakeSteps();
    if (IState* pCur = m_states.Cur()) (pCur->*TSide::kStateFrame)();
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::OnLateUpdate() {
    StepSubState(TSide::kStateLateFrame);
}

template <class TSide, class TBase>
void TAIHState<TSide, TBase>::OnFixedUpdate() {
    StepSubState(TSide::kStatePhysics);
}

// The group's own part of a step does nothing when its current sub-state's whole step does nothing.
template <class TSide, class TBase>
void TAIHState<TSide, TBase>::StepSubState(void (IState::*step)()) {
    IState* pCur = m_states.Cur();
    // With no sub-state there is nothing to step; `SetCurState` and `OnActive` wake the steps when
    // one arrives.
    if (!pCur) return this->NoteOwnStepIdle();
    g_pIdleStateStep = nullptr;
    (pCur->*step)();
    // If the step changed the current sub-state, the old one's idleness says nothing about the new
    // one, so the group does not report itself idle.
    if (std::exchange(g_pIdleStateStep, nullptr) == pCur && m_states.Cur() == pCur) this->NoteOwnStepIdle();
}
