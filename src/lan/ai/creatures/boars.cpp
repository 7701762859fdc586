/*
 * Builds the state graphs of three boar kinds. The first lays out four states at the root and
 * wires them itself. The other two read their record first, take the roaming frame and the chase,
 * strike and stand-off from `creature_graph`, and hang further fight states on the attack group
 * they get back. Those extra states are entered through transitions that the chase and the
 * stand-off share, so the trio has to exist before they are wired.
 */
#include "lan/ai/creatures/boars.h"

#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/call_states.h"
#include "lan/ai/states/fight_states.h"
#include "lan/ai/states/patrol_states.h"

namespace LAN {

namespace {

using namespace creature_graph;

}  // namespace

void CLanAIFSM_DaYeZhu::OnCreateState() {
    using S = eAIState;
    ILanAIFSM& root = *this;
    auto* pPartrol = AddNewLanState<CLanAIState_Partrol>(root, Id(S::Partrol), -1, "stand", "walk");
    auto* pWarning = AddNewLanState<CLanAIState_Warning>(root, Id(S::Warning), -1, "warning");
    auto* pSeek = AddNewLanState<CLanAIState_Seek>(root, Id(S::Seek), Id(S::Attack), "run", true, -1);
    // Strike and chase are each other's exit, so a fight alternates between them. The way out of
    // the fight hangs on the chase alone: when the fight ends during a strike, the strike first
    // hands back to the chase.
    AddNewLanState<CLanAIState_Attack>(root, Id(S::Attack), Id(S::Seek), "attack", false);
    SetInitializeState(pPartrol);
    if (pPartrol) {
        pPartrol->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::Warning), eFight::Watching));
        pPartrol->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::Seek), eFight::Fight));
    }
    if (pWarning) {
        pWarning->AddTransition(
            NewLanTransition<CLanAITransition_ExitFightObjState>(root, Id(S::Partrol), eFight::Watching));
        pWarning->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::Seek), eFight::Fight));
    }
    if (pSeek) {
        pSeek->AddTransition(NewLanTransition<CLanAITransition_ExitFightObjState>(root, Id(S::Partrol), eFight::Fight));
    }
}

void CLanAIFSM_HaoZhu::OnCreateState() {
    using S = eAIState;
    // Read before anything is added: without the record the machine gets no state at all, not even
    // the roaming.
    const auto* pData = GetData<CLanAIData_HaoZhu>();
    if (!pData) return;
    CLanAIHState* pAttack = AddRoamAndFight(*this, RoamIds<S>());
    if (!pAttack) return;
    const sFightTrio trio = AddChaseStrikeAndStandOff<S>(*pAttack);
    // A second ring beside the first: chase to strike, strike to stand-off, stand-off to chase, a
    // broken-off chase standing off too. None of its exits leads back to the first ring.
    AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_RotateAttackSeek), Id(S::Attack_RotateAttack), "run", true,
                                     Id(S::Attack_RotateAttackConfront), pData->Custom_fRotateAttackSeekStopDist);
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_RotateAttack), Id(S::Attack_RotateAttackConfront),
                                       "attack2", false);
    AddNewLanState<CLanAIState_Confront>(*pAttack, Id(S::Attack_RotateAttackConfront), Id(S::Attack_RotateAttackSeek),
                                         "stand", "move_yunjiasu", "move_pingyi");
    // Below the fraction, strictly, for the rest of the fight.
    ShareInChaseAndStandOff<CLanAITransition_HPPercent>(*this, *pAttack, trio, Id(S::Attack_RotateAttackSeek),
                                                        pData->Custom_fChangeRotateAttackHPPercent,
                                                        CLanAITransition_HPPercent::eCompareType::Low);
}

void CLanAIFSM_HaoZhuWang::OnCreateState() {
    using S = eAIState;
    const auto* pData = GetData<CLanAIData_HaoZhuWang>();
    if (!pData) return;
    CLanAIHState* pAttack = AddRoamAndFight(*this, RoamIds<S>());
    if (!pAttack) return;
    auto* pCall =
        AddNewLanState<CLanAIState_HaoZhuWang_Call>(*pAttack, Id(S::Attack_Call), Id(S::Attack_Confront), "call");
    const sFightTrio trio = AddChaseStrikeAndStandOff<S>(*pAttack);
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_RotateAttack), Id(S::Attack_Confront), "attack2", false);
    // Has to follow `AddChaseStrikeAndStandOff`, which makes the chase the group's first state;
    // set earlier, the call would be replaced by it.
    pAttack->SetInitializeState(pCall);
    // Both counters run on across the chase and the stand-off, the call's first.
    AddFightTimer(*this, *pAttack, trio, Id(S::Attack_Call), pData->Custom_fTimeGapCall);
    // Time in the strike does not count: with a gap of 10 s, 6 s of chasing and 4 s of standing
    // off make it due.
    AddFightTimer(*this, *pAttack, trio, Id(S::Attack_RotateAttack), pData->Custom_fTimeGapRotateAttack);
}

}  // namespace LAN
