/*
 * Builds the soldiers' shared graph and times the shouts of the hammer guard. The graph is a free
 * function over any machine, so it relies on the machine's node and not on the soldier class. The
 * shouts run beside the graph: activation starts a clock, and each update reads the current state
 * to decide whether a shout may come.
 */
#include "ai/creatures/army.h"

#include "ai/creatures/fighter_rows.h"
#include "ai/graph_builder.h"
#include "ai/noise.h"
#include "ai/states/confront_state.h"
#include "ai/states/creature_reach.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/entity.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace {

using eState = eArmyAIState;

using state_ids::Id;

}  // namespace

// Only the patrol listens: a soldier in a fight, or already looking, is not drawn off by another noise.
void CAIFSM_Army::OnCreateState() {
    BuildArmyGraph(*this);
}

void BuildArmyGraph(CAIFSM& machine) {
    using G = CAIGraph<eState>;
    G graph(machine);

    NoisyPatrolRows(graph, machine.GetNode().Get<CNoiseListener>());
    SupportRow(graph);
    // The fight group is left through `QuitFight`, whose own row below leads back to `Partrol`.
    FightGroupRow(graph, eState::QuitFight);
    StandOffFightRows(graph);
    QuitFightRow(graph, eState::Partrol, "run");
}

void CAIData_Army_JiTianChui::Describe(engine::Schema<CAIData_Army_JiTianChui>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_pRandomHeadTalkTimeGap", &CAIData_Army_JiTianChui::Custom_pRandomHeadTalkTimeGap);
    schema.Field("Custom_pRandomHeadTalk", &CAIData_Army_JiTianChui::Custom_pRandomHeadTalk);
}

void CAIFSM_Army_JiTianChui::OnActive() {
    CAIFSM_Army_MuGun::OnActive();
    const auto* pData = GetData<CAIData_Army_JiTianChui>();
    if (!pData) return;
    // Counting from activation means the first shout also waits for a full gap.
    m_fLastTalkTime = engine::Time::SinceSceneLoad();
    m_fRandomTalkGap = pData->Custom_pRandomHeadTalkTimeGap.Draw();
}

// The clock restarts at each shout that is due, even when no line has a text.
void CAIFSM_Army_JiTianChui::OnUpdate() {
    const auto* pData = GetData<CAIData_Army_JiTianChui>();
    const IAIState* pCur = GetCurState();
    // The clock is not stopped outside the fight. With a gap of 5 seconds drawn at second 10, a
    // soldier who starts fighting at second 20 shouts at the first update, since 10 is more than
    // 5.
    if (!pData || !pCur || pCur->GetStateID() != Id(eState::H_Attack)) return;
    const float fNow = engine::Time::SinceSceneLoad();
    if (fNow - m_fLastTalkTime <= m_fRandomTalkGap) return;
    m_fLastTalkTime = fNow;
    m_fRandomTalkGap = pData->Custom_pRandomHeadTalkTimeGap.Draw();
    CEntity* pEntity = entity();
    ShowHeadTalkFromRange(pEntity ? &pEntity->GetNode() : nullptr, pData->Custom_pRandomHeadTalk);
}
