#include "ai/ai_state.h"

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/rotation_part.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

bool CAIState::Create(IAIFSM* pOwner, int nStateID, int nExitStateID) {
    m_pOwner = pOwner;
    m_nStateID = nStateID;
    m_nExitStateID = nExitStateID;
    return OnCreate();
}

void CAIState::Release() {
    OnRelease();
    m_pOwner = nullptr;
    for (auto& pTransition : m_listTransition) pTransition->Release();
    m_listTransition.clear();
}

void CAIState::Active() {
    // By index: a transition may be added while the list is walked.
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->Active();
    if (TickTransition()) return;
    if (m_pOwner && m_pOwner->GetCurState() == this) OnActive();
}

void CAIState::BreakOff() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->BreakOff();
    OnBreakOff();
}

void CAIState::ShutDown() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->ShutDown();
    OnShutDown();
}

void CAIState::AddTransition(std::unique_ptr<IAITransition> pTransition) {
    m_listTransition.push_back(std::move(pTransition));
}

bool CAIState::TickTransition() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) {
        if (m_listTransition[i]->Tick()) return true;
    }
    return false;
}

void CAIState::GoToExitState() {
    if (m_nExitStateID == -1 || !m_pOwner) return;
    IAIFSM* pOwner = m_pOwner;
    if (!pOwner->RemoveCurState(this)) return;
    pOwner->SetCurState(m_nExitStateID);
}

CAIData* CAIState::GetData() const {
    return m_pOwner ? m_pOwner->GetData() : nullptr;
}

// A transition that fires does not end the tick: the others still get their hook and the state its update.
void CAIState::FrameUpdate() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->FrameUpdate();
    OnUpdate();
}

void CAIState::LateFrameUpdate() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->LateFrameUpdate();
    OnLateUpdate();
}

void CAIState::PhysicsUpdate() {
    for (std::size_t i = 0; i < m_listTransition.size(); ++i) m_listTransition[i]->PhysicsUpdate();
    OnFixedUpdate();
}

engine::Node* CAIState::transform() const {
    CEntity* pEntity = m_pOwner ? m_pOwner->entity() : nullptr;
    return pEntity ? &pEntity->GetNode() : nullptr;
}

engine::RoutineRef CAIState::StartRoutine(engine::Routine routine) {
    CEntity* pEntity = m_pOwner ? m_pOwner->entity() : nullptr;
    if (!pEntity || !pEntity->GetNode().IsActiveInHierarchy()) return {};
    return pEntity->StartRoutine(std::move(routine));
}

void CAIState::StopRoutine(const engine::RoutineRef& routine) {
    if (CEntity* pEntity = m_pOwner ? m_pOwner->entity() : nullptr) pEntity->StopRoutine(routine);
}

void CAIState::StopAllRoutines() {
    if (CEntity* pEntity = m_pOwner ? m_pOwner->entity() : nullptr) pEntity->StopAllRoutines();
}

void CAIState::Rotate2Target(bool bImmediately) {
    CEntity* pEntity = m_pOwner ? m_pOwner->entity() : nullptr;
    const CEntity* pTarget = pEntity && pEntity->fightObj ? pEntity->fightObj->GetCurTarget() : nullptr;
    if (pTarget) Rotate2Transform(&pTarget->GetNode(), bImmediately);
}

void CAIState::Rotate2Watching(bool bImmediately) {
    CEntity* pEntity = m_pOwner ? m_pOwner->entity() : nullptr;
    const CEntity* pWatched = pEntity && pEntity->fightObj ? pEntity->fightObj->GetCurWatching() : nullptr;
    if (pWatched) Rotate2Transform(&pWatched->GetNode(), bImmediately);
}

void CAIState::Rotate2Transform(const engine::Node* pTarget, bool bImmediately) {
    CEntity* pEntity = m_pOwner ? m_pOwner->entity() : nullptr;
    if (!pTarget || !pEntity || !pEntity->rotationPart) return;
    pEntity->rotationPart->Rotate2Transform(pTarget, bImmediately);
}

void CAIHState::AddAnyStateTransition(std::unique_ptr<IAITransition> pTransition) {
    AddTransition(std::move(pTransition));
}

void CAIHState::AddState(int nStateID, std::unique_ptr<IAIState> pState) {
    m_states.Add(nStateID, std::move(pState));
}
void CAIHState::RemoveState(int nStateID) {
    m_states.Remove(nStateID);
}
IAIState* CAIHState::GetState(int nStateID) const {
    return m_states.Get(nStateID);
}
IAIState* CAIHState::GetCurState() const {
    return m_states.Cur();
}
void CAIHState::SetCurState(int nStateID) {
    m_states.SetCur(nStateID, "AI hierarchical state");
}
bool CAIHState::RemoveCurState(IAIState* pCurState) {
    return m_states.RemoveCur(pCurState);
}
void CAIHState::SetInitializeState(IAIState* pInitState) {
    m_states.SetInit(pInitState);
}
CEntity* CAIHState::entity() const {
    return owner() ? owner()->entity() : nullptr;
}

void CAIHState::OnObserverEnter(CObserver& observer) {
    if (IAIState* pCur = m_states.Cur()) pCur->OnObserverEnter(observer);
}

void CAIHState::OnObserverExit(CObserver& observer) {
    if (IAIState* pCur = m_states.Cur()) pCur->OnObserverExit(observer);
}

void CAIHState::OnInitializeWithoutObserver() {
    if (IAIState* pCur = m_states.Cur()) pCur->OnInitializeWithoutObserver();
}

void CAIHState::OnRelease() {
    m_states.ReleaseAll();
}

void CAIHState::OnActive() {
    IAIState* pInit = m_states.Init();
    if (!pInit) {
        engine::LogError("AI分层状态机未指定初始化状态对象");
        return;
    }
    // Every activation starts from the initial sub-state.
    m_states.MakeCurrent(pInit);
    pInit->Active();
}

void CAIHState::OnBreakOff() {
    if (IAIState* pCur = m_states.Cur()) pCur->BreakOff();
}

void CAIHState::OnShutDown() {
    if (IAIState* pCur = m_states.Cur()) pCur->ShutDown();
}

void CAIHState::OnUpdate() {
    m_states.SwitchPending("AI hierarchical state");
    if (IAIState* pCur = m_states.Cur()) pCur->FrameUpdate();
}

void CAIHState::OnLateUpdate() {
    if (IAIState* pCur = m_states.Cur()) pCur->LateFrameUpdate();
}

void CAIHState::OnFixedUpdate() {
    if (IAIState* pCur = m_states.Cur()) pCur->PhysicsUpdate();
}
