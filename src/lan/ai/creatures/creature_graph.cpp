/*
 * Assembles the frames that many creature graphs have in common. Each frame adds its root states
 * under the ids it is given, makes the roaming the machine's first state, and then links the
 * states by transitions. `AddRoam` chooses the shape of the roaming, and `LinkFight` wires help,
 * walk home and fight alike for both frames. `AddRoamAndFight` leaves its attack group empty for
 * the caller to fill, while `AddWarningAndFight` fills it with the chase, strike and stand-off. A
 * state that could not be made is null, and its transitions are skipped.
 */
#include "lan/ai/creatures/creature_graph.h"

#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/fight_states.h"
#include "lan/ai/states/patrol_states.h"

namespace LAN::creature_graph {

namespace {

/// The roaming: a patrol state in a patrol group when there is one (its id 0 or more), else at the root. A patrol that
/// looks for watchers does so every `kSearchGap` seconds, with no target search.
CLanAIState* AddRoam(ILanAIFSM& root, int nGroup, int nPartrol, const std::string& szStand, const std::string& szWalk,
                     bool bLookForWatchers) {
    // The plain patrol is chosen only at the root and when no watchers are wanted; a patrol inside
    // a group is the ticking kind whatever the flag says.
    if (nGroup < 0 && !bLookForWatchers)
        return AddNewLanState<CLanAIState_Partrol>(root, nPartrol, -1, szStand, szWalk);
    ILanAIFSM* pOwner = &root;
    CLanAIHState* pGroup = nullptr;
    if (nGroup >= 0) {
        pGroup = AddNewLanState<CLanAIHState>(root, nGroup, -1);
        if (!pGroup) return nullptr;
        pOwner = pGroup;
    }
    auto* pPartrol = AddNewLanState<CLanAIState_PartrolTickFindTarget>(*pOwner, nPartrol, -1, szStand, szWalk,
                                                                       kSearchGap, true, false);
    // The caller gets the state that stands at the root, since that one has to carry the roaming
    // transitions: the patrol itself, or the group around it.
    if (!pGroup) return pPartrol;
    pGroup->SetInitializeState(pPartrol);
    return pGroup;
}

// The root states that `LinkFight` wires; each may be null and is then passed over.
struct sFightStates {
    CLanAIState* pSupport = nullptr;
    CLanAIState* pQuitFight = nullptr;
    CLanAIHState* pAttack = nullptr;
};

// Root state ids the transitions lead to. They have to match the ids under which the frame added
// its states.
struct sFightLinks {
    int nSupport = 0;
    int nQuitFight = 0;
    int nAttack = 0;
    /// Where helping a friend leads once it has found a target.
    int nFromSupport = 0;
    /// A friend in need calls it out of its own fight too.
    bool bFriendInNeedBreaksOffFight = false;
};

/// What the help, the walk home and the fight lead to: a target found ends the help and the walk home, a friend in
/// need the walk home, and the fight's end leads home.
void LinkFight(ILanAIFSM& root, const sFightStates& states, const sFightLinks& links) {
    if (states.pSupport) {
        states.pSupport->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, links.nFromSupport));
    }
    if (states.pQuitFight) {
        // A target found on the way home leads straight to the fight group, not to `nFromSupport`,
        // so a frame whose fights start in another state skips that state here.
        states.pQuitFight->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, links.nAttack));
        states.pQuitFight->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, links.nSupport));
    }
    if (states.pAttack) {
        states.pAttack->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, links.nQuitFight, eFight::Idle));
        if (links.bFriendInNeedBreaksOffFight) {
            states.pAttack->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, links.nSupport));
        }
    }
}

}  // namespace

// Each state owns a small wrapper of its own, while the transition behind it stays with the
// machine (see `Shared`). That is how two states can hold one counter although each owns its
// transitions.
void AddShared(CLanAIState* pState, ILanAITransition* pShared) {
    if (pState && pShared) pState->AddTransition(std::make_unique<CLanAISharedTransition>(*pShared));
}

sFightTrio AddChaseStrikeAndStandOff(CLanAIHState& attack, const sFightTrioIds& ids, const std::string& szConfrontIdle,
                                     bool bStartStandingOff) {
    sFightTrio trio;
    // The three exits form a ring: chase to strike, strike to stand-off, stand-off to chase. The
    // last argument sends a broken-off chase to the stand-off instead of the strike.
    trio.pSeek = AddNewLanState<CLanAIState_Seek>(attack, ids.nSeek, ids.nStrike, "run", true, ids.nConfront);
    trio.pStrike = AddNewLanState<CLanAIState_Attack>(attack, ids.nStrike, ids.nConfront, "attack", false);
    trio.pConfront = AddNewLanState<CLanAIState_Confront>(attack, ids.nConfront, ids.nSeek, szConfrontIdle,
                                                          "move_yunjiasu", "move_pingyi");
    // Replaces any first state the group already had, so a creature that opens its fight
    // differently has to set its own after this call.
    attack.SetInitializeState(bStartStandingOff ? trio.pConfront : trio.pSeek);
    return trio;
}

CLanAIHState* AddRoamAndFight(CLanAIFSM& machine, const sRoamIds& ids, const sRoamMoves& moves) {
    ILanAIFSM& root = machine;
    CLanAIState* pRoam = AddRoam(root, ids.nPartrolGroup, ids.nPartrol, moves.szStand, moves.szWalk, true);
    // Must make the same choice as `AddRoam`, or the walk home would end in a state that is not at
    // the root. With group 1 and patrol 2 it gives 1; with group -1 and patrol 0 it gives 0.
    const int nRoamID = ids.nPartrolGroup >= 0 ? ids.nPartrolGroup : ids.nPartrol;
    auto* pQuitFight = AddNewLanState<CLanAIState_QuitFight>(root, ids.nQuitFight, nRoamID, moves.szRun);
    auto* pSupport =
        AddNewLanState<CLanAIState_Support>(root, ids.nSupport, ids.nQuitFight, moves.szStand, moves.szRun);
    auto* pAttack = AddNewLanState<CLanAIHState>(root, ids.nAttack, ids.nQuitFight);
    machine.SetInitializeState(pRoam);
    if (pRoam) {
        pRoam->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, ids.nSupport));
        // Leads to `nFightStart`, which may differ from the attack group, so that a kind can put a
        // state of its own before the fight. `RoamIds` sets both to the same id.
        pRoam->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, ids.nFightStart, eFight::Fight));
    }
    LinkFight(root, {.pSupport = pSupport, .pQuitFight = pQuitFight, .pAttack = pAttack},
              {.nSupport = ids.nSupport,
               .nQuitFight = ids.nQuitFight,
               .nAttack = ids.nAttack,
               .nFromSupport = ids.nFightStart,
               .bFriendInNeedBreaksOffFight = ids.bFriendInNeedBreaksOffFight});
    // The group has no states yet. Callers check for null and add the fight states themselves.
    return pAttack;
}

void AddWarningAndFight(CLanAIFSM& machine, const sWarningIds& ids, MakeAttackGroup make) {
    ILanAIFSM& root = machine;
    CLanAIState* pRoam = AddRoam(root, ids.nPartrolGroup, ids.nPartrol, "stand", "walk", ids.bLookForWatchers);
    machine.SetInitializeState(pRoam);
    const int nRoam = ids.nPartrolGroup >= 0 ? ids.nPartrolGroup : ids.nPartrol;
    auto* pWarning = AddNewLanState<CLanAIState_Warning>(root, ids.nWarning, ids.nWarningExit, "warning");
    auto* pSupport = AddNewLanState<CLanAIState_Support>(root, ids.nSupport, ids.nQuitFight, "stand", "run");
    auto* pQuitFight = AddNewLanState<CLanAIState_QuitFight>(root, ids.nQuitFight, nRoam, "run");
    // Either way the group sits at the root under the same id and exits to the walk home, so the
    // links below need not know which kind it is.
    CLanAIHState* pAttack = make ? make(root, ids.nAttack, ids.nQuitFight)
                                 : AddNewLanState<CLanAIHState>(root, ids.nAttack, ids.nQuitFight);
    if (pAttack) {
        AddChaseStrikeAndStandOff(*pAttack, {.nSeek = ids.nSeek, .nStrike = ids.nStrike, .nConfront = ids.nConfront},
                                  ids.szConfrontIdle, ids.bStartStandingOff);
    }

    // Roaming, a watcher brings the warning; warning, the watcher's going ends it. Either way a friend in need or a
    // fight comes next.
    if (pRoam) {
        pRoam->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, ids.nWarning, eFight::Watching));
    }
    if (pWarning) {
        // A warning that comes to nothing goes through the walk home, which then exits to the
        // roaming, rather than straight back to it.
        pWarning->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, ids.nQuitFight, eFight::Idle));
    }
    // The cast gives both list entries one type, which the braced list needs. Either may be null.
    for (CLanAIState* pState : {pRoam, static_cast<CLanAIState*>(pWarning)}) {
        if (!pState) continue;
        pState->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, ids.nSupport));
        pState->AddTransition(NewLanTransition<CLanAITransition_EnterFightObjState>(root, ids.nAttack, eFight::Fight));
    }
    // Here help that finds a target always joins the attack group itself; this frame has no
    // separate fight start.
    LinkFight(root, {.pSupport = pSupport, .pQuitFight = pQuitFight, .pAttack = pAttack},
              {.nSupport = ids.nSupport,
               .nQuitFight = ids.nQuitFight,
               .nAttack = ids.nAttack,
               .nFromSupport = ids.nAttack,
               .bFriendInNeedBreaksOffFight = ids.bFriendInNeedBreaksOffFight});
}

}  // namespace LAN::creature_graph
