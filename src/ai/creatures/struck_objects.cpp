/*
 * Builds the graphs of scene objects that wait to be struck, and of a dummy that has a single
 * state. A struck object stands in its first state until a hit transition moves it to its attack,
 * and when the attack behaviour finishes, the event bound in its tuning is raised. The attack
 * state has no exit, so the graph does not go back to waiting.
 */
#include "ai/creatures/struck_objects.h"

#include "ai/graph_builder.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/transitions.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

void CAIData_Meiqiguan::Describe(engine::Schema<CAIData_Meiqiguan>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_onDeadVantorEvent", &CAIData_Meiqiguan::Custom_onDeadVantorEvent);
}

void CAIData_LuoShi::Describe(engine::Schema<CAIData_LuoShi>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_onDeadVantorEvent", &CAIData_LuoShi::Custom_onDeadVantorEvent);
}

// Gone off, it stays so: what becomes of it is the bound event's business.
void CAIFSM_Meiqiguan::OnCreateState() {
    using G = CAIGraph<eAIState>;
    G graph(*this);
    // The tuning is not needed to build this graph. Without it the canister still goes off, and
    // only the event is left out.
    graph.State<CAIState_SetBehavior>(G::Root, eAIState::Normal, G::Exit::None(), "stand", false)
        .Initial()
        .To<CAITransition_OnHitSucc>(eAIState::Attack);
    graph.State<CAIState_Meiqiguan_Attack>(G::Root, eAIState::Attack, G::Exit::None(), "attack");
}

void CAIFSM_LuoShi::OnCreateState() {
    // Unlike the canister, the rocks get no states at all without their tuning, and so never
    // answer a blow.
    if (!GetData<CAIData_LuoShi>()) return;
    using G = CAIGraph<eAIState>;
    G graph(*this);
    graph.State<CAIState_SetBehavior>(G::Root, eAIState::Normal, G::Exit::None(), "stand", false)
        .Initial()
        .To<CAITransition_OnHit>(eAIState::Attack);
    graph.State<CAIState_LuoShi_Attack>(G::Root, eAIState::Attack, G::Exit::None(), "attack");
}

void CAIFSM_BaZi::OnCreateState() {
    using G = CAIGraph<eAIState>;
    G graph(*this);
    // The only state, with no exit and no transition, so a hit changes nothing in this graph.
    graph.State<CAIState_Partrol>(G::Root, eAIState::Partrol, G::Exit::None(), "stand", "walk").Initial();
}

void CAIState_Meiqiguan_Attack::OnBehaviorFinishCallback(const std::string& szName) {
    // The base class finishes its own handling before the event is raised, so the bound calls run
    // last.
    CAIState_Attack::OnBehaviorFinishCallback(szName);
    if (const auto* pData = GetData<CAIData_Meiqiguan>()) pData->Custom_onDeadVantorEvent();
}

void CAIState_LuoShi_Attack::OnBehaviorFinishCallback(const std::string& szName) {
    CAIState_Attack::OnBehaviorFinishCallback(szName);
    if (const auto* pData = GetData<CAIData_LuoShi>()) pData->Custom_onDeadVantorEvent();
}
