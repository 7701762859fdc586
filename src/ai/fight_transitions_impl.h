/*
 * Bodies of the fight transitions that a creature's state holds while it is current. Two paths
 * lead to a switch: the polling kinds call Tick when their gap is due, and the listening kinds
 * subscribe to a signal of the fight object on activation and call Trigger from the handler. A
 * handler that gets a notice tests CheckAchieve before it fires, so the signal only prompts a look
 * at the condition. Listening kinds remember which fight object they subscribed to and leave that
 * same one when they stop.
 */
#pragma once

// The shared general transitions' steps; included where a game instantiates them, after its fight object's header.

#include "ai/fight_transitions.h"
#include "ai/transition_rules.h"
#include "engine/scene/time.h"

template <class TBase>
void TAITransition_Polling<TBase>::OnUpdate() {
    if (engine::PollDue(m_fTimeCount, m_fTimeGap)) this->Tick();
}

template <class TBase>
bool TAITransition_FightObjState<TBase>::CheckAchieve() {
    const FightObj* pFight = this->fightObj();
    // Comparing with m_bEnter serves both directions. When waiting for the end, any state but the
    // watched one gives false == false, so the condition already holds if the watched state is not
    // current on entry.
    return pFight && (pFight->GetState() == m_eTargetState) == m_bEnter;
}

template <class TBase>
void TAITransition_FightObjState<TBase>::OnActive() {
    // Dropping the earlier subscription first keeps a repeated activation from adding a second
    // handler.
    Unsubscribe();
    FightObj* pFight = this->fightObj();
    if (!pFight) return;
    m_pListened = pFight;
    auto& signal = m_bEnter ? pFight->onStateEnter : pFight->onStateExit;
    signal.Add(this, &TAITransition_FightObjState::OnNotice);
}

template <class TBase>
void TAITransition_FightObjState<TBase>::OnNotice(eFightObjState eState) {
    // The state is read again, so a notice counts only if the fight object's present state agrees
    // with it.
    if (eState == m_eTargetState && CheckAchieve()) this->Trigger();
}

template <class TBase>
void TAITransition_FightObjState<TBase>::Unsubscribe() {
    // Works on the object remembered at activation, because fightObj() may by now return another
    // one or null.
    if (FightObj* pFight = m_pListened.Get()) {
        pFight->onStateEnter.RemoveAll(this);
        pFight->onStateExit.RemoveAll(this);
    }
    m_pListened = nullptr;
}

template <class TBase, class... Args>
void TAITransition_FightSignal<TBase, Args...>::Subscribe() {
    Unsubscribe();
    FightObj* pFight = this->fightObj();
    if (!pFight) return;
    m_pListened = pFight;
    Heard(*pFight).Add(this, &TAITransition_FightSignal::Relay);
}

template <class TBase, class... Args>
void TAITransition_FightSignal<TBase, Args...>::Unsubscribe() {
    if (FightObj* pFight = m_pListened.Get()) Heard(*pFight).RemoveAll(this);
    m_pListened = nullptr;
}

// Current over maximum: a fraction that the fight object reports may be refreshed only after it raises the change.
template <class TBase>
bool TAITransition_HPPercent<TBase>::CheckAchieve() {
    const FightObj* pFight = this->fightObj();
    if (!pFight) return false;
    return transition_rules::ShareCompares(transition_rules::HPShare(pFight->GetCurHP(), pFight->GetMaxHP()),
                                           m_eTargetCompareType, m_fTargetPercent);
}

template <class TBase>
void TAITransition_HPPercent<TBase>::OnHeard(int /*nChange*/) {
    if (CheckAchieve()) this->Trigger();
}

template <class TBase>
bool TAITransition_HaveSupport<TBase>::CheckAchieve() {
    const auto* pFight = this->fightObj();
    return pFight && pFight->GetCurSupport() && !pFight->GetCurTarget();
}

template <class TBase>
void TAITransition_HaveSupport<TBase>::OnHeard(typename TBase::Entity* /*pSupport*/) {
    if (CheckAchieve()) this->Trigger();
}

template <class TBase>
bool TAITransition_HaveTarget<TBase>::CheckAchieve() {
    const auto* pFight = this->fightObj();
    return pFight && pFight->GetCurTarget();
}

template <class TBase>
void TAITransition_HaveTarget<TBase>::OnHeard(typename TBase::Entity* /*pTarget*/) {
    if (CheckAchieve()) this->Trigger();
}

template <class TBase>
void TAITransition_HitTotalValue<TBase>::OnActive() {
    // Cleared before listening, so damage from an earlier stay in the state does not count.
    m_nHitValueCount = 0;
    this->Subscribe();
}

template <class TBase>
void TAITransition_HitTotalValue<TBase>::OnHeard(const typename TBase::FightData& /*pFightData*/,
                                                 const typename TBase::FightResultData& pResultData) {
    m_nHitValueCount += pResultData.nDamageValue;
    if (!CheckAchieve()) return;
    // With a threshold of 50, hits of 20, 0 and 35 reach 55 and fire; the surplus 5 is dropped.
    // The reset precedes Trigger because the switch happens inside that call.
    m_nHitValueCount = 0;
    this->Trigger();
}

template <class TBase>
bool TAITransition_DistLOSBase<TBase>::CheckAchieve() {
    const auto* pFight = this->fightObj();
    const auto* pSelf = this->entity();
    const auto* pOther = pFight ? Watched(*pFight) : nullptr;
    return pOther && pSelf && transition_rules::WithinReachInSight(pSelf->GetNode(), pOther->GetNode(), m_fDist);
}

template <class TBase>
bool TAITransition_CharacterDist<TBase>::CheckAchieve() {
    const auto* pCharacter = TBase::Side::Character();
    const auto* pSelf = this->entity();
    if (!pCharacter || !pSelf) return false;
    const float fDist = transition_rules::Distance2D(pSelf->GetNode(), pCharacter->GetNode());
    // Both comparisons are strict: at exactly the set distance neither kind fires.
    return m_eType == eCompareType::Greater ? fDist > m_fDist : fDist < m_fDist;
}
