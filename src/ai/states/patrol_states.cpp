#include "ai/states/patrol_states.h"

#include "ai/ai_data.h"
#include "ai/states/creature_reach.h"
#include "ai/states/patrol_state_base_impl.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/animation_part.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "world/observer/observer.h"

namespace {

// The first start of a strategy waits this many late frames, drawn from 1 to 10.
constexpr int kMinStartDelayFrames = 1;
constexpr int kMaxStartDelayFrames = 10;

}  // namespace

template class TAIState_Partrol<CAIState_Partrol, CAIState, CAIPartrolBehavior>;
template class TAIState_PartrolTickFindTarget<CAIState_Partrol>;

// An unknown patrol type leaves the state without a strategy: it then goes to its exit on every start.
bool CAIState_Partrol::OnCreate() {
    TAIState_Partrol::OnCreate();
    CAIData* pData = GetData();
    if (pData && !m_pPartolBehavior) {
        engine::LogWarning("patrol type {} is none of the six; the creature leaves its patrol at once",
                           static_cast<int>(pData->Partrol_eType));
    }
    m_pAIData = pData;
    m_bPauseBySceneGrid = pData && pData->Partrol_bPauseBySceneGrid;
    m_bTalksAtRandom = TalksAtRandom();
    m_nInitializeTargetFrame = engine::RandomInt(kMinStartDelayFrames, kMaxStartDelayFrames + 1);
    return true;
}

void CAIState_Partrol::OnActive() {
    m_bCheckGrid = false;
    TAIState_Partrol::OnActive();
    if (!m_pPartolBehavior) return;
    if (TalksAtRandom()) {
        m_fRandomTalkTimeCount = 0;
        m_fRandomTalk = m_pAIData->Partrol_RandomTalkTime.Draw();
    }
}

void CAIState_Partrol::OnLateUpdate() {
    if (!m_pPartolBehavior) return;
    if (!m_bCheckGrid) CheckGrid();
    if (!m_bInsideGrid && m_bPauseBySceneGrid && m_pAIData) return;
    // The count is never reset, so only the first start after creation waits.
    if (!m_bActive && m_nInitializeFrameCount < m_nInitializeTargetFrame) {
        ++m_nInitializeFrameCount;
        return;
    }
    StepStrategy();
    // A creature without lines does not count, and while it walks its step may rest.
    if (!m_bTalksAtRandom) {
        if (StrategyRestsNow()) NoteOwnStepIdle();
        return;
    }
    if (!engine::PollDue(m_fRandomTalkTimeCount, m_fRandomTalk)) return;
    ShowHeadTalk();
    m_fRandomTalk = m_pAIData->Partrol_RandomTalkTime.Draw();
}

// Tested once for each stay; the observer's notices keep it true afterwards.
void CAIState_Partrol::CheckGrid() {
    CEntity* pEntity = GetEntity();
    if (pEntity) {
        if (const CObserver* pObserver = pEntity->GetNode().Get<CObserver>())
            SetInsideGrid(pObserver->HasObserverAround());
    }
    m_bCheckGrid = true;
}

void CAIState_Partrol::SetInsideGrid(bool bInside) {
    m_bInsideGrid = bInside;
    if (auto* pOwner = owner()) pOwner->WakeSteps();
    CEntity* pEntity = GetEntity();
    if (pEntity && pEntity->animationPart) pEntity->animationPart->SetAnimatorEnable(bInside);
}

// An observer's notice counts only for a creature with an animator to switch.
void CAIState_Partrol::OnObserverEnter(CObserver& /*observer*/) {
    if (HasAnimationPart()) SetInsideGrid(true);
}

void CAIState_Partrol::OnObserverExit(CObserver& /*observer*/) {
    if (HasAnimationPart()) SetInsideGrid(false);
}

void CAIState_Partrol::OnInitializeWithoutObserver() {
    if (HasAnimationPart()) SetInsideGrid(false);
}

bool CAIState_Partrol::HasAnimationPart() const {
    const CEntity* pEntity = GetEntity();
    return pEntity && pEntity->animationPart;
}

bool CAIState_Partrol::TalksAtRandom() const {
    return m_pAIData && !m_pAIData->Partrol_RandomHeadTalk.IsEmpty();
}

void CAIState_Partrol::ShowHeadTalk() {
    if (m_pAIData) ShowHeadTalkFromRange(transform(), m_pAIData->Partrol_RandomHeadTalk);
}

void CAIState_Partrol::SetDestination_Move(engine::Vec3 v3Destination, engine::Callback<> onArrive) {
    TAIState_Partrol::SetDestination_Move(v3Destination, std::move(onArrive));
}

void CAIState_Partrol::Stand() {
    TAIState_Partrol::Stand();
}

CEntity* CAIState_Partrol::GetEntity() const {
    return EntityOf(*this);
}

void CAIState_Partrol::OnLeave() {
    CEntity* pEntity = GetEntity();
    if (pEntity && pEntity->animationPart) pEntity->animationPart->SetAnimatorEnable(true);
}

void CAIState_Partrol::OnRelease() {
    TAIState_Partrol::OnRelease();
    m_pAIData = nullptr;
    m_bTalksAtRandom = false;
}
