#pragma once

#include "ai/creatures/fighter_rows.h"
#include "ai/graph_builder.h"
#include "ai/states/confront_state.h"
#include "ai/states/creature_reach.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/fight/fight_obj.h"

/// The graph of a fighter that stops to call whenever one clock, shared by its chase and its stand-off, runs out: it
/// patrols, helps its group, walks home after the fight, and in the fight stands off, chases, strikes and calls with
/// `TCallState`. The fight begins with `eFirstInFight`, the chase or the call. Both kinds that fight this way name
/// their states alike.
template <class TCallState, class E>
void BuildCallingFighterGraph(CAIFSM& machine, float fCallGap, E eFirstInFight) {
    using eFight = IFightObj::eFightObjState;
    using G = CAIGraph<E>;
    G graph(machine);
    constexpr typename G::Scope Attack = G::In(E::H_Attack);

    graph.template State<CAIState_Partrol>(G::Root, E::Partrol, G::Exit::None(), "stand", "walk")
        .Initial()
        .template To<CAITransition_HaveSupport>(E::Support)
        .template To<CAITransition_EnterFightObjState>(E::H_Attack, eFight::Fight);
    SupportRow(graph);
    QuitFightRow(graph, E::Partrol, "run");
    graph.template State<CAIHState>(G::Root, E::H_Attack, E::QuitFight)
        .template To<CAITransition_EnterFightObjState>(E::QuitFight, eFight::Idle)
        .template To<CAITransition_HaveSupport>(E::Support);

    const CAISharedTransitionRef callClock =
        graph.template Shared<CAITransition_TimeCount>(G::At(Attack, E::Attack_Call), fCallGap, false);
    graph
        .template State<CAIState_Confront>(Attack, E::Attack_Confront, E::Attack_Seek, "stand", "move_yunjiasu",
                                           "move_pingyi")
        .With(callClock);
    auto seek = graph.template State<CAIState_Seek>(Attack, E::Attack_Seek, E::Attack_Attack, "run", true,
                                                    static_cast<int>(E::Attack_Seek));
    seek.With(callClock);
    if (eFirstInFight == E::Attack_Seek) seek.Initial();
    graph.template State<CAIState_Attack>(Attack, E::Attack_Attack, E::Attack_Confront, "attack", false);
    auto call = graph.template State<TCallState>(Attack, E::Attack_Call, E::Attack_Confront, "call");
    if (eFirstInFight == E::Attack_Call) call.Initial();
}
