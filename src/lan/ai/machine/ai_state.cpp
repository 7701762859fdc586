#include "lan/ai/machine/ai_state.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/rotation_part.h"

namespace LAN {

namespace {

constexpr std::string_view kHStateName = "creature's hierarchical state";

}  // namespace

bool CLanAIState::Create(ILanAIFSM* pOwner, int nStateID, int nExitStateID) {
    m_pOwner = pOwner;
    m_nStateID = nStateID;
    m_nExitStateID = nExitStateID;
    return OnCreate();
}

void CLanAIState::Release() {
    OnRelease();
    m_pOwner = nullptr;
    for (auto& pTransition : m_listTransition) pTransition->Release();
    m_listTransition.clear();
}

// By index throughout: a transition may be added while the list is walked.
void CLanAIState::Active() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->Active();
    if (TickTransition()) return;
    if (m_pOwner && m_pOwner->GetCurState() == this) OnActive();
}

void CLanAIState::BreakOff() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->BreakOff();
    OnBreakOff();
}

void CLanAIState::ShutDown() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->ShutDown();
    OnShutDown();
}

void CLanAIState::AddTransition(std::unique_ptr<ILanAITransition> pTransition) {
    if (pTransition) m_listTransition.push_back(std::move(pTransition));
}

bool CLanAIState::TickTransition() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) {
        if (m_listTransition[i]->Tick()) return true;
    }
    return false;
}

engine::RoutineRef CLanAIState::StartCoroutine(engine::Routine routine) {
    CLanEntity* pEntity = entity();
    if (!pEntity || !pEntity->GetNode().IsActiveInHierarchy()) return {};
    return pEntity->StartRoutine(std::move(routine));
}

void CLanAIState::StopAllCoroutines() {
    if (CLanEntity* pEntity = entity()) pEntity->StopAllRoutines();
}

void CLanAIState::GoToExitState() {
    if (m_nExitStateID == -1 || !m_pOwner) return;
    ILanAIFSM* pOwner = m_pOwner;
    if (!pOwner->RemoveCurState(this)) return;
    pOwner->SetCurState(m_nExitStateID);
}

CLanAIData* CLanAIState::GetData() const {
    return m_pOwner ? m_pOwner->GetData() : nullptr;
}

void CLanAIState::Update() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->Update();
    OnUpdate();
}

void CLanAIState::LateUpdate() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->LateUpdate();
    OnLateUpdate();
}

void CLanAIState::FixedUpdate() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->FixedUpdate();
    OnFixedUpdate();
}

CLanEntity* CLanAIState::entity() const {
    return m_pOwner ? m_pOwner->entity() : nullptr;
}

engine::Node* CLanAIState::transform() const {
    CLanEntity* pEntity = entity();
    return pEntity ? &pEntity->GetNode() : nullptr;
}

void CLanAIState::Rotate2Target(bool bImmediately) {
    CLanEntity* pEntity = entity();
    const CLanFightObj* pFight = pEntity ? pEntity->fightObj.Get() : nullptr;
    const CLanEntity* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    if (pTarget && pEntity->rotationPart) pEntity->rotationPart->Rotate2Transform(&pTarget->GetNode(), bImmediately);
}

void CLanAIState::Rotate2Watching(bool bImmediately) {
    CLanEntity* pEntity = entity();
    const CLanFightObj* pFight = pEntity ? pEntity->fightObj.Get() : nullptr;
    const CLanEntity* pWatched = pFight ? pFight->GetCurWatching() : nullptr;
    if (pWatched && pEntity->rotationPart) pEntity->rotationPart->Rotate2Transform(&pWatched->GetNode(), bImmediately);
}

void CLanAIHState::AddAnyStateTransition(std::unique_ptr<ILanAITransition> pTransition) {
    AddTransition(std::move(pTransition));
}

void CLanAIHState::AddState(int nStateID, std::unique_ptr<ILanAIState> pState) {
    m_states.Add(nStateID, std::move(pState));
}
void CLanAIHState::RemoveState(int nStateID) {
    m_states.Remove(nStateID);
}
ILanAIState* CLanAIHState::GetState(int nStateID) const {
    return m_states.Get(nStateID);
}
ILanAIState* CLanAIHState::GetCurState() const {
    return m_states.Cur();
}
void CLanAIHState::SetCurState(int nStateID) {
    m_states.SetCur(nStateID, kHStateName);
}
bool CLanAIHState::RemoveCurState(ILanAIState* pCurState) {
    return m_states.RemoveCur(pCurState);
}
void CLanAIHState::SetInitializeState(ILanAIState* pInitState) {
    m_states.SetInit(pInitState);
}

void CLanAIHState::OnRelease() {
    m_states.ReleaseAll();
}

void CLanAIHState::OnActive() {
    ILanAIState* pInit = m_states.Init();
    if (!pInit) {
        engine::LogError("AI分层状态机未指定初始化状态对象");
        return;
    }
    m_states.MakeCurrent(pInit);
    pInit->Active();
}

void CLanAIHState::OnBreakOff() {
    if (ILanAIState* pCur = m_states.Cur()) pCur->BreakOff();
}

void CLanAIHState::OnShutDown() {
    if (ILanAIState* pCur = m_states.Cur()) pCur->ShutDown();
}

void CLanAIHState::OnUpdate() {
    m_states.SwitchPending(kHStateName);
    if (ILanAIState* pCur = m_states.Cur()) pCur->Update();
}

void CLanAIHState::OnLateUpdate() {
    if (ILanAIState* pCur = m_states.Cur()) pCur->LateUpdate();
}

void CLanAIHState::OnFixedUpdate() {
    if (ILanAIState* pCur = m_states.Cur()) pCur->FixedUpdate();
}

}  // namespace LAN
