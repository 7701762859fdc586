#pragma once

#include "ai/graph_builder.h"
#include "ai/noise.h"
#include "ai/states/confront_state.h"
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

/// The patrol of a fighter that hears noises, on the machine's own level: it starts there, fights a target, helps an
/// ally, and goes to look at a noise that `pListener` hears (none without one); the look ends back on patrol, or in
/// the fight or the help.
template <class E>
void NoisyPatrolRows(CAIGraph<E>& graph, CNoiseListener* pListener) {
    using G = CAIGraph<E>;
    auto patrol = graph.template State<CAIState_Partrol>(G::Root, E::Partrol, G::Exit::None(), "stand", "walk")
                      .Initial()
                      .template To<CAITransition_HaveTarget>(E::H_Attack)
                      .template To<CAITransition_HaveSupport>(E::Support);
    if (pListener) patrol.template To<CAITransition_ReceiveNoise>(E::CheckNoise, pListener);
    graph.template State<CAIState_CheckNoise>(G::Root, E::CheckNoise, E::Partrol, "stand", "walk")
        .template To<CAITransition_HaveTarget>(E::H_Attack)
        .template To<CAITransition_HaveSupport>(E::Support);
}

/// The fight group of a fighter that fights until its fight object calms down, then goes to `eCalm`, and that
/// breaks off even a fight to help an ally.
template <class E>
auto FightGroupRow(CAIGraph<E>& graph, E eCalm) {
    using G = CAIGraph<E>;
    return graph.template State<CAIHState>(G::Root, E::H_Attack, G::Exit::None())
        .template To<CAITransition_EnterFightObjState>(eCalm, IFightObj::eFightObjState::Idle)
        .template To<CAITransition_HaveSupport>(E::Support);
}

/// The plain fight inside `H_Attack` that begins with the chase ("run"), then strikes with `TAttack` and stands off
/// with `TConfront`, idling as given, and chases again. Returns the stand-off's row, for a kind that leaves it on a
/// clock of its own.
template <class TAttack = CAIState_Attack, class TConfront = CAIState_Confront, class E>
auto ChaseFightRows(CAIGraph<E>& graph, const char* szConfrontIdle = "stand", const char* szAttack = "attack") {
    using G = CAIGraph<E>;
    constexpr typename G::Scope Attack = G::In(E::H_Attack);
    graph
        .template State<CAIState_Seek>(Attack, E::Attack_Seek, E::Attack_Attack, "run", true,
                                       static_cast<int>(E::Attack_Confront))
        .Initial();
    graph.template State<TAttack>(Attack, E::Attack_Attack, E::Attack_Confront, szAttack, false);
    return graph.template State<TConfront>(Attack, E::Attack_Confront, E::Attack_Seek, szConfrontIdle, "move_yunjiasu",
                                           "move_pingyi");
}

/// The blows of a fight that comes to a heavy blow: the normal chase and strike, the heavy ones, and their behaviours.
template <class E>
struct sHeavyBlowRows {
    E eSeek, eStrike, eSeekHeavy, eStrikeHeavy;
    const char* szAttack;
    const char* szHeavyAttack;
};

/// The fight inside `H_Attack` of a kind that chases, strikes with its normal blow and stands off, and after `fGap`
/// seconds of standing off, counted over every stand-off, closes in for its heavy blow. A broken-off chase of either
/// kind stands off again; both blows end in the stand-off.
template <class E>
void HeavyBlowFightRows(CAIGraph<E>& graph, const sHeavyBlowRows<E>& rows, float fGap) {
    using G = CAIGraph<E>;
    constexpr typename G::Scope Attack = G::In(E::H_Attack);
    const int nBrokenOff = static_cast<int>(E::Attack_Confront);
    graph.template State<CAIState_Seek>(Attack, rows.eSeek, rows.eStrike, "run", true, nBrokenOff).Initial();
    graph.template State<CAIState_Seek>(Attack, rows.eSeekHeavy, rows.eStrikeHeavy, "run", true, nBrokenOff);
    graph
        .template State<CAIState_Confront>(Attack, E::Attack_Confront, rows.eSeek, "stand", "move_yunjiasu",
                                           "move_pingyi")
        .template To<CAITransition_TimeCount>(G::At(Attack, rows.eSeekHeavy), fGap, false);
    graph.template State<CAIState_Attack>(Attack, rows.eStrike, E::Attack_Confront, rows.szAttack, false);
    graph.template State<CAIState_Attack>(Attack, rows.eStrikeHeavy, E::Attack_Confront, rows.szHeavyAttack, false);
}

/// The plain fight inside `H_Attack`: it begins standing off, then chases, strikes and stands off again. Returns the
/// stand-off's row, for a kind that leaves it on a clock of its own.
template <class E>
auto StandOffFightRows(CAIGraph<E>& graph) {
    using G = CAIGraph<E>;
    constexpr typename G::Scope Attack = G::In(E::H_Attack);
    graph.template State<CAIState_Seek>(Attack, E::Attack_Seek, E::Attack_Attack, "run", true,
                                        static_cast<int>(E::Attack_Confront));
    graph.template State<CAIState_Attack>(Attack, E::Attack_Attack, E::Attack_Confront, "attack", false);
    return graph
        .template State<CAIState_Confront>(Attack, E::Attack_Confront, E::Attack_Seek, "stand", "move_yunjiasu",
                                           "move_pingyi")
        .Initial();
}
