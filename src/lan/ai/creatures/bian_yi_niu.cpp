#include "lan/ai/creatures/bian_yi_niu.h"

#include "ai/states/self_buff_impl.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/ai/states/fight_states.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

namespace {

using eFight = CLanFightObj::eFightObjState;
using creature_graph::Id;
constexpr float kSearchGap = 0.2f;

/// The ids of a warning graph, and what sets the bull's apart from the wasp's.
struct sWarningGraph {
    /// -1: the patrol state stands at the root and carries the roaming transitions itself.
    int nPartrolGroup = -1;
    int nPartrol = 0;
    int nQuitFight = 0;
    int nWarning = 0;
    int nSupport = 0;
    int nAttack = 0;
    int nSeek = 0;
    int nStrike = 0;
    int nConfront = 0;
    /// The warning state's exit; the state never leaves through it, so the wasp has none.
    int nWarningExit = -1;
    /// Whether a fight gives way to helping a friend.
    bool bSupportFromFight = false;
    const char* szConfrontIdle = "stand";
};

/// Roams watching, warns, helps, fights and goes home. `TAttack` is the fight group's class.
template <class TAttack>
void BuildWarningGraph(CLanAIFSM& machine, const sWarningGraph& ids) {
    ILanAIFSM& root = machine;
    CLanAIState* pRoam = nullptr;
    if (ids.nPartrolGroup >= 0) {
        auto* pGroup = AddNewLanState<CLanAIHState>(root, ids.nPartrolGroup, -1);
        if (pGroup) {
            pGroup->SetInitializeState(AddNewLanState<CLanAIState_PartrolTickFindTarget>(
                *pGroup, ids.nPartrol, -1, "stand", "walk", kSearchGap, true, false));
        }
        pRoam = pGroup;
    } else {
        pRoam = AddNewLanState<CLanAIState_PartrolTickFindTarget>(root, ids.nPartrol, -1, "stand", "walk", kSearchGap,
                                                                  true, false);
    }
    machine.SetInitializeState(pRoam);
    const int nRoam = ids.nPartrolGroup >= 0 ? ids.nPartrolGroup : ids.nPartrol;
    auto* pWarning = AddNewLanState<CLanAIState_Warning>(root, ids.nWarning, ids.nWarningExit, "warning");
    auto* pSupport = AddNewLanState<CLanAIState_Support>(root, ids.nSupport, ids.nQuitFight, "stand", "run");
    auto* pQuitFight = AddNewLanState<CLanAIState_QuitFight>(root, ids.nQuitFight, nRoam, "run");
    auto* pAttack = AddNewLanState<TAttack>(root, ids.nAttack, ids.nQuitFight);
    if (pAttack) {
        pAttack->SetInitializeState(
            AddNewLanState<CLanAIState_Seek>(*pAttack, ids.nSeek, ids.nStrike, "run", true, ids.nConfront));
        AddNewLanState<CLanAIState_Attack>(*pAttack, ids.nStrike, ids.nConfront, "attack", false);
        AddNewLanState<CLanAIState_Confront>(*pAttack, ids.nConfront, ids.nSeek, ids.szConfrontIdle, "move_yunjiasu",
                                             "move_pingyi");
    }

    for (CLanAIState* pState : {pRoam, static_cast<CLanAIState*>(pWarning)}) {
        if (!pState) continue;
        const int nOnWatched = pState == pRoam ? ids.nWarning : ids.nQuitFight;
        const eFight eOnWatched = pState == pRoam ? eFight::Watching : eFight::Idle;
        pState->AddTransition(NewLanTransition<CLanAITransition_EnterFightObjState>(root, nOnWatched, eOnWatched));
        pState->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, ids.nSupport));
        pState->AddTransition(NewLanTransition<CLanAITransition_EnterFightObjState>(root, ids.nAttack, eFight::Fight));
    }
    if (pSupport) pSupport->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, ids.nAttack));
    if (pQuitFight) {
        pQuitFight->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, ids.nAttack));
        pQuitFight->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, ids.nSupport));
    }
    if (pAttack) {
        pAttack->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, ids.nQuitFight, eFight::Idle));
        if (ids.bSupportFromFight)
            pAttack->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, ids.nSupport));
    }
}

template <class TAttack>
void BuildGroupedWarningGraph(CLanAIFSM& machine) {
    using S = CLanAIFSM_BianYiNiu::eAIState;
    BuildWarningGraph<TAttack>(machine, {.nPartrolGroup = Id(S::H_Partrol),
                                         .nPartrol = Id(S::Partrol_Partrol),
                                         .nQuitFight = Id(S::QuitFight),
                                         .nWarning = Id(S::Warning),
                                         .nSupport = Id(S::Support),
                                         .nAttack = Id(S::H_Attack),
                                         .nSeek = Id(S::Attack_Seek),
                                         .nStrike = Id(S::Attack_Attack),
                                         .nConfront = Id(S::Attack_Confront),
                                         .nWarningExit = Id(S::H_Partrol),
                                         .bSupportFromFight = true});
}

}  // namespace

void CLanAIFSM_BianYiNiu::Describe(engine::Schema<CLanAIFSM_BianYiNiu>& schema) {
    schema.Inherit<CLanAIFSM>();
}

void CLanAIFSM_BianYiNiu::OnCreateState() {
    BuildGroupedWarningGraph<CLanAIHState_BianYiNiu_Attack>(*this);
}

void CLanAIFSM_DuJiaoShou::Describe(engine::Schema<CLanAIFSM_DuJiaoShou>& schema) {
    schema.Inherit<CLanAIFSM>();
}

void CLanAIFSM_DuJiaoShou::OnCreateState() {
    BuildGroupedWarningGraph<CLanAIHState_DuJiaoShou_Attack>(*this);
}

void CLanAIFSM_BianYi_DuFeng::Describe(engine::Schema<CLanAIFSM_BianYi_DuFeng>& schema) {
    schema.Inherit<CLanAIFSM>();
}

void CLanAIFSM_BianYi_DuFeng::OnCreateState() {
    using S = eAIState;
    BuildWarningGraph<CLanAIHState>(*this, {.nPartrol = Id(S::Partrol),
                                            .nQuitFight = Id(S::QuitFight),
                                            .nWarning = Id(S::Warning),
                                            .nSupport = Id(S::Support),
                                            .nAttack = Id(S::H_Attack),
                                            .nSeek = Id(S::Attack_Seek),
                                            .nStrike = Id(S::Attack_Attack),
                                            .nConfront = Id(S::Attack_Confront),
                                            .szConfrontIdle = "warning"});
}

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

template <class TData>
void CLanAIHState_SelfBuffAttack<TData>::OnUpdate() {
    CLanAIHState::OnUpdate();
    const auto* pData = GetData<TData>();
    if (!pData) return;
    self_buff::Tick(m_fTimeCount, engine::Time::Delta(), pData->Custom_AddBuff_TimeGap, pData->Custom_AddBuff_ID,
                    EntityOf(*this));
}

template class CLanAIHState_SelfBuffAttack<CLanAIData_BianYiNiu>;
template class CLanAIHState_SelfBuffAttack<CLanAIData_DuJiaoShou>;

}  // namespace LAN
