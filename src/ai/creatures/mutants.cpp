/*
 * Builds the state graphs of the mutant creatures and runs two states with per-frame work of their
 * own: the bull's self-buffing fight and the gunner's self-restarting attack. A machine's
 * OnCreateState declares its states, partly through row builders shared between creatures, and
 * transitions then move control between patrol and fight. Some machines look up their tuning data
 * first and declare nothing when it is absent. The bull's fight reads its data every frame
 * instead, so a changed value counts from the next frame on.
 */
#include "ai/creatures/mutants.h"

#include "ai/creatures/boar_shape.h"
#include "ai/creatures/fighter_rows.h"
#include "ai/graph_builder.h"
#include "ai/states/confront_state.h"
#include "ai/states/creature_reach.h"
#include "ai/states/patrol_states.h"
#include "ai/states/self_buff_impl.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace {

using eFight = IFightObj::eFightObjState;

}  // namespace

void CAIData_BianYiNiu::Describe(engine::Schema<CAIData_BianYiNiu>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_AddBuff_TimeGap", &CAIData_BianYiNiu::Custom_AddBuff_TimeGap);
    schema.Field("Custom_AddBuff_ID", &CAIData_BianYiNiu::Custom_AddBuff_ID, "Buff");
}

void CAIFSM_BianYiNiu::OnCreateState() {
    CAIGraph<eAIState> graph(*this);
    // The fight state goes in as a template argument, which is how the buff clock gets into a
    // graph shape that is shared.
    BuildBoarShape<CAIHState_BianYiNiu_Attack>(graph, {.bChargesAtFirstTarget = false, .bLeavesFightToSupport = true});
}

// The clock is zeroed on entry and on both ways out, so no time carries over between fights: with
// a gap of 10, a fight left after 8 seconds brings the next one no closer to its first buff.
void CAIHState_BianYiNiu_Attack::OnActive() {
    CAIHState::OnActive();
    m_fTimeCount = 0;
}

void CAIHState_BianYiNiu_Attack::OnBreakOff() {
    CAIHState::OnBreakOff();
    m_fTimeCount = 0;
}

void CAIHState_BianYiNiu_Attack::OnShutDown() {
    CAIHState::OnShutDown();
    m_fTimeCount = 0;
}

// The interval runs on with no buff set; it only gives nothing when it comes round.
void CAIHState_BianYiNiu_Attack::OnUpdate() {
    CAIHState::OnUpdate();
    const auto* pData = GetData<CAIData_BianYiNiu>();
    // Without data the clock stands still, since Tick is what advances it.
    if (!pData) return;
    self_buff::Tick(m_fTimeCount, engine::Time::Delta(), pData->Custom_AddBuff_TimeGap, pData->Custom_AddBuff_ID,
                    EntityOf(*this));
}

void CAIFSM_Bianyi_Fuchouzhe::OnCreateState() {
    // The data is only tested for being there; none of its values is read here.
    if (!GetData<CAIData_Bianyi_Fuchouzhe>()) return;
    CAIGraph<eAIState> graph(*this);
    BuildPatrolAndHelp(graph);
    ChaseFightRows(graph);
}

void CAIData_JuXingTanKe::Describe(engine::Schema<CAIData_JuXingTanKe>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fConfront2Attack_1", &CAIData_JuXingTanKe::Custom_fConfront2Attack_1);
}

// Only standing off counts toward the heavy attack; either chase broken off stands off again.
void CAIFSM_JuXingTanKe::OnCreateState() {
    const auto* pData = GetData<CAIData_JuXingTanKe>();
    if (!pData) return;
    using eState = eAIState;
    CAIGraph<eState> graph(*this);
    BuildPatrolAndHelp(graph);
    // Each chase is paired with its own strike, so the choice between normal and heavy is already
    // made when the chase begins.
    HeavyBlowFightRows(graph,
                       {.eSeek = eState::Attack_Seek_Normal,
                        .eStrike = eState::Attack_Attack_Normal,
                        .eSeekHeavy = eState::Attack_Seek_Heavy,
                        .eStrikeHeavy = eState::Attack_Attack_Heavy,
                        .szAttack = "attack_0",
                        .szHeavyAttack = "attack_1"},
                       pData->Custom_fConfront2Attack_1);
}

// The soldiers' graph, state for state.
void CAIFSM_Outuzhe::OnCreateState() {
    // The builder takes the machine itself, not a graph. It fits because this machine is declared
    // over eArmyAIState, the soldiers' own state ids.
    BuildArmyGraph(*this);
}

void CAIData_NewGuideBoss::Describe(engine::Schema<CAIData_NewGuideBoss>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fConfront2Attack_1", &CAIData_NewGuideBoss::Custom_fConfront2Attack_1);
    schema.Field("Custom_fConfront2Attack_2", &CAIData_NewGuideBoss::Custom_fConfront2Attack_2);
    schema.Field("Custom_bVariant", &CAIData_NewGuideBoss::Custom_bVariant);
}

// Both timers count chase and stand-off time together; when both fall due in one frame, the second replaces the first.
void CAIFSM_NewGuideBoss::OnCreateState() {
    const auto* pData = GetData<CAIData_NewGuideBoss>();
    if (!pData) return;
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    constexpr G::Scope Attack = G::In(eState::H_Attack);

    // Spawn is declared whether or not it is used. With Custom_bVariant false no row of this graph
    // leads to it, and the boss begins on patrol; with true it plays "spawn" once and passes on to
    // patrol.
    auto spawn = graph.State<CAIState_SetBehavior>(G::Root, eState::Spawn, eState::Partrol, "spawn", true);
    auto patrol = graph.State<CAIState_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "stand", "walk")
                      .To<CAITransition_HaveTarget>(eState::H_Attack);
    if (pData->Custom_bVariant)
        spawn.Initial();
    else
        patrol.Initial();
    // The way out hangs on the parent state, so a fight object going idle ends the fight from
    // whichever attack state is running.
    graph.State<CAIHState>(G::Root, eState::H_Attack, G::Exit::None())
        .To<CAITransition_EnterFightObjState>(eState::Partrol, eFight::Idle);

    // One shared transition serves both the chase and the stand-off. Two separate ones would each
    // count only their own state; shared, 4 seconds of chase and 6 of stand-off make a 10 second
    // timer due.
    const CAISharedTransitionRef timer1 = graph.Shared<CAITransition_TimeCount>(
        G::At(Attack, eState::Attack_Attack_1), pData->Custom_fConfront2Attack_1, false);
    const CAISharedTransitionRef timer2 = graph.Shared<CAITransition_TimeCount>(
        G::At(Attack, eState::Attack_Attack_2), pData->Custom_fConfront2Attack_2, false);
    // The last argument names the stand-off as a plain int, hence the cast.
    graph
        .State<CAIState_Seek>(Attack, eState::Attack_Seek, eState::Attack_Attack_0, "run", true,
                              static_cast<int>(eState::Attack_Confront))
        .With(timer1)
        .With(timer2);
    // All three strikes lead back to the stand-off, and none carries the timers, so time spent
    // striking does not count. The plain round is stand-off, chase, attack_0; a due timer diverts
    // it to attack_1 or attack_2.
    graph.State<CAIState_Attack>(Attack, eState::Attack_Attack_0, eState::Attack_Confront, "attack_0", false);
    graph.State<CAIState_Attack>(Attack, eState::Attack_Attack_1, eState::Attack_Confront, "attack_1", false);
    graph.State<CAIState_Attack>(Attack, eState::Attack_Attack_2, eState::Attack_Confront, "attack_2", false);
    // Being initial, the stand-off opens every fight, before any chase.
    graph
        .State<CAIState_Confront>(Attack, eState::Attack_Confront, eState::Attack_Seek, "stand", "move_yunjiasu",
                                  "move_pingyi")
        .Initial()
        .With(timer1)
        .With(timer2);
}

void CAIFSM_Paotashou::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    constexpr G::Scope Patrol = G::In(eState::H_Partrol);

    // The target check sits on the parent, so it applies both while patrolling and while
    // attracted.
    graph.State<CAIHState>(G::Root, eState::H_Partrol, G::Exit::None())
        .Initial()
        .To<CAITransition_HaveTarget>(eState::Attack);
    graph
        .State<CAIState_PartrolTickFindTarget>(Patrol, eState::Partrol_Partrol, eState::Partrol_Attract, "stand",
                                               "walk", 0.2f, true, false)
        .Initial();
    graph.State<CAIState_Attract>(Patrol, eState::Partrol_Attract, eState::Partrol_Partrol, "stand");
    // The state is its own exit: finishing an attack enters it again. Only the fight object going
    // idle leads back to patrol.
    graph.State<CAIState_Attack_Paotashou>(G::Root, eState::Attack, eState::Attack, "attack", false)
        .To<CAITransition_EnterFightObjState>(eState::H_Partrol, eFight::Idle);
}

// A restart with nothing to aim at would come straight back here; it waits a frame instead.
void CAIState_Attack_Paotashou::OnActive() {
    CBehaviorPart* pBehaviors = BehaviorsOf(*this);
    const CBehaviorConfig* pConfig = pBehaviors ? pBehaviors->GetBehaviorConfig(AttackBehaviorName()) : nullptr;
    const IFightObj* pFight = FightOf(*this);
    // Either a current target or a target transform set in the behaviour's config will do as an
    // aim. Without a config there is no aim, even when a target exists.
    const bool bHasAim = pConfig && ((pFight && pFight->GetCurTarget()) || pConfig->Attack_R_pTargetTransform);
    if (!bHasAim) {
        // The handle is kept so that leaving the state can stop the retry. The base entry is
        // skipped on this path.
        m_retry = StartRoutine(RetryNextFrame());
        return;
    }
    CAIState_Attack::OnActive();
}

engine::Routine CAIState_Attack_Paotashou::RetryNextFrame() {
    co_await engine::NextFrame{};
    // The exit state is this same attack, so this runs OnActive again and tests the aim afresh,
    // once per frame at most.
    GoToExitState();
}

void CAIState_Attack_Paotashou::OnUpdate() {
    CAIState_Attack::OnUpdate();
    Rotate2Target(true);
}

void CAIState_Attack_Paotashou::OnBreakOff() {
    // A retry left pending would go to the exit state after the machine had moved on, and pull it
    // back into the attack.
    StopRoutine(m_retry);
    CAIState_Attack::OnBreakOff();
}

void CAIState_Attack_Paotashou::OnShutDown() {
    StopRoutine(m_retry);
    CAIState_Attack::OnShutDown();
}
