#pragma once

#include "ai/creature_machine.h"
#include "lan/ai/machine/ai_fsm.h"

// What the machines of the two-player creature kinds declare alike (see `TAIFSM_Creature`).
namespace LAN {

/// The states of a creature that warns whoever watches it before it fights: it roams, takes its warning pose while
/// watched, runs to friends that need help, fights in a group of chase, strike and stand-off, and goes home when the
/// fight is over.
enum class eLanAIState_Warning {
    Partrol = 0,
    QuitFight = 1,
    Warning = 2,
    Support = 3,
    H_Attack = 4,
    Attack_Seek = 5,
    Attack_Attack = 6,
    Attack_Confront = 7,
};

/// The machine of a creature kind with the states `States`, over the mind `Base` (the networked mind unless the kind
/// shares a richer one with its cousins): the single-player kinds' declaration, over this game's mind.
template <class States, class Base = CLanAIFSM>
using TLanAIFSM_Creature = TAIFSM_Creature<States, Base>;

}  // namespace LAN
