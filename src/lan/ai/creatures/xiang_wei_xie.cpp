#include "lan/ai/creatures/xiang_wei_xie.h"

#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/call_states.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/fight_obj.h"

namespace LAN {

namespace {

using namespace creature_graph;

}  // namespace

void CLanAIFSM_XiangWeiXie::Describe(engine::Schema<CLanAIFSM_XiangWeiXie>& schema) {
    schema.Inherit<CLanAIFSM>();
    schema.Rpc("RpcSetHide", &CLanAIFSM_XiangWeiXie::RpcSetHide, engine::StateRpc);
}

// It roams, fights in a group of chase, strike and stand-off, and walks home when the fight is over; only from its
// roaming can it start a new fight.
void CLanAIFSM_XiangWeiXie::OnCreateState() {
    if (!GetData<CLanAIData_XiangWeiXie>()) return;
    using S = eAIState;
    ILanAIFSM& root = *this;
    auto* pPartrol = AddNewLanState<CLanAIState_Partrol>(root, Id(S::Partrol), -1, "stand", "walk");
    AddNewLanState<CLanAIState_QuitFight>(root, Id(S::QuitFight), Id(S::Partrol), "run");
    auto* pAttack = AddNewLanState<CLanAIHState>(root, Id(S::H_Attack), -1);
    if (pAttack) {
        AddNewLanState<CLanAIState_Confront>(*pAttack, Id(S::Attack_Confront), Id(S::Attack_Seek), "stand",
                                             "move_yunjiasu", "move_pingyi");
        AddNewLanState<CLanAIState_XiangWeiShe_Attack>(*pAttack, Id(S::Attack_Attack), Id(S::Attack_Confront),
                                                       engine::Callback<>{this, &CLanAIFSM_XiangWeiXie::OnAttackEnd},
                                                       "attack", false);
        auto* pSeek = AddNewLanState<CLanAIState_XiangWeiShe_Seek>(
            *pAttack, Id(S::Attack_Seek), Id(S::Attack_Attack), "run", true, Id(S::Attack_Confront),
            engine::Callback<>{this, &CLanAIFSM_XiangWeiXie::OnSeekActive});
        pAttack->SetInitializeState(pSeek);
        pAttack->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::QuitFight), eFight::Idle));
    }
    SetInitializeState(pPartrol);
    if (pPartrol) {
        pPartrol->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::H_Attack), eFight::Fight));
    }
}

// It starts hidden on every machine, and hears its hits on the host.
template <class TData>
void TLanAIFSM_HidingScorpion<TData>::OnActive() {
    m_bHide = false;
    SendHide(true);
    m_fLastHitTime = kNoHit;
    CLanEntity* pEntity = entity();
    if (!sendMessagesAllowed() || !pEntity || !pEntity->fightObj) return;
    Unsubscribe();
    m_heard.Add(*pEntity->fightObj, &CLanFightObj::onHit, this, &TLanAIFSM_HidingScorpion::OnHitCallBack);
}

// A scorpion that no longer thinks is shown.
template <class TData>
void TLanAIFSM_HidingScorpion<TData>::OnShutDown() {
    Unsubscribe();
    m_fLastHitTime = kNoHit;
    SendHide(false);
}

template <class TData>
void TLanAIFSM_HidingScorpion<TData>::OnRelease() {
    Unsubscribe();
}

template <class TData>
void TLanAIFSM_HidingScorpion<TData>::Unsubscribe() {
    m_heard.Clear();
}

// Sent even when nothing would change; each machine skips what it already shows. Only a host can tell the others.
template <class TData>
void TLanAIFSM_HidingScorpion<TData>::SendHide(bool bHide) {
    if (!IsServer()) return;
    SendToAll(&TLanAIFSM_HidingScorpion::RpcSetHide, bHide);
}

template <class TData>
void TLanAIFSM_HidingScorpion<TData>::RpcSetHide(bool bHide) {
    const auto* pData = this->template GetData<TData>();
    if (bHide == m_bHide || !pData) return;
    m_bHide = bHide;
    if (engine::Node* pUI = pData->Custom_pHideUIRoot.Get()) pUI->SetActive(!m_bHide);
}

// Every hit as it comes, before it is resolved: a blocked one shows the scorpion too.
template <class TData>
void TLanAIFSM_HidingScorpion<TData>::OnHitCallBack(const sLanFightData& /*pData*/) {
    m_fLastHitTime = engine::Time::SinceSceneLoad();
    SendHide(false);
}

template <class TData>
bool TLanAIFSM_HidingScorpion<TData>::IsDead() const {
    const CLanEntity* pEntity = entity();
    return pEntity && pEntity->fightObj && pEntity->fightObj->IsDead();
}

// The host hides it again once the last hit has been shown long enough, unless a strike holds it in sight.
template <class TData>
void TLanAIFSM_HidingScorpion<TData>::OnUpdate() {
    if (!sendMessagesAllowed() || IsDead() || m_bHide || m_bHideLock) return;
    const auto* pData = this->template GetData<TData>();
    if (!pData || m_fLastHitTime == kNoHit) return;
    if (engine::Time::SinceSceneLoad() - m_fLastHitTime < pData->Custom_fOnHitShowTime) return;
    m_fLastHitTime = kNoHit;
    SendHide(true);
}

// Every machine, after the frame's updates: a dead scorpion keeps the look it had.
template <class TData>
void TLanAIFSM_HidingScorpion<TData>::OnLateUpdate() {
    if (IsDead()) return;
    m_fCurAlpha = StepHidingFade(GetNode(), m_bHide, m_fCurAlpha);
}

template <class TData>
void TLanAIFSM_HidingScorpion<TData>::ShowLocked() {
    m_bHideLock = true;
    SendHide(false);
}

// A hit still being shown keeps the scorpion in sight until its time is up.
template <class TData>
void TLanAIFSM_HidingScorpion<TData>::EndLocked() {
    m_bHideLock = false;
    if (m_fLastHitTime != kNoHit && m_fLastHitTime <= engine::Time::SinceSceneLoad()) return;
    SendHide(true);
}

template class TLanAIFSM_HidingScorpion<CLanAIData_XiangWeiXie>;
template class TLanAIFSM_HidingScorpion<CLanAIData_XiangWeiXie_Boss>;

void CLanAIFSM_XiangWeiXie_Boss::Describe(engine::Schema<CLanAIFSM_XiangWeiXie_Boss>& schema) {
    schema.Inherit<CLanAIFSM>();
    schema.Rpc("RpcSetHide", &CLanAIFSM_XiangWeiXie_Boss::RpcSetHide, engine::StateRpc);
}

// It roams, helps its friends and fights in a group whose chase and stand-off count three timers on across visits:
// the second sting, the leap and the call, in that order, each with its chase to its own distance first.
void CLanAIFSM_XiangWeiXie_Boss::OnCreateState() {
    const auto* pData = GetData<CLanAIData_XiangWeiXie_Boss>();
    if (!pData) return;
    using S = eAIState;
    CLanAIHState* pAttack = AddRoamAndFight(*this, RoamIds<S>());
    if (!pAttack) return;
    const engine::Callback<> onShow{this, &CLanAIFSM_XiangWeiXie_Boss::OnShowStart};
    const engine::Callback<> onEnd{this, &CLanAIFSM_XiangWeiXie_Boss::OnShowEnd};
    const int nConfront = Id(S::Attack_Confront);
    auto* pSeek = AddNewLanState<CLanAIState_XiangWeiXie_Boss_Seek>(*pAttack, Id(S::Attack_Seek), Id(S::Attack_Attack),
                                                                    "run", true, nConfront, onShow);
    AddNewLanState<CLanAIState_XiangWeiXie_Boss_Attack>(*pAttack, Id(S::Attack_Attack), nConfront, onEnd, "attack",
                                                        false);
    auto* pConfront = AddNewLanState<CLanAIState_Confront>(*pAttack, nConfront, Id(S::Attack_Seek), "stand",
                                                           "move_yunjiasu", "move_pingyi");
    AddNewLanState<CLanAIState_XiangWeiXie_Boss_Seek>(*pAttack, Id(S::Attack_Attack2_Seek), Id(S::Attack_Attack2),
                                                      "run", true, nConfront, pData->Custom_fDistAttack2Seek, onShow);
    AddNewLanState<CLanAIState_XiangWeiXie_Boss_Attack>(*pAttack, Id(S::Attack_Attack2), nConfront, onEnd, "attack2",
                                                        false);
    AddNewLanState<CLanAIState_XiangWeiXie_Boss_Seek>(*pAttack, Id(S::Attack_Fly_Seek), Id(S::Attack_Fly_Attack), "run",
                                                      true, nConfront, pData->Custom_fDistAttackFly, onShow);
    AddNewLanState<CLanAIState_XiangWeiXie_Boss_Attack>(*pAttack, Id(S::Attack_Fly_Attack), nConfront, onEnd,
                                                        "attack_fly", false);
    AddNewLanState<CLanAIState_XiangWeiXie_Boss_Call>(*pAttack, Id(S::Attack_Call), nConfront, "call", onShow, onEnd);
    pAttack->SetInitializeState(pSeek);
    // Each timer is one object that the chase and the stand-off hold together.
    const auto TimeCount = [&](int nTargetID, float fTargetTime) {
        return Shared<CLanAITransition_TimeCount>(*this, *pAttack, nTargetID, fTargetTime, false);
    };
    ILanAITransition* pSting = TimeCount(Id(S::Attack_Attack2_Seek), pData->Custom_fTimeAttack2);
    ILanAITransition* pLeap = TimeCount(Id(S::Attack_Fly_Seek), pData->Custom_fTimeAttackFly);
    ILanAITransition* pCall = TimeCount(Id(S::Attack_Call), pData->Custom_fTimeCall);
    for (CLanAIState* pState : {static_cast<CLanAIState*>(pSeek), static_cast<CLanAIState*>(pConfront)}) {
        AddShared(pState, pSting);
        AddShared(pState, pLeap);
        AddShared(pState, pCall);
    }
}

void CLanAIFSM_XiangWeiXie_Boss::OnActive() {
    const auto* pData = GetData<CLanAIData_XiangWeiXie_Boss>();
    if (!pData) return;
    TLanAIFSM_HidingScorpion::OnActive();
    ResetCallGroup(pData->Custom_Call_Parent.Get());
}

}  // namespace LAN
