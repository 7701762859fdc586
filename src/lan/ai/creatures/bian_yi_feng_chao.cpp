/*
 * Builds a nest that waits until it has a target and then fights until its fight object falls
 * idle. During the fight two sources feed the same spawning step: a timer polled at each update,
 * and the fight object's hit event. Wasps are not created but woken, as inactive children of a
 * node named in the creature's data. The listening starts when the fight state is entered and is
 * dropped on every way out of it.
 */
#include "lan/ai/creatures/bian_yi_feng_chao.h"

#include <string>

#include "ai/creatures/hive_blows.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/call_states.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"

namespace LAN {

namespace {

using creature_graph::Id;

}  // namespace

// Both states get -1 as their exit state, so the moves between them are given by the two
// transitions: a target starts the fight, and an idle fight object ends it.
void CLanAIFSM_BianYi_FengChao::OnCreateState() {
    using S = eAIState;
    ILanAIFSM& root = *this;
    auto* pPartrol = AddNewLanState<CLanAIState_Partrol>(root, Id(S::Partrol), -1, "stand", "");
    SetInitializeState(pPartrol);
    auto* pFight = AddNewLanState<CLanAIState_BianYi_FengChao_Fight>(root, Id(S::Fight), -1);
    if (pPartrol) pPartrol->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, Id(S::Fight)));
    if (pFight) {
        pFight->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::Partrol), creature_graph::eFight::Idle));
    }
}

// Old listening is dropped before the new one is added; otherwise entering twice would let one
// blow call the handler twice. The time of the last counted blow is not reset, so the spacing
// between blows holds across fights as well.
void CLanAIState_BianYi_FengChao_Fight::OnActive() {
    m_fTimeCount = 0;
    Unsubscribe();
    if (CLanFightObj* pFight = FightOf(*this))
        m_heard.Add(*pFight, &CLanFightObj::onHitSucc, this, &CLanAIState_BianYi_FengChao_Fight::OnHitSuccCallback);
}

void CLanAIState_BianYi_FengChao_Fight::OnUpdate() {
    const auto* pData = GetData<CLanAIData_BianYi_FengChao>();
    if (!pData) return;
    if (engine::PollDue(m_fTimeCount, pData->Custom_Call_Gap)) Spawn(pData->Custom_Call_Num);
}

// A buff's damage is turned away before Counts sees it, so that it cannot use up the half second
// between blows. If a blow counts at 10.0 seconds, one at 10.3 is dropped and one at 10.6 counts
// again.
void CLanAIState_BianYi_FengChao_Fight::OnHitSuccCallback(const sLanFightData& pFightData,
                                                          const sLanFightResultData& /*pResultData*/) {
    const auto* pData = GetData<CLanAIData_BianYi_FengChao>();
    if (pFightData.bAttackByBuff || !pData) return;
    if (!hive_blows::Counts(m_fLastHitTime, engine::Time::SinceSceneLoad())) return;
    Spawn(pData->Custom_Call_HitNum);
    hive_blows::Shake(BehaviorsOf(*this), BehaviorCallback{this, &CLanAIState_BianYi_FengChao_Fight::OnHitFinish});
}

// A shake that outlasts the fight (the nest has fallen, or gone back to waiting) sets nothing playing.
void CLanAIState_BianYi_FengChao_Fight::OnHitFinish(const std::string& /*szBehaviorName*/) {
    if (!owner() || owner()->GetCurState() != this) return;
    PlayBehavior(*this, hive_blows::kStandBehavior);
}

// Takes the children in order and skips those already active. With nNum 2 and only the first of
// four children out, the second and third wake and the fourth sleeps on. With too few sleepers it
// wakes those there are, and with 0 none.
void CLanAIState_BianYi_FengChao_Fight::Spawn(int nNum) {
    const auto* pData = GetData<CLanAIData_BianYi_FengChao>();
    engine::Node* pParent = pData ? pData->Custom_Call_Parent.Get() : nullptr;
    const engine::Node* pNest = transform();
    if (!pParent || !pNest) return;
    int nWoken = 0;
    for (engine::Node* pChild : pParent->Children()) {
        if (nWoken >= nNum) break;
        if (pChild->IsActiveSelf()) continue;
        // Moved before it is activated, so that a wasp does not show up first at the place where
        // it was last left.
        pChild->SetPosition(pNest->Position());
        pChild->SetActive(true);
        ++nWoken;
    }
}

void CLanAIState_BianYi_FengChao_Fight::Unsubscribe() {
    m_heard.Clear();
}

void CLanAIState_BianYi_FengChao_Fight::OnBreakOff() {
    m_fTimeCount = 0;
    Unsubscribe();
}

void CLanAIState_BianYi_FengChao_Fight::OnShutDown() {
    OnBreakOff();
}

// The hit handler is bound to this state, so the listening must not outlast it.
void CLanAIState_BianYi_FengChao_Fight::OnRelease() {
    Unsubscribe();
}

}  // namespace LAN
