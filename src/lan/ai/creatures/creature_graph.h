#pragma once

#include <memory>
#include <string>
#include <utility>

#include "lan/ai/machine/ai_fsm.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/fight_states.h"
#include "lan/combat/fight_obj.h"

// What the graphs of many creature kinds share: the roaming, the help given to friends and the walk home around a
// group of fight states, and transitions that several states hold as one.
namespace LAN::creature_graph {

using eFight = CLanFightObj::eFightObjState;

/// How often a roaming creature looks for watchers, in seconds.
constexpr float kSearchGap = 0.2f;

using state_ids::Id;

/// One transition object held by several states, so that what it counts runs on across them.
template <class T, class... Args>
ILanAITransition* Shared(CLanAIFSM& machine, ILanAIFSM& target, int nTargetID, Args&&... args) {
    auto pTransition = NewLanTransition<T>(target, nTargetID, std::forward<Args>(args)...);
    return pTransition ? &machine.KeepSharedTransition(std::move(pTransition)) : nullptr;
}

/// Adds the shared transition to the state; nothing when either is missing.
void AddShared(CLanAIState* pState, ILanAITransition* pShared);

/// The ids of the roaming frame. With a patrol group the patrol state sits inside it and the group carries the
/// transitions; without one (-1) the patrol state itself does.
struct sRoamIds {
    int nPartrolGroup = -1;
    int nPartrol = 0;
    int nQuitFight = 0;
    int nSupport = 0;
    int nAttack = 0;
    /// Where a fight that begins while roaming, or a target found while helping, leads.
    int nFightStart = 0;
    /// A friend in need calls it out of its own fight too.
    bool bHelpFromFight = true;
};

/// The behaviours of the roaming frame.
struct sRoamMoves {
    std::string szStand = "stand";
    std::string szWalk = "walk";
    std::string szRun = "run";
};

/// Roams looking for watchers (a gap of 0.2 s, no target search), runs to friends that need help, fights in the
/// attack group and walks home when the fight is over. Makes the roaming the machine's first state and returns the
/// attack group, or null.
CLanAIHState* AddRoamAndFight(CLanAIFSM& machine, const sRoamIds& ids, const sRoamMoves& moves = {});

/// Where the patrol state of the machine with the states `S` sits: in a patrol group (`H_Partrol`,
/// `Partrol_Partrol`), or at the top (`Partrol`) where the kind has no group.
template <class S, class Ids>
void SetPatrolIds(Ids& ids) {
    if constexpr (requires { S::H_Partrol; }) {
        ids.nPartrolGroup = Id(S::H_Partrol);
        ids.nPartrol = Id(S::Partrol_Partrol);
    } else {
        ids.nPartrol = Id(S::Partrol);
    }
}

/// The roaming frame of the machine with the states `S`, its patrol state where `SetPatrolIds` finds it.
template <class S>
sRoamIds RoamIds() {
    sRoamIds ids{.nQuitFight = Id(S::QuitFight),
                 .nSupport = Id(S::Support),
                 .nAttack = Id(S::H_Attack),
                 .nFightStart = Id(S::H_Attack)};
    SetPatrolIds<S>(ids);
    return ids;
}

/// The chase ("run"), the strike ("attack") and the stand-off (idling as given, "stand" unless said, and stepping with
/// "move_yunjiasu" and "move_pingyi") in the fight group, the chase first unless it opens standing off; returns the
/// chase and the stand-off, which hold the timers.
template <class S>
std::pair<CLanAIState*, CLanAIState*> AddChaseStrikeAndStandOff(CLanAIHState& attack,
                                                                const std::string& szConfrontIdle = "stand",
                                                                bool bStartStandingOff = false) {
    const int nConfront = Id(S::Attack_Confront);
    auto* pSeek =
        AddNewLanState<CLanAIState_Seek>(attack, Id(S::Attack_Seek), Id(S::Attack_Attack), "run", true, nConfront);
    AddNewLanState<CLanAIState_Attack>(attack, Id(S::Attack_Attack), nConfront, "attack", false);
    auto* pConfront = AddNewLanState<CLanAIState_Confront>(attack, nConfront, Id(S::Attack_Seek), szConfrontIdle,
                                                           "move_yunjiasu", "move_pingyi");
    attack.SetInitializeState(bStartStandingOff ? static_cast<CLanAIState*>(pConfront) : pSeek);
    return {pSeek, pConfront};
}

/// The throw ("attack_throw") that ends in the stand-off, and its timer of `fTimeGap` seconds, one object held by the
/// chase and the stand-off so that it counts on across them and across fights. Returns the timer, or null.
template <class S>
ILanAITransition* AddThrow(CLanAIFSM& machine, CLanAIHState& attack, std::pair<CLanAIState*, CLanAIState*> states,
                           float fTimeGap) {
    AddNewLanState<CLanAIState_Attack>(attack, Id(S::Attack_Throw), Id(S::Attack_Confront), "attack_throw", false);
    ILanAITransition* pTimer =
        Shared<CLanAITransition_TimeCount>(machine, attack, Id(S::Attack_Throw), fTimeGap, false);
    AddShared(states.first, pTimer);
    AddShared(states.second, pTimer);
    return pTimer;
}
/// The ids of the warning frame: the roaming of `AddRoamAndFight`, with a warning pose while the creature is watched.
struct sWarningIds {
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
    /// The warning state's exit, -1 for none; the state never leaves through it.
    int nWarningExit = -1;
    /// Whether a fight gives way to helping a friend.
    bool bSupportFromFight = false;
    /// What the creature does while it stands off without moving.
    std::string szConfrontIdle = "stand";
    /// Whether its round looks for watchers every 0.2 s, or is the plain round.
    bool bLookForWatchers = true;
    /// Whether the fight opens with the stand-off rather than the chase.
    bool bStartStandingOff = false;
};

/// The warning frame of the machine with the states `S` (`Warning`, `Attack_Seek`...), its patrol state where
/// `SetPatrolIds` finds it: its warning has no exit, and it keeps its warning pose while it stands off.
template <class S>
sWarningIds WarningIds() {
    sWarningIds ids{.nQuitFight = Id(S::QuitFight),
                    .nWarning = Id(S::Warning),
                    .nSupport = Id(S::Support),
                    .nAttack = Id(S::H_Attack),
                    .nSeek = Id(S::Attack_Seek),
                    .nStrike = Id(S::Attack_Attack),
                    .nConfront = Id(S::Attack_Confront),
                    .szConfrontIdle = "warning"};
    SetPatrolIds<S>(ids);
    return ids;
}

/// Makes the fight group of a warning frame, registered in its owner: a creature's own class of group.
using MakeAttackGroup = CLanAIHState* (*)(ILanAIFSM& owner, int nStateID, int nExitStateID);

/// Roams watching, turns to "warning" while watched and goes home when no longer, runs to friends that need help,
/// fights in a group of chase ("run"), strike ("attack") and stand-off, and runs home when the fight is over. The fight
/// group is a plain group unless `make` gives one. Makes the roaming the machine's first state.
void AddWarningAndFight(CLanAIFSM& machine, const sWarningIds& ids, MakeAttackGroup make = nullptr);

}  // namespace LAN::creature_graph
