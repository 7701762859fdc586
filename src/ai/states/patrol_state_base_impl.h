/*
 * Runs a patrol by handing its steps to the strategy picked in `OnCreate`. `OnActive` only stands
 * the creature; `StepStrategy` starts the strategy, which can walk the creature through
 * `SetDestination_Move`, and the end of that walk comes back through `OnMoveBehaviorFinish` to the
 * callback given with it. Both ways out of the patrol go through `Leave`, which drops the walk and
 * its callback.
 */
#pragma once

// The shared patrol state's steps; included, after the game's helpers that reach the creature (`AimMove`,
// `BehaviorsOf`, `PlayBehavior`, `RemoveBehaviors`, `FightOf`) and its behaviour part and fight object, where a game
// instantiates them.

#include <type_traits>
#include <utility>

#include "ai/states/patrol_state_base.h"
#include "combat/behaviours/behavior_queue.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

template <class TSelf, class TState, class TStrategy>
void TAIState_Partrol<TSelf, TState, TStrategy>::SetDestination_Move(engine::Vec3 v3Destination,
                                                                     engine::Callback<> onArrive) {
    if (!AimMove(*this, m_szMoveBehaviorName, v3Destination, nullptr, 0)) return;
    // Callback and flag are set before the behaviour is, so that an end reported during
    // `SetBehavior` already finds them.
    m_onArriveCallback = std::move(onArrive);
    m_bWalking = true;
    auto* pBehaviors = BehaviorsOf(*this);
    const engine::Callback<const std::string&> onEnd{this, &TAIState_Partrol::OnMoveBehaviorFinish};
    engine::Callback<const std::string&> onBreakOff;
    // In a game whose queue does not drop a broken-off head, `onBreakOff` stays empty and the
    // arrival callback waits until the walk ends or the patrol is left.
    if constexpr (std::remove_pointer_t<decltype(pBehaviors)>::kBrokenOffHead == eBrokenOffHead::Drop) {
        onBreakOff = onEnd;
    }
    pBehaviors->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, onBreakOff, onEnd, false);
}

template <class TSelf, class TState, class TStrategy>
void TAIState_Partrol<TSelf, TState, TStrategy>::Stand() {
    PlayBehavior(*this, m_szStandBehaviorName);
}

template <class TSelf, class TState, class TStrategy>
bool TAIState_Partrol<TSelf, TState, TStrategy>::OnCreate() {
    const CAIData* pData = this->GetData();
    m_pPartolBehavior = pData ? TStrategy::New(pData->Partrol_eType) : nullptr;
    if (m_pPartolBehavior) {
        // The strategy gets its master and transform before its own `OnCreate`.
        // `RestsWhileWalking` is read only here, so an answer that changes later goes unnoticed.
        m_pPartolBehavior->Create(static_cast<TSelf*>(this), this->transform());
        m_pPartolBehavior->OnCreate();
        m_bStrategyRestsWhileWalking = m_pPartolBehavior->RestsWhileWalking();
    }
    return true;
}

template <class TSelf, class TState, class TStrategy>
void TAIState_Partrol<TSelf, TState, TStrategy>::OnRelease() {
    if (!m_pPartolBehavior) return;
    m_pPartolBehavior->Release();
    StopRoutines();
}

template <class TSelf, class TState, class TStrategy>
void TAIState_Partrol<TSelf, TState, TStrategy>::OnActive() {
    if (!m_pPartolBehavior) return this->GoToExitState();
    m_bActive = false;
    Stand();
}

template <class TSelf, class TState, class TStrategy>
void TAIState_Partrol<TSelf, TState, TStrategy>::OnBreakOff() {
    // The strategy is told first, while its walk, callback and routines still exist.
    if (m_pPartolBehavior) m_pPartolBehavior->OnBreakOff();
    Leave();
}

template <class TSelf, class TState, class TStrategy>
void TAIState_Partrol<TSelf, TState, TStrategy>::OnShutDown() {
    if (m_pPartolBehavior) m_pPartolBehavior->OnShutDown();
    Leave();
}

template <class TSelf, class TState, class TStrategy>
void TAIState_Partrol<TSelf, TState, TStrategy>::OnMoveBehaviorFinish(const std::string& /*szBehaviorName*/) {
    // The flag is cleared before the callback runs, because the callback may start the next walk,
    // which sets it again.
    if (std::exchange(m_bWalking, false) && m_bStrategyRestsWhileWalking) {
        if (auto* pOwner = this->owner()) pOwner->WakeSteps();
    }
    m_onArriveCallback.CallOnce();
}

template <class TSelf, class TState, class TStrategy>
void TAIState_Partrol<TSelf, TState, TStrategy>::StepStrategy() {
    if (!m_pPartolBehavior) return;
    if (!m_bActive) {
        // Cleared before the strategy's `OnActive`, so that a walk started in there counts; a
        // strategy that rests while walking then gets no `OnUpdate` in this same call.
        m_bWalking = false;
        m_pPartolBehavior->OnActive();
        m_bActive = true;
    }
    if (m_bWalking && m_bStrategyRestsWhileWalking) return;
    m_pPartolBehavior->OnUpdate();
}

template <class TSelf, class TState, class TStrategy>
void TAIState_Partrol<TSelf, TState, TStrategy>::Leave() {
    StopRoutines();
    // Emptied before the behaviours are removed, so that a walk ending through the removal cannot
    // send the strategy on to its next point.
    m_onArriveCallback = nullptr;
    m_bWalking = false;
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
    CAIData* pData = this->GetData();
    if (const engine::Node* pSelf = this->transform(); pData && pSelf) pData->QuitFight_v3TargetPos = pSelf->Position();
    OnLeave();
}

template <class TPartrol>
void TAIState_PartrolTickFindTarget<TPartrol>::OnActive() {
    TPartrol::OnActive();
    m_fTimeCount = 0;
}

template <class TPartrol>
void TAIState_PartrolTickFindTarget<TPartrol>::OnUpdate() {
    // The base `OnUpdate` is not called from here; a patrol takes its own steps elsewhere, as
    // `CAIState_Partrol` does in `OnLateUpdate`.
    if (!engine::PollDue(m_fTimeCount, m_fGap)) return;
    auto* pFight = FightOf(*this);
    if (!pFight) return;
    if (m_bWatching) pFight->TickFindWatching();
    if (m_bTarget) pFight->TickFindTarget();
}
