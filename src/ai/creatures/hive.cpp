/*
 * Runs two creatures that let others out while they fight: it builds their state graphs and does
 * the spawning. The hive waits in one state until it has a target, then moves to a release state
 * where a clock and a hit signal both end in the same spawn routine, which also shakes the hive.
 * The hit signal is heard from the state's activation until it is broken off, shut down or
 * released. The brood mother takes the graph shared by calling fighters and adds just what is made
 * at each call tick.
 */
#include "ai/creatures/hive.h"

#include "ai/creatures/calling_fighter.h"
#include "ai/creatures/hive_blows.h"
#include "ai/graph_builder.h"
#include "ai/states/confront_state.h"
#include "ai/states/creature_reach.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace {

using eFight = IFightObj::eFightObjState;

using hive_blows::kHitBehavior;
using hive_blows::kStandBehavior;

}  // namespace

void CAIData_FengChao::Describe(engine::Schema<CAIData_FengChao>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_Call_Template", &CAIData_FengChao::Custom_Call_Template);
    schema.Field("Custom_Call_Gap", &CAIData_FengChao::Custom_Call_Gap);
    schema.Field("Custom_Call_Num", &CAIData_FengChao::Custom_Call_Num);
    schema.Field("Custom_Call_HitNum", &CAIData_FengChao::Custom_Call_HitNum);
}

void CAIData_Zibaochongmu::Describe(engine::Schema<CAIData_Zibaochongmu>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_Call_Template", &CAIData_Zibaochongmu::Custom_Call_Template);
    schema.Field("Custom_Call_Gap", &CAIData_Zibaochongmu::Custom_Call_Gap);
}

void CAIFSM_FengChao::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    graph.State<CAIState_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "", "")
        .Initial()
        .To<CAITransition_HaveTarget>(eState::Attack_Call);
    // There is no exit state here: the way back to waiting is the fight object entering Idle, not
    // the loss of a target as such.
    graph.State<CAIState_FengChao_Call>(G::Root, eState::Attack_Call, G::Exit::None())
        .To<CAITransition_EnterFightObjState>(eState::Partrol, eFight::Idle);
    // The call state plays these two from its own code and does not take them as arguments, so the
    // graph has to be told of them here.
    graph.NoteBehaviourName(kHitBehavior);
    graph.NoteBehaviourName(kStandBehavior);
}

// One clock counts chasing and standing off together; attacks and calls do not add to it.
void CAIFSM_Zibaochongmu::OnCreateState() {
    const auto* pData = GetData<CAIData_Zibaochongmu>();
    if (!pData) return;
    BuildCallingFighterGraph<CAIState_Zibaochongmu_Call>(*this, pData->Custom_Call_Gap, eAIState::Attack_Seek);
}

void CAIState_FengChao_Call::OnActive() {
    // Each activation starts the interval afresh, so time gathered in an earlier fight brings no
    // early release. `m_fLastHitTime` is not reset, so the gap between counted blows holds across
    // fights.
    m_fTimeCount = 0;
    if (IFightObj* pFight = FightOf(*this))
        m_subscriptions.Add(*pFight, &IFightObj::onHitSucc, this, &CAIState_FengChao_Call::OnHitSuccCallback);
}

void CAIState_FengChao_Call::OnUpdate() {
    const auto* pData = GetData<CAIData_FengChao>();
    if (!pData) return;
    // The clock and the blows run apart: with a gap of 10, a release at a blow in second 9 does
    // not put off the timed one.
    if (engine::PollDue(m_fTimeCount, pData->Custom_Call_Gap)) Spawn(pData->Custom_Call_Num);
}

void CAIState_FengChao_Call::OnHitSuccCallback(const sFightData& /*pFightData*/,
                                               const sFightResultData& /*pResultData*/) {
    const auto* pData = GetData<CAIData_FengChao>();
    if (!pData) return;
    // Counts also moves the mark, so ask it once per blow, and after the data check. Blows at
    // 20.0, 20.3 and 20.6: the first counts, the second is refused and leaves the mark at 20.0,
    // the third is 0.6 past it and counts.
    if (!hive_blows::Counts(m_fLastHitTime, engine::Time::SinceSceneLoad())) return;
    Spawn(pData->Custom_Call_HitNum);
}

// A template that makes nothing still shakes the hive.
void CAIState_FengChao_Call::Spawn(int nNum) {
    const auto* pData = GetData<CAIData_FengChao>();
    if (!pData || !transform()) return;
    // With a number of zero or less the loop makes nothing, yet the shake below still follows.
    for (int i = 0; i < nNum; ++i) SpawnFromTemplate(pData->Custom_Call_Template, transform()->Position());
    hive_blows::Shake(BehaviorsOf(*this), BehaviorCallback{this, &CAIState_FengChao_Call::OnHitCallback});
}

// A shake that outlasts the state (the hive has died, or gone back to waiting) sets nothing playing.
void CAIState_FengChao_Call::OnHitCallback(const std::string& /*szName*/) {
    if (!IsCurrentState(*this)) return;
    PlayBehavior(*this, kStandBehavior);
}

void CAIState_FengChao_Call::Unsubscribe() {
    m_subscriptions.Clear();
}

// What it started goes with it, so that a shake that ends after the hive's death does not set it standing again.
void CAIState_FengChao_Call::OnBreakOff() {
    m_fTimeCount = 0;
    Unsubscribe();
    RemoveBehaviors(*this, {kHitBehavior, kStandBehavior});
}

void CAIState_FengChao_Call::OnShutDown() {
    OnBreakOff();
}

// Release drops the subscription alone and leaves the behaviours as they are, unlike a break-off
// or a shutdown.
void CAIState_FengChao_Call::OnRelease() {
    Unsubscribe();
}

void CAIState_Zibaochongmu_Call::OnCallTick() {
    const auto* pData = GetData<CAIData_Zibaochongmu>();
    if (!pData || !transform()) return;
    SpawnFromTemplate(pData->Custom_Call_Template, transform()->Position());
}
