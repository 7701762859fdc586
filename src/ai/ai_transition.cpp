#include "ai/ai_transition.h"

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/time.h"

bool CAITransition::Create(IAIFSM* pTargetFSM, int nTargetStateID) {
    m_pTargetFSM = pTargetFSM;
    m_nTargetStateID = nTargetStateID;
    return OnCreate();
}

void CAITransition::Release() {
    OnRelease();
    m_pTargetFSM = nullptr;
}

bool CAITransition::Tick() {
    if (!CheckAchieve()) return false;
    Trigger();
    return true;
}

void CAITransition::Trigger() {
    OnTrigger();
    if (m_pTargetFSM) m_pTargetFSM->SetCurState(m_nTargetStateID);
}

IFightObj* CAITransition::fightObj() const {
    CEntity* pEntity = entity();
    return pEntity ? pEntity->fightObj.Get() : nullptr;
}

engine::Node* CAITransition::transform() const {
    CEntity* pEntity = entity();
    return pEntity ? &pEntity->GetNode() : nullptr;
}

void CAITransition_TimeCount::OnActive() {
    if (m_bResetWhenActive) m_fTimeCount = 0;
}

void CAITransition_TimeCount::OnUpdate() {
    m_fTimeCount += engine::Time::Delta();
    if (!CheckAchieve()) return;
    m_fTimeCount = 0;
    Trigger();
}
