/*
 * Gives two animals the same wandering graph and each its own flight, a state without an exit. One
 * flight picks the nearest burrow itself and chains two behaviours through their callbacks: the
 * end of the run starts the hiding, and the end of the hiding raises the event. The other leaves
 * the run to CAIState_FleeToPoint and adds an event on arrival. Both read their targets and events
 * from the tuning record.
 */
#include "ai/creatures/refuge_animals.h"

#include <limits>

#include "ai/graph_builder.h"
#include "ai/states/creature_reach.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/fight/fight_obj.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace {

using eFight = IFightObj::eFightObjState;

/// The patrol both animals share, up to the flight that the caller adds as state 3.
template <class E>
void BuildPatrol(CAIGraph<E>& graph) {
    using G = CAIGraph<E>;
    constexpr typename G::Scope Patrol = G::In(E::H_Partrol);
    // The alarms sit on the group, so they work from either inner state. Both name Flee before it
    // exists in the graph, so a caller has to add that state after this call.
    graph.template State<CAIHState>(G::Root, E::H_Partrol, G::Exit::None())
        .Initial()
        .template To<CAITransition_EnterFightObjState>(E::Flee, eFight::Watching)
        .template To<CAITransition_EnterFightObjState>(E::Flee, eFight::Fight);
    // Roaming and being attracted exit into each other, so the animal alternates between them
    // until an alarm.
    graph.template State<CAIState_Partrol>(Patrol, E::Partrol_Partrol, E::Partrol_Attract, "stand", "walk").Initial();
    graph.template State<CAIState_Attract>(Patrol, E::Partrol_Attract, E::Partrol_Partrol, "stand");
}

}  // namespace

void CAIData_TuZi::Describe(engine::Schema<CAIData_TuZi>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_Flee_pEvent", &CAIData_TuZi::Custom_Flee_pEvent);
    schema.Field("Custom_Flee_listTransform", &CAIData_TuZi::Custom_Flee_listTransform);
}

void CAIData_XiaoYeZhu::Describe(engine::Schema<CAIData_XiaoYeZhu>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_Flee_pTransform", &CAIData_XiaoYeZhu::Custom_Flee_pTransform);
    schema.Field("Custom_Flee_ReachVantorEvent", &CAIData_XiaoYeZhu::Custom_Flee_ReachVantorEvent);
}

// The flight has no way out: once alarmed, the animal never roams again.
void CAIFSM_TuZi::OnCreateState() {
    CAIGraph<eAIState> graph(*this);
    BuildPatrol(graph);
    graph.State<CAIState_TuZi_Flee>(CAIGraph<eAIState>::Root, eAIState::Flee, CAIGraph<eAIState>::Exit::None(), "run",
                                    "hide");
}

void CAIFSM_XiaoYeZhu::OnCreateState() {
    const auto* pData = GetData<CAIData_XiaoYeZhu>();
    CAIGraph<eAIState> graph(*this);
    BuildPatrol(graph);
    // The refuge is looked up once, while the graph is built, and the state gets the node itself.
    // Without a record it gets null.
    graph.State<CAIState_XiaoYeZhu_Flee>(CAIGraph<eAIState>::Root, eAIState::Flee, CAIGraph<eAIState>::Exit::None(),
                                         "run", "stand", pData ? pData->Custom_Flee_pTransform.Get() : nullptr);
}

CAIState_TuZi_Flee::CAIState_TuZi_Flee(std::string szMoveBehavior, std::string szHideBehavior)
    : m_szMoveBehavior(std::move(szMoveBehavior)), m_szHideBehavior(std::move(szHideBehavior)) {}

// Of burrows equally near, the first listed.
void CAIState_TuZi_Flee::OnActive() {
    const auto* pData = GetData<CAIData_TuZi>();
    if (!pData || !transform()) return;
    const engine::Vec3 v3Own = transform()->Position();
    const engine::Node* pBurrow = nullptr;
    // Starting at the largest float lets the first usable burrow win. For distances 8, 5 and 5 the
    // value goes to 8, then to 5, and the third burrow fails the strict test.
    float fNearest = std::numeric_limits<float>::max();
    for (const auto& pTransform : pData->Custom_Flee_listTransform) {
        const engine::Node* pCandidate = pTransform.Get();
        // An empty reference in the list is passed over, so it does not stop the search.
        if (!pCandidate) continue;
        const float fDistance = engine::PlanarDistance(v3Own, pCandidate->Position());
        if (fDistance < fNearest) {
            fNearest = fDistance;
            pBurrow = pCandidate;
        }
    }
    // With no usable burrow neither the run nor the hiding starts, and so the event is not raised.
    if (!pBurrow) return;
    CBehaviorPart* pBehaviors = BehaviorsOf(*this);
    CBehaviorConfig* pConfig = pBehaviors ? pBehaviors->GetBehaviorConfig(m_szMoveBehavior) : nullptr;
    if (!pConfig) return;
    // Whatever it was told to keep facing, it keeps.
    pConfig->Move_R_v3TargetPos = pBurrow->Position();
    // The burrow itself is the goal, so the run gets no distance at which to stop short. Target
    // and distance are written before SetBehavior starts the run.
    pConfig->Move_R_fStoppingDist = 0;
    pBehaviors->SetBehavior(m_szMoveBehavior, nullptr, nullptr, nullptr, {this, &CAIState_TuZi_Flee::OnReachCallback},
                            false);
}

void CAIState_TuZi_Flee::OnReachCallback(const std::string& /*szName*/) {
    // Second link of the chain: the hiding begins only when the run reports its end.
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this))
        pBehaviors->SetBehavior(m_szHideBehavior, nullptr, nullptr, nullptr,
                                {this, &CAIState_TuZi_Flee::OnHideCallback}, false);
}

void CAIState_TuZi_Flee::OnHideCallback(const std::string& /*szName*/) {
    // Raised at the end of the hiding, not on reaching the burrow, so listeners may take it that
    // the hide behaviour has played.
    if (const auto* pData = GetData<CAIData_TuZi>()) pData->Custom_Flee_pEvent();
}

void CAIState_TuZi_Flee::OnBreakOff() {
    // The state does not record how far the chain has come, so it names both behaviours.
    RemoveBehaviors(*this, {m_szMoveBehavior, m_szHideBehavior});
}

void CAIState_TuZi_Flee::OnShutDown() {
    OnBreakOff();
}

void CAIState_XiaoYeZhu_Flee::OnReachCallback(const std::string& szName) {
    // The base handles the arrival first, so listeners to the event find that work already done.
    CAIState_FleeToPoint::OnReachCallback(szName);
    if (const auto* pData = GetData<CAIData_XiaoYeZhu>()) pData->Custom_Flee_ReachVantorEvent();
}
