#include "ai/creatures/army.h"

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

/// Sends the state to the fight when there is a target, and to the group's help when there is an ally to help.
void ToFightOrHelp(CAIFSM& root, CAIState& state, bool bTarget, bool bSupport) {
    if (bTarget) state.AddTransition(NewTransition<CAITransition_HaveTarget>(root, Id(eState::H_Attack)));
    if (bSupport) state.AddTransition(NewTransition<CAITransition_HaveSupport>(root, Id(eState::Support)));
}

}  // namespace

// Only the patrol listens: a soldier in a fight, or already looking, is not drawn off by another noise.
void CAIFSM_Army::OnCreateState() {
    CAIFSM& root = *this;
    auto* pPartrol = AddNewState<CAIState_Partrol>(root, Id(eState::Partrol), -1, "stand", "walk");
    ToFightOrHelp(root, *pPartrol, true, true);
    if (CNoiseListener* pListener = root.GetNode().Get<CNoiseListener>())
        pPartrol->AddTransition(NewTransition<CAITransition_ReceiveNoise>(root, Id(eState::CheckNoise), pListener));
    root.SetInitializeState(pPartrol);

    auto* pCheck = AddNewState<CAIState_CheckNoise>(root, Id(eState::CheckNoise), Id(eState::Partrol), "stand", "walk");
    ToFightOrHelp(root, *pCheck, true, true);

    auto* pSupport = AddNewState<CAIState_Support>(root, Id(eState::Support), Id(eState::QuitFight), "stand", "run");
    ToFightOrHelp(root, *pSupport, true, false);

    auto* pAttack = AddNewState<CAIHState>(root, Id(eState::H_Attack), -1);
    pAttack->AddTransition(
        NewTransition<CAITransition_EnterFightObjState>(root, Id(eState::QuitFight), IFightObj::eFightObjState::Idle));
    ToFightOrHelp(root, *pAttack, false, true);
    AddNewState<CAIState_Seek>(*pAttack, Id(eState::Attack_Seek), Id(eState::Attack_Attack), "run", true,
                               Id(eState::Attack_Confront));
    AddNewState<CAIState_Attack>(*pAttack, Id(eState::Attack_Attack), Id(eState::Attack_Confront), "attack", false);
    pAttack->SetInitializeState(AddNewState<CAIState_Confront>(
        *pAttack, Id(eState::Attack_Confront), Id(eState::Attack_Seek), "stand", "move_yunjiasu", "move_pingyi"));

    auto* pQuit = AddNewState<CAIState_QuitFight>(root, Id(eState::QuitFight), Id(eState::Partrol), "run");
    ToFightOrHelp(root, *pQuit, true, true);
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
