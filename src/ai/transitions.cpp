#include "ai/transitions.h"

#include <algorithm>

#include "ai/noise.h"
#include "ai/transition_rules.h"
#include "combat/fight/fight_data.h"
#include "core/navmesh_util.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "world/game_scene_mgr.h"

namespace {

using transition_rules::PollDue;

}  // namespace

bool CAITransition_CharacterDist::CheckAchieve() {
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    const CEntity* pSelf = entity();
    if (!pCharacter || !pSelf) return false;
    const float fDist = transition_rules::Distance2D(pSelf->GetNode(), pCharacter->GetNode());
    return m_eType == eCompareType::Greater ? fDist > m_fDist : fDist < m_fDist;
}

void CAITransition_CharacterDist::OnUpdate() {
    if (PollDue(m_fTimeCount, m_fTimeGap)) Tick();
}

bool CAITransition_CharacterOperateColliderTrigger::CheckAchieve() {
    const CColliderTrigger* pTrigger = m_pColliderTrigger.Get();
    return pTrigger && pTrigger->IsCharacterInside() == (m_eType == eOperateType::Enter);
}

void CAITransition_CharacterOperateColliderTrigger::OnActive() {
    m_fTimeCount = 0;
    CColliderTrigger* pTrigger = m_pColliderTrigger.Get();
    if (!pTrigger) return;
    pTrigger->onCharacterEnter.Add(this, &CAITransition_CharacterOperateColliderTrigger::OnCharacterEnter);
    pTrigger->onCharacterExit.Add(this, &CAITransition_CharacterOperateColliderTrigger::OnCharacterExit);
}

void CAITransition_CharacterOperateColliderTrigger::OnRelease() {
    Unsubscribe();
    m_pColliderTrigger = {};
}

void CAITransition_CharacterOperateColliderTrigger::OnUpdate() {
    if (PollDue(m_fTimeCount, 1.0f)) Tick();
}

void CAITransition_CharacterOperateColliderTrigger::OnCharacterEnter() {
    if (m_eType == eOperateType::Enter && CheckAchieve()) Trigger();
}

void CAITransition_CharacterOperateColliderTrigger::OnCharacterExit() {
    if (m_eType == eOperateType::Exit && CheckAchieve()) Trigger();
}

void CAITransition_CharacterOperateColliderTrigger::Unsubscribe() {
    CColliderTrigger* pTrigger = m_pColliderTrigger.Get();
    if (!pTrigger) return;
    pTrigger->onCharacterEnter.RemoveAll(this);
    pTrigger->onCharacterExit.RemoveAll(this);
}

bool CAITransition_FightObjState::CheckAchieve() {
    const IFightObj* pFight = fightObj();
    return pFight && (pFight->GetState() == m_eTargetState) == m_bEnter;
}

void CAITransition_FightObjState::OnActive() {
    if (IFightObj* pFight = fightObj()) Notice(*pFight).Add(this, &CAITransition_FightObjState::OnNotice);
}

engine::Signal<IFightObj::eFightObjState>& CAITransition_FightObjState::Notice(IFightObj& fight) const {
    return m_bEnter ? fight.onStateEnter : fight.onStateExit;
}

void CAITransition_FightObjState::OnNotice(IFightObj::eFightObjState eState) {
    if (eState == m_eTargetState && CheckAchieve()) Trigger();
}

void CAITransition_FightObjState::Unsubscribe() {
    if (IFightObj* pFight = fightObj()) Notice(*pFight).RemoveAll(this);
}

bool CAITransition_HPPercent::CheckAchieve() {
    const IFightObj* pFight = fightObj();
    if (!pFight) return false;
    return transition_rules::ShareCompares(transition_rules::HPShare(pFight->GetCurHP(), pFight->GetMaxHP()),
                                           m_eTargetCompareType, m_fTargetPercent);
}

void CAITransition_HPPercent::OnActive() {
    if (IFightObj* pFight = fightObj()) pFight->onHPChange.Add(this, &CAITransition_HPPercent::OnHPChange);
}

void CAITransition_HPPercent::OnHPChange(int /*nChange*/) {
    if (CheckAchieve()) Trigger();
}

void CAITransition_HPPercent::Unsubscribe() {
    if (IFightObj* pFight = fightObj()) pFight->onHPChange.RemoveAll(this);
}

bool CAITransition_HaveSupport::CheckAchieve() {
    const IFightObj* pFight = fightObj();
    return pFight && pFight->GetCurSupport() && !pFight->GetCurTarget();
}

void CAITransition_HaveSupport::OnActive() {
    if (IFightObj* pFight = fightObj())
        pFight->onSupportFirstSet.Add(this, &CAITransition_HaveSupport::OnSupportFirstSet);
}

void CAITransition_HaveSupport::OnSupportFirstSet(CEntity* /*pSupport*/) {
    if (CheckAchieve()) Trigger();
}

void CAITransition_HaveSupport::Unsubscribe() {
    if (IFightObj* pFight = fightObj()) pFight->onSupportFirstSet.RemoveAll(this);
}

bool CAITransition_HaveTarget::CheckAchieve() {
    const IFightObj* pFight = fightObj();
    return pFight && pFight->GetCurTarget();
}

void CAITransition_HaveTarget::OnActive() {
    if (IFightObj* pFight = fightObj()) pFight->onTargetFirstSet.Add(this, &CAITransition_HaveTarget::OnTargetFirstSet);
}

void CAITransition_HaveTarget::OnTargetFirstSet(CEntity* /*pTarget*/) {
    Trigger();
}

void CAITransition_HaveTarget::Unsubscribe() {
    if (IFightObj* pFight = fightObj()) pFight->onTargetFirstSet.RemoveAll(this);
}

void CAITransition_HitTotalValue::OnActive() {
    m_nHitValueCount = 0;
    if (IFightObj* pFight = fightObj()) pFight->onHitSucc.Add(this, &CAITransition_HitTotalValue::OnHitSucc);
}

void CAITransition_HitTotalValue::OnHitSucc(const sFightData& /*pFightData*/, const sFightResultData& pResultData) {
    m_nHitValueCount += pResultData.nDamageValue;
    if (!CheckAchieve()) return;
    m_nHitValueCount = 0;
    Trigger();
}

void CAITransition_HitTotalValue::Unsubscribe() {
    if (IFightObj* pFight = fightObj()) pFight->onHitSucc.RemoveAll(this);
}

void CAITransition_MsgEvent::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == m_eEvent) Trigger();
}

void CAITransition_OnHitBase::OnActive() {
    if (IFightObj* pFight = fightObj()) pFight->onHitSucc.Add(this, &CAITransition_OnHitBase::OnHitSucc);
}

void CAITransition_OnHitBase::OnHitSucc(const sFightData& /*pFightData*/, const sFightResultData& pResultData) {
    if (m_bNormalOnly && pResultData.eResult != eFightResultEnum::Attack_Normal) return;
    Trigger();
}

void CAITransition_OnHitBase::Unsubscribe() {
    if (IFightObj* pFight = fightObj()) pFight->onHitSucc.RemoveAll(this);
}

CAITransition_ReceiveNoise::CAITransition_ReceiveNoise(CNoiseListener* pNoiseListener)
    : m_pNoiseListener(pNoiseListener) {}

void CAITransition_ReceiveNoise::OnActive() {
    if (m_pNoiseListener) m_pNoiseListener->onReceiveNoise.Add(this, &CAITransition_ReceiveNoise::OnReceiveNoise);
}

void CAITransition_ReceiveNoise::OnReceiveNoise(engine::Node* pSource) {
    if (pSource) Trigger();
}

void CAITransition_ReceiveNoise::Unsubscribe() {
    if (m_pNoiseListener) m_pNoiseListener->onReceiveNoise.RemoveAll(this);
}

bool CAITransition_DistLOSBase::CheckAchieve() {
    const IFightObj* pFight = fightObj();
    const CEntity* pSelf = entity();
    const CEntity* pOther = pFight ? Watched(*pFight) : nullptr;
    return pOther && pSelf && transition_rules::WithinReachInSight(pSelf->GetNode(), pOther->GetNode(), m_fDist);
}

void CAITransition_DistLOSBase::OnUpdate() {
    if (PollDue(m_fTimeCount, m_fTimeGap)) Tick();
}
