/*
 * Decides when a single-player creature changes state, from area polls, area signals, executed
 * events, resolved hits and heard noises. Handlers filter what they hear and then call Trigger,
 * which makes the machine switch at once. The area and noise kinds subscribe on activation and
 * clear their subscriptions when broken off, shut down or released, so they react only while
 * active.
 */
#include "ai/transitions.h"

#include <algorithm>

#include "ai/fight_transitions_impl.h"
#include "ai/noise.h"
#include "combat/fight/fight_data.h"
#include "core/navmesh_util.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "world/game_scene_mgr.h"

// These match the extern declarations at the end of the header; a kind added to one list needs its
// line in the other.
template class TAITransition_Polling<CAITransition>;
template class TAITransition_FightObjState<CAITransition>;
template class TAITransition_FightSignal<CAITransition, int>;
template class TAITransition_FightSignal<CAITransition, CEntity*>;
template class TAITransition_FightSignal<CAITransition, const sFightData&, const sFightResultData&>;
template class TAITransition_HPPercent<CAITransition>;
template class TAITransition_HaveSupport<CAITransition>;
template class TAITransition_HaveTarget<CAITransition>;
template class TAITransition_HitTotalValue<CAITransition>;
template class TAITransition_DistLOSBase<CAITransition>;
template class TAITransition_CharacterDist<CAITransition>;

CEntity* sSoloAISide::Character() {
    return CGameSceneMgr::GetCurrentCharacterEntity();
}

bool CAITransition_CharacterOperateColliderTrigger::CheckAchieve() {
    const CColliderTrigger* pTrigger = m_pColliderTrigger.Get();
    // One comparison serves both kinds: for Exit the right side is false, so a character outside
    // (false) gives true.
    return pTrigger && pTrigger->IsCharacterInside() == (m_eType == eOperateType::Enter);
}

void CAITransition_CharacterOperateColliderTrigger::OnActive() {
    m_fTimeCount = 0;
    CColliderTrigger* pTrigger = m_pColliderTrigger.Get();
    // Without an area nothing is subscribed and CheckAchieve stays false, so this transition does
    // not fire.
    if (!pTrigger) return;
    m_subscriptions.Add(*pTrigger, &CColliderTrigger::onCharacterEnter, this,
                        &CAITransition_CharacterOperateColliderTrigger::OnCharacterEnter);
    m_subscriptions.Add(*pTrigger, &CColliderTrigger::onCharacterExit, this,
                        &CAITransition_CharacterOperateColliderTrigger::OnCharacterExit);
}

void CAITransition_CharacterOperateColliderTrigger::OnRelease() {
    Unsubscribe();
    m_pColliderTrigger = {};
}

void CAITransition_CharacterOperateColliderTrigger::OnUpdate() {
    // The poll also catches a character who was already inside, or outside, at activation, without
    // waiting for a signal.
    if (engine::PollDue(m_fTimeCount, 1.0f)) Tick();
}

void CAITransition_CharacterOperateColliderTrigger::OnCharacterEnter() {
    // The signal is checked against the area's present state before it counts. Trigger switches
    // state before it returns, so it stays the last step.
    if (m_eType == eOperateType::Enter && CheckAchieve()) Trigger();
}

void CAITransition_CharacterOperateColliderTrigger::OnCharacterExit() {
    if (m_eType == eOperateType::Exit && CheckAchieve()) Trigger();
}

void CAITransition_CharacterOperateColliderTrigger::Unsubscribe() {
    m_subscriptions.Clear();
}

void CAITransition_MsgEvent::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // CheckAchieve is false for this kind, so Tick never fires it and Trigger is called directly.
    if (eEvent == m_eEvent) Trigger();
}

void CAITransition_OnHitBase::OnHeard(const sFightData& /*pFightData*/, const sFightResultData& pResultData) {
    // The flag separates the two hit kinds: CAITransition_OnHitSucc sets it and drops other
    // results, while CAITransition_OnHit lets each one through.
    if (m_bNormalOnly && pResultData.eResult != eFightResultEnum::Attack_Normal) return;
    Trigger();
}

CAITransition_ReceiveNoise::CAITransition_ReceiveNoise(CNoiseListener* pNoiseListener)
    : m_pNoiseListener(pNoiseListener) {}

void CAITransition_ReceiveNoise::OnActive() {
    if (m_pNoiseListener) {
        m_subscriptions.Add(*m_pNoiseListener, &CNoiseListener::onReceiveNoise, this,
                            &CAITransition_ReceiveNoise::OnReceiveNoise);
    }
}

void CAITransition_ReceiveNoise::OnReceiveNoise(engine::Node* pSource) {
    if (pSource) Trigger();
}

void CAITransition_ReceiveNoise::Unsubscribe() {
    m_subscriptions.Clear();
}
