/*
 * Chases by sending the same move behaviour again at every gap, aimed at where the target stands
 * by then. The move's end turns the creature to the target and leaves by the exit; its break-off
 * may lead to another state. Losing the fight object or the target also ends the chase, checked at
 * each physics step.
 */
#pragma once

// The shared chase's steps; included where a game instantiates it.

#include "ai/states/seek_state.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

template <class TState>
bool TAIState_Seek<TState>::OnCreate() {
    m_fGapTime = SUB_GAP_TIME;
    return true;
}

// The first physics step aims at once.
template <class TState>
void TAIState_Seek<TState>::OnActive() {
    m_fTimeCount = m_fGapTime;
    this->TickTransition();
}

template <class TState>
void TAIState_Seek<TState>::OnFixedUpdate() {
    auto* pFight = FightOf(*this);
    if (!pFight || !pFight->GetCurTarget()) {
        this->GoToExitState();
        return;
    }
    if (engine::PollDue(m_fTimeCount, m_fGapTime)) SetDestination();
}

// Sent again while the move runs, it only re-aims it.
template <class TState>
void TAIState_Seek<TState>::SetDestination() {
    auto* pFight = FightOf(*this);
    auto* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    if (!pTarget) return;
    auto* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors || !pBehaviors->GetBehaviorConfig(m_szMoveBehaviorName)) {
        this->GoToExitState();
        return;
    }
    const auto* pData = this->GetData();
    // An own distance of 0 still overrides the record, hence the separate flag. With an exit
    // distance of 1.5 and a target radius of 0.5, the move is aimed to stop 2 away.
    const float fExitDist = m_bSetExitDist ? m_fExitDist : (pData ? pData->Seek_fExitDist : 0.0f);
    engine::Node& target = pTarget->GetNode();
    AimMove(*this, m_szMoveBehaviorName, target.Position(), m_bRotateToTarget ? &target : nullptr,
            fExitDist + AttackRadiusOf(*pTarget));
    pBehaviors->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, {this, &TAIState_Seek::OnBehaviorBreakOffCallback},
                            {this, &TAIState_Seek::OnBehaviorFinishCallback}, false);
}

template <class TState>
void TAIState_Seek<TState>::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    Finish();
}

template <class TState>
void TAIState_Seek<TState>::Finish() {
    this->Rotate2Target(true);
    this->GoToExitState();
}

template <class TState>
void TAIState_Seek<TState>::OnBehaviorBreakOffCallback(const std::string& /*szName*/) {
    auto* pOwner = this->owner();
    // With -1 the state stays current, and the next due aim sets the move again.
    if (m_nBreakOffStateID == -1 || !pOwner) return;
    // Told before `RemoveCurState`, so that a derived state can prepare for its shutdown:
    // `TAIState_HideSeek` marks itself as shown here. The new state is entered only if this one
    // was really removed.
    OnChaseBrokenOff();
    if (pOwner->RemoveCurState(this)) pOwner->SetCurState(m_nBreakOffStateID);
}

template <class TState>
void TAIState_Seek<TState>::RemoveMove() {
    RemoveBehaviors(*this, {m_szMoveBehaviorName});
}
