#pragma once

#include <memory>
#include <string>
#include <utility>

#include "lan/ai/machine/ai_fsm.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/ai/machine/ai_transition.h"

// What the graphs of many creature kinds share: the roaming, the help given to friends and the walk home around a
// group of fight states, and transitions that several states hold as one.
namespace LAN::creature_graph {

template <class E>
constexpr int Id(E eState) {
    return static_cast<int>(eState);
}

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

}  // namespace LAN::creature_graph
