#include "lan/ai/creatures/spiders.h"

#include "engine/net/network_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/call_states.h"
#include "lan/ai/states/fight_states.h"

namespace LAN {

namespace {

using namespace creature_graph;

/// The roaming frame of the spiders that do not warn: only their roaming, not their fight, answers a friend's call.
template <class S>
CLanAIHState* AddSpiderRoam(CLanAIFSM& machine) {
    sRoamIds ids = RoamIds<S>();
    ids.bFriendInNeedBreaksOffFight = false;
    return AddRoamAndFight(machine, ids);
}

}  // namespace

void CLanAIFSM_DaZhiZhu::OnCreateState() {
    if (CLanAIHState* pAttack = AddSpiderRoam<eAIState>(*this)) {
        AddChaseStrikeAndStandOff<eAIState>(*pAttack, "stand", true);
    }
}

void CLanAIFSM_DaZhiZhu::OnShutDown() {
    ReleaseBrood();
}

void CLanAIFSM_DaZhiZhu::ReleaseBrood() {
    if (!engine::NetworkManager::ServerActiveHere()) return;
    const auto* pData = GetData<CLanAIData_DaZhiZhu>();
    if (!pData || !pData->Custom_Call_Parent || pData->Custom_listSpawnPoint.empty()) return;
    const engine::Node& self = GetNode();
    for (const engine::Ref<engine::Node>& pPoint : pData->Custom_listSpawnPoint) {
        if (!pPoint) continue;
        const bool bValid = IsValidSpawnPoint(pPoint->Position(), self.Position());
        PlaceCallMember(pData->Custom_Call_Parent.Get(), bValid ? pPoint->Position() : self.Position(),
                        bValid ? pPoint->Angles() : self.Angles());
    }
}

void CLanAIFSM_Xiaozhizhu::OnCreateState() {
    if (CLanAIHState* pAttack = AddSpiderRoam<eAIState>(*this)) {
        AddChaseStrikeAndStandOff<eAIState>(*pAttack);
    }
}

void CLanAIFSM_Duzhizhu::OnCreateState() {
    // It rears at whoever watches it, and stands off rearing.
    sWarningIds ids = WarningIds<eAIState>();
    ids.bStartStandingOff = true;
    AddWarningAndFight(*this, ids);
}

// Both counts start again each time the fight group is entered, so that a call restarts them; the call itself leaves
// straight back to the fight, which begins again at the chase.
void CLanAIFSM_Muzhizhu::OnCreateState() {
    const auto* pData = GetData<CLanAIData_Muzhizhu>();
    if (!pData) return;
    using S = eAIState;
    sWarningIds ids = WarningIds<S>();
    ids.bLookForWatchers = false;
    AddWarningAndFight(*this, ids);
    auto* pAttack = dynamic_cast<CLanAIHState*>(GetState(Id(S::H_Attack)));
    if (!pAttack) return;
    ILanAIFSM& root = *this;
    pAttack->AddTransition(
        NewLanTransition<CLanAITransition_TimeCount>(root, Id(S::Call), pData->Custom_fTimeCall, true));
    pAttack->AddTransition(
        NewLanTransition<CLanAITransition_HitTotalValue>(root, Id(S::Call), pData->Custom_nReduceHpCall));
    AddNewLanState<CLanAIState_Muzhizhu_Call>(root, Id(S::Call), Id(S::H_Attack), "call", "hide", "hide_end");
}

// Its two timers belong to the stand-off alone and keep their time from one stand-off to the next.
void CLanAIFSM_ZhiZhuWang::OnCreateState() {
    const auto* pData = GetData<CLanAIData_ZhiZhuWang>();
    if (!pData) return;
    using S = eAIState;
    CLanAIHState* pAttack = AddRoamAndFight(*this, RoamIds<S>());
    if (!pAttack) return;
    const int nConfront = Id(S::Attack_Confront);
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Attack), nConfront, "attack", true);
    auto* pConfront = AddNewLanState<CLanAIState_Confront>(*pAttack, nConfront, Id(S::Attack_Attack), "stand",
                                                           "move_yunjiasu", "move_pingyi");
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Throw), nConfront, "throw", false);
    auto* pCall = AddNewLanState<CLanAIState_ZhiZhuWang_Call>(*pAttack, Id(S::Attack_Call), nConfront, "call");
    pAttack->SetInitializeState(pCall);
    if (pConfront) {
        pConfront->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(*pAttack, Id(S::Attack_Call),
                                                                              pData->Custom_fCallTimeGap, false));
        pConfront->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(*pAttack, Id(S::Attack_Throw),
                                                                              pData->Custom_fThrowTimeGap, false));
    }
}

void CLanAIFSM_ZhiZhuWang::OnActive() {
    const auto* pData = GetData<CLanAIData_ZhiZhuWang>();
    if (!pData || !pData->Custom_Call_Parent) return;
    ResetCallGroup(pData->Custom_Call_Parent.Get());
    ResetCallGroup(pData->Custom_Call_MiniParent.Get());
}

}  // namespace LAN
