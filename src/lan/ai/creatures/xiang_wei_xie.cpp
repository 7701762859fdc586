#include "lan/ai/creatures/xiang_wei_xie.h"

#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/fight_obj.h"

namespace LAN {

namespace {

using eFight = CLanFightObj::eFightObjState;

template <class E>
constexpr int Id(E eState) {
    return static_cast<int>(eState);
}

}  // namespace

void CLanAIFSM_XiangWeiXie::Describe(engine::Schema<CLanAIFSM_XiangWeiXie>& schema) {
    schema.Inherit<CLanAIFSM>();
    schema.Rpc("RpcSetHide", &CLanAIFSM_XiangWeiXie::RpcSetHide);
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
void CLanAIFSM_XiangWeiXie::OnActive() {
    m_bHide = false;
    SendHide(true);
    m_fLastHitTime = kNoHit;
    CLanEntity* pEntity = entity();
    if (!sendMessagesAllowed() || !pEntity || !pEntity->fightObj) return;
    Unsubscribe();
    m_pHeard = pEntity->fightObj;
    m_pHeard->onHit.Add(this, &CLanAIFSM_XiangWeiXie::OnHitCallBack);
}

// A scorpion that no longer thinks is shown.
void CLanAIFSM_XiangWeiXie::OnShutDown() {
    Unsubscribe();
    m_fLastHitTime = kNoHit;
    SendHide(false);
}

void CLanAIFSM_XiangWeiXie::OnRelease() {
    Unsubscribe();
}

void CLanAIFSM_XiangWeiXie::Unsubscribe() {
    if (CLanFightObj* pFight = m_pHeard.Get()) pFight->onHit.Remove(this, &CLanAIFSM_XiangWeiXie::OnHitCallBack);
    m_pHeard = nullptr;
}

// Sent even when nothing would change; each machine skips what it already shows. Only a host can tell the others.
void CLanAIFSM_XiangWeiXie::SendHide(bool bHide) {
    if (!IsServer()) return;
    SendToAll(&CLanAIFSM_XiangWeiXie::RpcSetHide, bHide);
}

void CLanAIFSM_XiangWeiXie::RpcSetHide(bool bHide) {
    const auto* pData = GetData<CLanAIData_XiangWeiXie>();
    if (bHide == m_bHide || !pData) return;
    m_bHide = bHide;
    if (engine::Node* pUI = pData->Custom_pHideUIRoot.Get()) pUI->SetActive(!m_bHide);
}

// Every hit as it comes, before it is resolved: a blocked one shows the scorpion too.
void CLanAIFSM_XiangWeiXie::OnHitCallBack(const sLanFightData& /*pData*/) {
    m_fLastHitTime = engine::Time::SinceSceneLoad();
    SendHide(false);
}

bool CLanAIFSM_XiangWeiXie::IsDead() const {
    const CLanEntity* pEntity = entity();
    return pEntity && pEntity->fightObj && pEntity->fightObj->IsDead();
}

// The host hides it again once the last hit has been shown long enough, unless a strike holds it in sight.
void CLanAIFSM_XiangWeiXie::OnUpdate() {
    if (!sendMessagesAllowed() || IsDead() || m_bHide || m_bHideLock) return;
    const auto* pData = GetData<CLanAIData_XiangWeiXie>();
    if (!pData || m_fLastHitTime == kNoHit) return;
    if (engine::Time::SinceSceneLoad() - m_fLastHitTime < pData->Custom_fOnHitShowTime) return;
    m_fLastHitTime = kNoHit;
    SendHide(true);
}

// Every machine, after the frame's updates: a dead scorpion keeps the look it had.
void CLanAIFSM_XiangWeiXie::OnLateUpdate() {
    if (IsDead()) return;
    m_fCurAlpha = StepHidingFade(GetNode(), m_bHide, m_fCurAlpha);
}

void CLanAIFSM_XiangWeiXie::OnSeekActive() {
    m_bHideLock = true;
    SendHide(false);
}

// A hit still being shown keeps the scorpion in sight until its time is up.
void CLanAIFSM_XiangWeiXie::OnAttackEnd() {
    m_bHideLock = false;
    if (m_fLastHitTime != kNoHit && m_fLastHitTime <= engine::Time::SinceSceneLoad()) return;
    SendHide(true);
}

}  // namespace LAN
