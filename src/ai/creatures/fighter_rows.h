#pragma once

#include "ai/graph_builder.h"
#include "ai/noise.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/fight/fight_obj.h"

// Rows that many fighters' tables share, written once. Each kind still calls them in its own table order.

/// The help row: the fighter goes to an ally of its group that needs it, standing or running, and walks home when
/// that is over; a target met on the way starts its fight.
template <class E>
auto SupportRow(CAIGraph<E>& graph) {
    using G = CAIGraph<E>;
    return graph.template State<CAIState_Support>(G::Root, E::Support, E::QuitFight, "stand", "run")
        .template To<CAITransition_HaveTarget>(E::H_Attack);
}

/// The walk home after a fight, to `eHome`, played with `szMove`; a target met on the way starts the fight again and
/// an ally in need sends it to help.
template <class E>
auto QuitFightRow(CAIGraph<E>& graph, E eHome, const char* szMove) {
    using G = CAIGraph<E>;
    return graph.template State<CAIState_QuitFight>(G::Root, E::QuitFight, eHome, szMove)
        .template To<CAITransition_HaveTarget>(E::H_Attack)
        .template To<CAITransition_HaveSupport>(E::Support);
}

/// The patrol and the help of a fighter that walks its area, states in this order: a patrol group with a patrol
/// and a stay at attraction areas (and, where `E` has `Partrol_CheckNoise`, a look at noises that `pListener`
/// hears, between the two), the walk home, the help, and the fight group that they lead to, which each kind fills
/// in itself and leaves once the fight object is out of Fight. A kind that first comes out of the ground makes its
/// own first row and passes `bStartsInPatrol` false.
template <class E>
void BuildPatrolAndHelp(CAIGraph<E>& graph, bool bStartsInPatrol = true, CNoiseListener* pListener = nullptr) {
    using G = CAIGraph<E>;
    constexpr typename G::Scope Patrol = G::In(E::H_Partrol);
    auto group = graph.template State<CAIHState>(G::Root, E::H_Partrol, G::Exit::None());
    if (bStartsInPatrol) group.Initial();
    group.template To<CAITransition_HaveTarget>(E::H_Attack).template To<CAITransition_HaveSupport>(E::Support);
    auto patrol =
        graph.template State<CAIState_Partrol>(Patrol, E::Partrol_Partrol, E::Partrol_Attract, "stand", "walk")
            .Initial();
    if constexpr (requires { E::Partrol_CheckNoise; }) {
        if (pListener) patrol.template To<CAITransition_ReceiveNoise>(G::At(Patrol, E::Partrol_CheckNoise), pListener);
        graph.template State<CAIState_CheckNoise>(Patrol, E::Partrol_CheckNoise, E::Partrol_Partrol, "stand", "walk");
    }
    graph.template State<CAIState_Attract>(Patrol, E::Partrol_Attract, E::Partrol_Partrol, "stand");
    QuitFightRow(graph, E::H_Partrol, "walk");
    SupportRow(graph);
    graph.template State<CAIHState>(G::Root, E::H_Attack, G::Exit::None())
        .template To<CAITransition_ExitFightObjState>(E::QuitFight, IFightObj::eFightObjState::Fight);
}
