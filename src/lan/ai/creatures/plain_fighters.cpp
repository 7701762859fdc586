#include "lan/ai/creatures/plain_fighters.h"

#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/ai/states/fight_states.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_data.h"

namespace LAN {

namespace {

using namespace creature_graph;

/// Of length one in the plane; zero for a vector without a flat part.
engine::Vec3 FlatUnit(engine::Vec3 v3) {
    return engine::ToVec3(engine::Normalized(engine::Flat(v3)));
}

}  // namespace

// It needs no record of its own to fight. One answer to a blow serves the chase, the first blow and the stand-off, so
// that blows during the second attack do not start it again.
void CLanAIFSM_CiQiu::OnCreateState() {
    using S = eAIState;
    CLanAIHState* pAttack = AddRoamAndFight(*this, RoamIds<S>());
    if (!pAttack) return;
    const sFightTrio trio = AddChaseStrikeAndStandOff<S>(*pAttack);
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Attack2), Id(S::Attack_Attack), "attack2", false);
    pAttack->SetInitializeState(trio.pStrike);
    ILanAITransition* pOnHit = Shared<CLanAITransition_OnHit>(*this, *pAttack, Id(S::Attack_Attack2));
    for (CLanAIState* pState : {trio.pSeek, trio.pStrike, trio.pConfront}) AddShared(pState, pOnHit);
}

void CLanAIFSM_CiQiu::OnActive() {
    CLanEntity* pEntity = entity();
    if (!pEntity || !pEntity->fightObj) return;
    Unsubscribe();
    m_heard.Add(*pEntity->fightObj, &CLanFightObj::onHit, this, &CLanAIFSM_CiQiu::OnHitCallBack);
}

void CLanAIFSM_CiQiu::OnShutDown() {
    Unsubscribe();
}

void CLanAIFSM_CiQiu::OnRelease() {
    Unsubscribe();
}

void CLanAIFSM_CiQiu::Unsubscribe() {
    m_heard.Clear();
}

// The direction came from the other machine: it is kept flat and of length one, so that the roll it steers goes no
// farther than its own distance and never out of the plane.
void CLanAIFSM_CiQiu::OnHitCallBack(const sLanFightData& pData) {
    const engine::Vec3 v3Dir = FlatUnit(pData.v3AttackDir);
    if (v3Dir != engine::Vec3{}) {
        m_v3OnHitDir = v3Dir;
        return;
    }
    const engine::Vec3 v3Pos = GetNode().Position();
    m_v3OnHitDir = FlatUnit({v3Pos.x - pData.v3AttackPos.x, v3Pos.y - pData.v3AttackPos.y, 0});
}

// Chase, blow, hide and chase again, through the exits; it has no stand-off.
void CLanAIFSM_EGui::OnCreateState() {
    const auto* pData = GetData<CLanAIData_EGui>();
    if (!pData) return;
    using S = eAIState;
    CLanAIHState* pAttack =
        AddRoamAndFight(*this, RoamIds<S>(), {.szStand = "stand", .szWalk = "walk", .szRun = "walk"});
    if (!pAttack) return;
    pAttack->SetInitializeState(
        AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_Seek), Id(S::Attack_Attack), "walk", true, -1));
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Attack), Id(S::Attack_Hide), "attack", false);
    AddNewLanState<CLanAIState_EGui_Hide>(*pAttack, Id(S::Attack_Hide), Id(S::Attack_Seek), "hide", "hide_keep",
                                          "hide_end", pData->Custom_fHideTimeKeep);
}

void CLanAIState_EGui_Hide::OnActive() {
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors) return;
    pBehaviors->SetBehavior(m_szHideBehaviorName, nullptr, nullptr, nullptr,
                            {this, &CLanAIState_EGui_Hide::OnHideFinish}, false);
}

void CLanAIState_EGui_Hide::OnHideFinish(const std::string& /*szName*/) {
    const auto* pData = GetData<CLanAIData_EGui>();
    if (!pData) return;
    PlayBehavior(*this, m_szHideKeepBehaviorName);
    CLanEntity* pEntity = entity();
    if (CLanBuffPart* pBuffs = pEntity ? pEntity->buffPart.Get() : nullptr) {
        pBuffs->AddBuff(pData->Custom_nHideAddBuffID, pEntity);
    }
    m_fHideTimeCount = 0;
}

// The count runs from the first frame, also while it still sinks away.
void CLanAIState_EGui_Hide::OnUpdate() {
    m_fHideTimeCount += engine::Time::Delta();
    if (m_fHideTimeCount <= m_fHideTimeKeep) return;
    m_fHideTimeCount = 0;
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors) return;
    pBehaviors->SetBehavior(m_szHideEndBehaviorName, nullptr, nullptr, nullptr,
                            {this, &CLanAIState_EGui_Hide::OnHideEndFinish}, false);
}

void CLanAIState_EGui_Hide::OnHideEndFinish(const std::string& /*szName*/) {
    GoToExitState();
}

// Its buff goes with the hiding, however the hiding ends.
void CLanAIState_EGui_Hide::Leave() {
    const auto* pData = GetData<CLanAIData_EGui>();
    if (!pData) return;
    RemoveBehaviors(*this, {m_szHideBehaviorName});
    CLanEntity* pEntity = entity();
    if (CLanBuffPart* pBuffs = pEntity ? pEntity->buffPart.Get() : nullptr) {
        pBuffs->RemoveBuff(pData->Custom_nHideAddBuffID);
    }
}

// The egg-thrower's fight with a fire stream besides: the throw is straight away; the stream closes in first.
void CLanAIFSM_HuoYan::OnCreateState() {
    const auto* pData = GetData<CLanAIData_HuoYan>();
    if (!pData) return;
    using S = eAIState;
    CLanAIHState* pAttack = AddRoamAndFight(*this, RoamIds<S>());
    if (!pAttack) return;
    const auto states = AddChaseStrikeAndStandOff<S>(*pAttack);
    AddThrow<S>(*this, *pAttack, states, pData->Custom_fTimeGapAttackThrow);
    const int nConfront = Id(S::Attack_Confront);
    AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_Attack2_Seek), Id(S::Attack_Attack2), "run", true,
                                     nConfront);
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Attack2), nConfront, "attack2", false);
    AddFightTimer(*this, *pAttack, states, Id(S::Attack_Attack2_Seek), pData->Custom_fTimeGapAttack2);
}

void CLanAIFSM_JuWen::OnCreateState() {
    const auto* pData = GetData<CLanAIData_JuWen>();
    if (!pData) return;
    using S = eAIState;
    CLanAIHState* pAttack = AddRoamAndFight(*this, RoamIds<S>());
    if (!pAttack) return;
    const auto states = AddChaseStrikeAndStandOff<S>(*pAttack);
    const int nConfront = Id(S::Attack_Confront);
    AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_Fly_Seek), Id(S::Attack_Fly), "run", true, nConfront,
                                     pData->Custom_fDistSeekFlyAttack);
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Fly), Id(S::Attack_Fly_End), "attack_fly", false);
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Fly_End), nConfront, "attack_fly_end", false);
    AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_Attack2_Seek), Id(S::Attack_Attack2), "run", true,
                                     nConfront, pData->Custom_fDistSeekAttack);
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Attack2), nConfront, "attack2", false);
    AddFightTimer(*this, *pAttack, states, Id(S::Attack_Fly_Seek), pData->Custom_fTimeGapFlyAttack);
    AddFightTimer(*this, *pAttack, states, Id(S::Attack_Attack2_Seek), pData->Custom_fTimeGapAttack);
}

}  // namespace LAN
