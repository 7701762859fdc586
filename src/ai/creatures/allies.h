#pragma once

#include "ai/graph_builder.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/transitions.h"
#include "combat/fight/fight_obj.h"

class CEntity;

/// The states of an ally who fights beside the player with a weapon that needs nothing to fire, by id.
enum class eAllyAIState { Partrol, Support, H_Attack, Attack_Seek, Attack_Confront, Attack_Attack };

/// The outer level that every ally shares, whatever its weapon: it patrols, runs to an ally that needs help, and
/// fights in `H_Attack` until its fight object calms down. The kind fills in the fight.
template <class E>
void CreateAllyOuterStates(CAIGraph<E>& graph) {
    using G = CAIGraph<E>;
    graph.template State<CAIState_Partrol>(G::Root, E::Partrol, G::Exit::None(), "stand", "walk")
        .Initial()
        .template To<CAITransition_HaveTarget>(E::H_Attack)
        .template To<CAITransition_HaveSupport>(E::Support);
    graph.template State<CAIState_Support>(G::Root, E::Support, E::Partrol, "stand", "run")
        .template To<CAITransition_HaveTarget>(E::H_Attack);
    graph.template State<CAIHState>(G::Root, E::H_Attack, G::Exit::None())
        .template To<CAITransition_EnterFightObjState>(E::Partrol, IFightObj::eFightObjState::Idle)
        .template To<CAITransition_HaveSupport>(E::Support);
}

/// An ally's fight without ammunition: it patrols, runs to an ally that needs help, and fights in a loop of stand-off,
/// chase and strike until its fight object calms down.
void CreateAllyFightStates(CAIFSM& machine);

/// Between fights an ally looks at the player; these add a hold on its head and take one away. The holds are not
/// matched: each calming down adds one, so watches that end without a fight pile them up. Nothing happens without a
/// player or a head that looks.
void LookAtPlayer(CAIFSM& machine);
void StopLookingAtPlayer(CAIFSM& machine);
/// Looks at the player on calming down or watching, and lets go once on entering a fight.
void FollowFightStateWithLook(CAIFSM& machine, IFightObj::eFightObjState eState);
/// The fight object of the current player character, whose territory the allies take; null without a player.
IFightObj* PlayerFightObj();
