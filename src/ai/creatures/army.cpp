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

constexpr int Id(eState eID) {
    return static_cast<int>(eID);
}

}  // namespace

// Only the patrol listens: a soldier in a fight, or already looking, is not drawn off by another noise.
void CAIFSM_Army::OnCreateState() {
    BuildArmyGraph(*this);
}

void BuildArmyGraph(CAIFSM& machine) {
    using G = CAIGraph<eState>;
    G graph(machine);
    constexpr G::Scope Attack = G::In(eState::H_Attack);

    auto patrol = graph.State<CAIState_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "stand", "walk")
                      .Initial()
                      .To<CAITransition_HaveTarget>(eState::H_Attack)
                      .To<CAITransition_HaveSupport>(eState::Support);
    if (CNoiseListener* pListener = machine.GetNode().Get<CNoiseListener>())
        patrol.To<CAITransition_ReceiveNoise>(eState::CheckNoise, pListener);
    graph.State<CAIState_CheckNoise>(G::Root, eState::CheckNoise, eState::Partrol, "stand", "walk")
        .To<CAITransition_HaveTarget>(eState::H_Attack)
        .To<CAITransition_HaveSupport>(eState::Support);
    SupportRow(graph);

    graph.State<CAIHState>(G::Root, eState::H_Attack, G::Exit::None())
        .To<CAITransition_EnterFightObjState>(eState::QuitFight, IFightObj::eFightObjState::Idle)
        .To<CAITransition_HaveSupport>(eState::Support);
    graph.State<CAIState_Seek>(Attack, eState::Attack_Seek, eState::Attack_Attack, "run", true,
                               Id(eState::Attack_Confront));
    graph.State<CAIState_Attack>(Attack, eState::Attack_Attack, eState::Attack_Confront, "attack", false);
    graph
        .State<CAIState_Confront>(Attack, eState::Attack_Confront, eState::Attack_Seek, "stand", "move_yunjiasu",
                                  "move_pingyi")
        .Initial();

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
    m_fLastTalkTime = engine::Time::SinceSceneLoad();
    m_fRandomTalkGap = pData->Custom_pRandomHeadTalkTimeGap.Draw();
}

// The clock restarts at each shout that is due, even when no line has a text.
void CAIFSM_Army_JiTianChui::OnUpdate() {
    const auto* pData = GetData<CAIData_Army_JiTianChui>();
    const IAIState* pCur = GetCurState();
    if (!pData || !pCur || pCur->GetStateID() != Id(eState::H_Attack)) return;
    const float fNow = engine::Time::SinceSceneLoad();
    if (fNow - m_fLastTalkTime <= m_fRandomTalkGap) return;
    m_fLastTalkTime = fNow;
    m_fRandomTalkGap = pData->Custom_pRandomHeadTalkTimeGap.Draw();
    CEntity* pEntity = entity();
    ShowHeadTalkFromRange(pEntity ? &pEntity->GetNode() : nullptr, pData->Custom_pRandomHeadTalk);
}
