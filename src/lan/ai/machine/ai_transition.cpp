#include "lan/ai/machine/ai_transition.h"

#include "ai/transition_base_impl.h"
#include "ai/transition_rules.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "lan/player/main_character.h"

template class TAITransition<LAN::sLanAISide>;
template class TAITransition_TimeCount<LAN::CLanAITransition>;

namespace LAN {

namespace {

/// The host's own player: the last of the started characters that this machine plays.
CLanEntity* HostCharacter() {
    CLanEntity* pFound = nullptr;
    for (const engine::Ref<CLanEntity>& pPlayer : CLanMainCharacter::listPlayers()) {
        if (pPlayer && pPlayer->IsLocalPlayer()) pFound = pPlayer.Get();
    }
    return pFound;
}

}  // namespace

void CLanAITransition_Polling::OnUpdate() {
    if (transition_rules::PollDue(m_fTimeCount, m_fTimeGap)) Tick();
}

bool CLanAITransition_FightObjState::CheckAchieve() {
    const CLanFightObj* pFight = fightObj();
    if (!pFight) return false;
    return (pFight->GetState() == m_eTargetState) == m_bEnter;
}

void CLanAITransition_FightObjState::OnActive() {
    Unsubscribe();
    CLanFightObj* pFight = fightObj();
    if (!pFight) return;
    m_pListened = pFight;
    auto& signal = m_bEnter ? pFight->onStateEnter : pFight->onStateExit;
    signal.Add(this, &CLanAITransition_FightObjState::OnNotice);
}

void CLanAITransition_FightObjState::OnNotice(CLanFightObj::eFightObjState eState) {
    if (eState == m_eTargetState && CheckAchieve()) Trigger();
}

void CLanAITransition_FightObjState::Unsubscribe() {
    if (CLanFightObj* pFight = m_pListened.Get()) {
        pFight->onStateEnter.RemoveAll(this);
        pFight->onStateExit.RemoveAll(this);
    }
    m_pListened = nullptr;
}

template <class... Args>
void CLanAITransition_FightSignal<Args...>::Subscribe() {
    Unsubscribe();
    CLanFightObj* pFight = this->fightObj();
    if (!pFight) return;
    m_pListened = pFight;
    Heard(*pFight).Add(this, &CLanAITransition_FightSignal::Relay);
}

template <class... Args>
void CLanAITransition_FightSignal<Args...>::Unsubscribe() {
    if (CLanFightObj* pFight = m_pListened.Get()) Heard(*pFight).RemoveAll(this);
    m_pListened = nullptr;
}

template class CLanAITransition_FightSignal<int>;
template class CLanAITransition_FightSignal<CLanEntity*>;
template class CLanAITransition_FightSignal<const sLanFightData&, const sLanFightResultData&>;

// Current over maximum: the fraction that the fight object reports is refreshed only after it raises the change.
bool CLanAITransition_HPPercent::CheckAchieve() {
    const CLanFightObj* pFight = fightObj();
    if (!pFight) return false;
    return transition_rules::ShareCompares(transition_rules::HPShare(pFight->GetCurHP(), pFight->GetMaxHP()),
                                           m_eTargetCompareType, m_fTargetPercent);
}

void CLanAITransition_HPPercent::OnHeard(int /*nChange*/) {
    if (CheckAchieve()) Trigger();
}

bool CLanAITransition_HaveSupport::CheckAchieve() {
    const CLanFightObj* pFight = fightObj();
    return pFight && pFight->GetCurSupport() && !pFight->GetCurTarget();
}

void CLanAITransition_HaveSupport::OnHeard(CLanEntity* /*pSupport*/) {
    if (CheckAchieve()) Trigger();
}

bool CLanAITransition_HaveTarget::CheckAchieve() {
    const CLanFightObj* pFight = fightObj();
    return pFight && pFight->GetCurTarget();
}

void CLanAITransition_HaveTarget::OnHeard(CLanEntity* /*pTarget*/) {
    if (CheckAchieve()) Trigger();
}

void CLanAITransition_HitTotalValue::OnActive() {
    m_nHitValueCount = 0;
    Subscribe();
}

void CLanAITransition_HitTotalValue::OnHeard(const sLanFightData& /*pFightData*/,
                                             const sLanFightResultData& pResultData) {
    m_nHitValueCount += pResultData.nDamageValue;
    if (!CheckAchieve()) return;
    m_nHitValueCount = 0;
    Trigger();
}

void CLanAITransition_OnHit::OnHeard(const sLanFightData& pFightData, const sLanFightResultData& /*pResultData*/) {
    if (!pFightData.bAttackByBuff) Trigger();
}

bool CLanAITransition_DistLOSBase::CheckAchieve() {
    const CLanFightObj* pFight = fightObj();
    const CLanEntity* pSelf = entity();
    const CLanEntity* pOther = pFight ? Watched(*pFight) : nullptr;
    return pOther && pSelf && transition_rules::WithinReachInSight(pSelf->GetNode(), pOther->GetNode(), m_fDist);
}

bool CLanAITransition_CharacterDist::CheckAchieve() {
    const CLanEntity* pCharacter = HostCharacter();
    const CLanEntity* pSelf = entity();
    if (!pCharacter || !pSelf) return false;
    const float fDist = transition_rules::Distance2D(pSelf->GetNode(), pCharacter->GetNode());
    return m_eType == eCompareType::Greater ? fDist > m_fDist : fDist < m_fDist;
}

}  // namespace LAN
