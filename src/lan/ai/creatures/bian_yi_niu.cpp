/*
 * Builds three creature graphs from one shared warning-and-fight graph. Two of them change some of
 * its settings and put in an attack group of their own, which also gives the creature a buff at
 * intervals while the group is active; the third takes the graph as it comes.
 */
#include "lan/ai/creatures/bian_yi_niu.h"

#include "ai/states/self_buff_impl.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/combat/buff_part.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

namespace {

using creature_graph::Id;

// Has the form of function the graph builder expects, so that the builder can add an attack group
// without knowing its type.
template <class TAttack>
CLanAIHState* MakeSelfBuffAttack(ILanAIFSM& owner, int nStateID, int nExitStateID) {
    return AddNewLanState<TAttack>(owner, nStateID, nExitStateID);
}

/// The bull's graph: the roaming in a group of its own, and a fight that gives way to helping a friend.
void AddGroupedWarningAndFight(CLanAIFSM& machine, creature_graph::MakeAttackGroup make) {
    using S = CLanAIFSM_BianYiNiu::eAIState;
    // The ids are the bull's whichever machine is passed in, so a machine built here must number
    // its states as the bull does.
    creature_graph::sWarningIds ids = creature_graph::WarningIds<S>();
    ids.nWarningExit = Id(S::H_Partrol);
    ids.bFriendInNeedBreaksOffFight = true;
    ids.szConfrontIdle = "stand";
    creature_graph::AddWarningAndFight(machine, ids, make);
}

}  // namespace

void CLanAIFSM_BianYiNiu::OnCreateState() {
    AddGroupedWarningAndFight(*this, &MakeSelfBuffAttack<CLanAIHState_BianYiNiu_Attack>);
}

void CLanAIFSM_DuJiaoShou::OnCreateState() {
    AddGroupedWarningAndFight(*this, &MakeSelfBuffAttack<CLanAIHState_DuJiaoShou_Attack>);
}

void CLanAIFSM_BianYi_DuFeng::OnCreateState() {
    creature_graph::AddWarningAndFight(*this, creature_graph::WarningIds<eAIState>());
}

// The count starts from zero at each entry, so time gathered in one fight does not bring the buff
// forward in the next.
template <class TData>
void CLanAIHState_SelfBuffAttack<TData>::OnActive() {
    CLanAIHState::OnActive();
    m_fTimeCount = 0;
}

template <class TData>
void CLanAIHState_SelfBuffAttack<TData>::OnBreakOff() {
    CLanAIHState::OnBreakOff();
    m_fTimeCount = 0;
}

template <class TData>
void CLanAIHState_SelfBuffAttack<TData>::OnShutDown() {
    CLanAIHState::OnShutDown();
    m_fTimeCount = 0;
}

// The base update comes first because it runs the group's inner states; the buff timer is an
// addition to it and stands still without data.
template <class TData>
void CLanAIHState_SelfBuffAttack<TData>::OnUpdate() {
    CLanAIHState::OnUpdate();
    const auto* pData = GetData<TData>();
    if (!pData) return;
    self_buff::Tick(m_fTimeCount, engine::Time::Delta(), pData->Custom_AddBuff_TimeGap, pData->Custom_AddBuff_ID,
                    EntityOf(*this));
}

// The template's bodies are in this file, so each data type it is used with needs a line here.
template class CLanAIHState_SelfBuffAttack<CLanAIData_BianYiNiu>;
template class CLanAIHState_SelfBuffAttack<CLanAIData_DuJiaoShou>;

}  // namespace LAN
