#pragma once

#include "ai/creatures/fighter_rows.h"
#include "ai/graph_builder.h"
#include "ai/states/confront_state.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/fight/fight_obj.h"

/// Where the wild fighters built in the boar's shape differ from the boar.
struct sBoarShape {
    /// It warns an intruder that it watches (the machine has a Warning state).
    bool bWarns = true;
    /// A first target sets it charging from its rounds, not only the start of a fight.
    bool bChargesAtFirstTarget = true;
    /// In a fight it still breaks off to help an ally.
    bool bLeavesFightToSupport = false;
    /// What it plays while it stands off.
    const char* szConfrontStand = "stand";
    /// Its strike.
    const char* szAttack = "attack";
    /// It starts on its rounds; a kind that first comes out of the ground makes its own first row.
    bool bStartsInPatrol = true;
};

/// The boar's graph, row by row: rounds in its area, warning, help for its group, the walk home, and the loop of
/// chase, strike and stand-off. `AfterWarning` adds the rows that a kind puts between the warning and the support
/// (the boar's following), and the transitions that it adds to the warning. `TFightGroup` is the state that holds
/// the fight, for a kind that does something of its own the whole fight long.
template <class TFightGroup = CAIHState, class E, class AfterWarning>
void BuildBoarShape(CAIGraph<E>& graph, const sBoarShape& shape, AfterWarning afterWarning) {
    using G = CAIGraph<E>;
    using eFight = IFightObj::eFightObjState;
    constexpr typename G::Scope Patrol = G::In(E::H_Partrol);

    auto patrol = graph.template State<CAIHState>(G::Root, E::H_Partrol, G::Exit::None());
    if (shape.bStartsInPatrol) patrol.Initial();
    if constexpr (requires { E::Warning; }) {
        if (shape.bWarns) patrol.template To<CAITransition_EnterFightObjState>(E::Warning, eFight::Watching);
    }
    patrol.template To<CAITransition_HaveSupport>(E::Support)
        .template To<CAITransition_EnterFightObjState>(E::H_Attack, eFight::Fight);
    if (shape.bChargesAtFirstTarget) patrol.template To<CAITransition_HaveTarget>(E::H_Attack);
    graph
        .template State<CAIState_PartrolTickFindTarget>(Patrol, E::Partrol_Partrol, E::Partrol_Attract, "stand", "walk",
                                                        0.2f, true, false)
        .Initial();
    graph.template State<CAIState_Attract>(Patrol, E::Partrol_Attract, E::Partrol_Partrol, "stand");

    if constexpr (requires { E::Warning; }) {
        auto warning = graph
                           .template State<CAIState_Warning>(G::Root, E::Warning, E::H_Partrol, "warning", true,
                                                             "run_warning", 0.0f)
                           .template To<CAITransition_EnterFightObjState>(E::QuitFight, eFight::Idle)
                           .template To<CAITransition_HaveSupport>(E::Support)
                           .template To<CAITransition_EnterFightObjState>(E::H_Attack, eFight::Fight);
        afterWarning(warning);
    }
    SupportRow(graph);
    QuitFightRow(graph, E::H_Partrol, "run");

    auto attack = graph.template State<TFightGroup>(G::Root, E::H_Attack, E::QuitFight)
                      .template To<CAITransition_EnterFightObjState>(E::QuitFight, eFight::Idle);
    if (shape.bLeavesFightToSupport) attack.template To<CAITransition_HaveSupport>(E::Support);
    ChaseFightRows(graph, shape.szConfrontStand, shape.szAttack);
}

/// The boar's graph for a kind that adds nothing after its warning.
template <class TFightGroup = CAIHState, class E>
void BuildBoarShape(CAIGraph<E>& graph, const sBoarShape& shape) {
    BuildBoarShape<TFightGroup>(graph, shape, [](auto&) {});
}
