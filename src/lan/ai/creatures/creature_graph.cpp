#include "lan/ai/creatures/creature_graph.h"

#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/fight_states.h"
#include "lan/ai/states/patrol_states.h"

namespace LAN::creature_graph {

void AddShared(CLanAIState* pState, ILanAITransition* pShared) {
    if (pState && pShared) pState->AddTransition(std::make_unique<CLanAISharedTransition>(*pShared));
}

CLanAIHState* AddRoamAndFight(CLanAIFSM& machine, const sRoamIds& ids, const sRoamMoves& moves) {
    ILanAIFSM& root = machine;
    CLanAIState* pRoam = nullptr;
    if (ids.nPartrolGroup >= 0) {
        auto* pGroup = AddNewLanState<CLanAIHState>(root, ids.nPartrolGroup, -1);
        if (pGroup) {
            auto* pPartrol = AddNewLanState<CLanAIState_PartrolTickFindTarget>(*pGroup, ids.nPartrol, -1, moves.szStand,
                                                                               moves.szWalk, kSearchGap, true, false);
            pGroup->SetInitializeState(pPartrol);
        }
        pRoam = pGroup;
    } else {
        pRoam = AddNewLanState<CLanAIState_PartrolTickFindTarget>(root, ids.nPartrol, -1, moves.szStand, moves.szWalk,
                                                                  kSearchGap, true, false);
    }
    const int nRoamID = ids.nPartrolGroup >= 0 ? ids.nPartrolGroup : ids.nPartrol;
    auto* pQuitFight = AddNewLanState<CLanAIState_QuitFight>(root, ids.nQuitFight, nRoamID, moves.szRun);
    auto* pSupport =
        AddNewLanState<CLanAIState_Support>(root, ids.nSupport, ids.nQuitFight, moves.szStand, moves.szRun);
    auto* pAttack = AddNewLanState<CLanAIHState>(root, ids.nAttack, ids.nQuitFight);
    machine.SetInitializeState(pRoam);
    if (pRoam) {
        pRoam->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, ids.nSupport));
        pRoam->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, ids.nFightStart, eFight::Fight));
    }
    if (pSupport) pSupport->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, ids.nFightStart));
    if (pQuitFight) {
        pQuitFight->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, ids.nAttack));
        pQuitFight->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, ids.nSupport));
    }
    if (pAttack) {
        pAttack->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, ids.nQuitFight, eFight::Idle));
        if (ids.bHelpFromFight) {
            pAttack->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, ids.nSupport));
        }
    }
    return pAttack;
}

void AddWarningAndFight(CLanAIFSM& machine, const sWarningIds& ids, MakeAttackGroup make) {
    ILanAIFSM& root = machine;
    CLanAIState* pRoam = nullptr;
    if (ids.nPartrolGroup >= 0) {
        auto* pGroup = AddNewLanState<CLanAIHState>(root, ids.nPartrolGroup, -1);
        if (pGroup) {
            pGroup->SetInitializeState(AddNewLanState<CLanAIState_PartrolTickFindTarget>(
                *pGroup, ids.nPartrol, -1, "stand", "walk", kSearchGap, true, false));
        }
        pRoam = pGroup;
    } else if (ids.bLookForWatchers) {
        pRoam = AddNewLanState<CLanAIState_PartrolTickFindTarget>(root, ids.nPartrol, -1, "stand", "walk", kSearchGap,
                                                                  true, false);
    } else {
        pRoam = AddNewLanState<CLanAIState_Partrol>(root, ids.nPartrol, -1, "stand", "walk");
    }
    machine.SetInitializeState(pRoam);
    const int nRoam = ids.nPartrolGroup >= 0 ? ids.nPartrolGroup : ids.nPartrol;
    auto* pWarning = AddNewLanState<CLanAIState_Warning>(root, ids.nWarning, ids.nWarningExit, "warning");
    auto* pSupport = AddNewLanState<CLanAIState_Support>(root, ids.nSupport, ids.nQuitFight, "stand", "run");
    auto* pQuitFight = AddNewLanState<CLanAIState_QuitFight>(root, ids.nQuitFight, nRoam, "run");
    CLanAIHState* pAttack = make ? make(root, ids.nAttack, ids.nQuitFight)
                                 : AddNewLanState<CLanAIHState>(root, ids.nAttack, ids.nQuitFight);
    if (pAttack) {
        auto* pSeek = AddNewLanState<CLanAIState_Seek>(*pAttack, ids.nSeek, ids.nStrike, "run", true, ids.nConfront);
        AddNewLanState<CLanAIState_Attack>(*pAttack, ids.nStrike, ids.nConfront, "attack", false);
        auto* pConfront = AddNewLanState<CLanAIState_Confront>(*pAttack, ids.nConfront, ids.nSeek, ids.szConfrontIdle,
                                                               "move_yunjiasu", "move_pingyi");
        pAttack->SetInitializeState(ids.bStartStandingOff ? static_cast<CLanAIState*>(pConfront) : pSeek);
    }

    // Roaming, a watcher brings the warning; warning, the watcher's going ends it. Either way a friend in need or a
    // fight comes next.
    if (pRoam) {
        pRoam->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, ids.nWarning, eFight::Watching));
    }
    if (pWarning) {
        pWarning->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, ids.nQuitFight, eFight::Idle));
    }
    for (CLanAIState* pState : {pRoam, static_cast<CLanAIState*>(pWarning)}) {
        if (!pState) continue;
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

}  // namespace LAN::creature_graph
