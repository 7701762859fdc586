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
    /// A friend in need calls it out of its own fight too: on for the roaming frame, off for the spiders that do not
    /// warn, whose roaming alone answers a friend's call. Same flag as `sWarningIds`'s, with the other default.
    bool bFriendInNeedBreaksOffFight = true;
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

/// The chase, the strike and the stand-off of a fight group: the chase and the stand-off hold the timers.
struct sFightTrio {
    CLanAIState* pSeek = nullptr;
    CLanAIState* pStrike = nullptr;
    CLanAIState* pConfront = nullptr;
};

/// The ids of a fight group's chase, strike and stand-off.
struct sFightTrioIds {
    int nSeek = 0;
    int nStrike = 0;
    int nConfront = 0;
};

/// The chase ("run"), the strike ("attack") and the stand-off (idling as given, and stepping with "move_yunjiasu" and
/// "move_pingyi") in the fight group, the chase first unless it opens standing off. A broken-off chase stands off.
sFightTrio AddChaseStrikeAndStandOff(CLanAIHState& attack, const sFightTrioIds& ids, const std::string& szConfrontIdle,
                                     bool bStartStandingOff);

/// The same for the machine with the states `S` (`Attack_Seek`, `Attack_Attack`, `Attack_Confront`), idling "stand"
/// unless said.
template <class S>
sFightTrio AddChaseStrikeAndStandOff(CLanAIHState& attack, const std::string& szConfrontIdle = "stand",
                                     bool bStartStandingOff = false) {
    return AddChaseStrikeAndStandOff(
        attack, {.nSeek = Id(S::Attack_Seek), .nStrike = Id(S::Attack_Attack), .nConfront = Id(S::Attack_Confront)},
        szConfrontIdle, bStartStandingOff);
}

/// One transition of kind `T` into `nTargetID` of `target`, held by the chase and the stand-off as one object, so
/// that what it counts runs on across both and across fights. Returns it, or null.
template <class T, class... Args>
ILanAITransition* ShareInChaseAndStandOff(CLanAIFSM& machine, ILanAIFSM& target, const sFightTrio& trio, int nTargetID,
                                          Args&&... args) {
    ILanAITransition* pShared = Shared<T>(machine, target, nTargetID, std::forward<Args>(args)...);
    AddShared(trio.pSeek, pShared);
    AddShared(trio.pConfront, pShared);
    return pShared;
}

/// A timer of `fTimeGap` seconds of chasing and standing off into `nTargetID` of the fight group (see
/// `ShareInChaseAndStandOff`).
inline ILanAITransition* AddFightTimer(CLanAIFSM& machine, CLanAIHState& attack, const sFightTrio& trio, int nTargetID,
                                       float fTimeGap) {
    return ShareInChaseAndStandOff<CLanAITransition_TimeCount>(machine, attack, trio, nTargetID, fTimeGap, false);
}

/// The throw ("attack_throw") that ends in the stand-off, and its timer of `fTimeGap` seconds (`AddFightTimer`).
/// Returns the timer, or null.
template <class S>
ILanAITransition* AddThrow(CLanAIFSM& machine, CLanAIHState& attack, const sFightTrio& trio, float fTimeGap) {
    AddNewLanState<CLanAIState_Attack>(attack, Id(S::Attack_Throw), Id(S::Attack_Confront), "attack_throw", false);
    return AddFightTimer(machine, attack, trio, Id(S::Attack_Throw), fTimeGap);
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
    /// A friend in need calls it out of its own fight too: off for the warning frame, whose creatures finish their
    /// own fight, on for the mutant bull. Same flag as `sRoamIds`'s, with the other default.
    bool bFriendInNeedBreaksOffFight = false;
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
