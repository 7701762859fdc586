#include "ai/states/patrol_states.h"

#include "ai/ai_data.h"
#include "ai/states/creature_reach.h"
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

CAIState_Partrol::CAIState_Partrol(std::string szStandBehaviorName, std::string szMoveBehaviorName)
    : m_szStandBehaviorName(std::move(szStandBehaviorName)), m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

// An unknown patrol type leaves the state without a strategy: it then goes to its exit on every start.
bool CAIState_Partrol::OnCreate() {
    CAIData* pData = GetData();
    if (pData) {
        m_pPartolBehavior = CAIPartrolBehavior::New(pData->Partrol_eType);
        if (!m_pPartolBehavior) {
            engine::LogWarning("patrol type {} is none of the six; the creature leaves its patrol at once",
                               static_cast<int>(pData->Partrol_eType));
        }
    }
    if (m_pPartolBehavior) {
        CEntity* pEntity = GetEntity();
        m_pPartolBehavior->Create(this, pEntity ? &pEntity->GetNode() : nullptr);
        m_pPartolBehavior->OnCreate();
    }
    m_pAIData = pData;
    m_nInitializeTargetFrame = engine::RandomInt(kMinStartDelayFrames, kMaxStartDelayFrames + 1);
    return true;
}

void CAIState_Partrol::OnActive() {
    if (!m_pPartolBehavior) {
        GoToExitState();
        return;
    }
    m_bActive = false;
    m_bCheckGrid = false;
    Stand();
    if (TalksAtRandom()) {
        m_fRandomTalkTimeCount = 0;
        m_fRandomTalk = m_pAIData->Partrol_RandomTalkTime.Draw();
    }
}

void CAIState_Partrol::OnLateUpdate() {
    if (!m_pPartolBehavior) return;
    if (!m_bCheckGrid) CheckGrid();
    if (!m_bInsideGrid && m_pAIData && m_pAIData->Partrol_bPauseBySceneGrid) return;
    // The count is never reset, so only the first start after creation waits.
    if (!m_bActive) {
        if (m_nInitializeFrameCount < m_nInitializeTargetFrame) {
            ++m_nInitializeFrameCount;
            return;
        }
        m_pPartolBehavior->OnActive();
        m_bActive = true;
    }
    m_pPartolBehavior->OnUpdate();
    if (!TalksAtRandom()) return;
    m_fRandomTalkTimeCount += engine::Time::Delta();
    if (m_fRandomTalkTimeCount >= m_fRandomTalk) {
        ShowHeadTalk();
        m_fRandomTalkTimeCount = 0;
        m_fRandomTalk = m_pAIData->Partrol_RandomTalkTime.Draw();
    }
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
    if (!AimMove(*this, m_szMoveBehaviorName, v3Destination, nullptr, 0)) return;
    m_onArriveCallback = std::move(onArrive);
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CAIState_Partrol::OnMoveBehaviorFinish}, false);
}

void CAIState_Partrol::OnMoveBehaviorFinish(const std::string& /*szName*/) {
    m_onArriveCallback.CallOnce();
}

void CAIState_Partrol::Stand() {
    PlayBehavior(*this, m_szStandBehaviorName);
}

CEntity* CAIState_Partrol::GetEntity() const {
    return EntityOf(*this);
}

void CAIState_Partrol::OnBreakOff() {
    if (m_pPartolBehavior) m_pPartolBehavior->OnBreakOff();
    Leave();
}

void CAIState_Partrol::OnShutDown() {
    if (m_pPartolBehavior) m_pPartolBehavior->OnShutDown();
    Leave();
}

// Wherever it leaves from, broken off or shut down, is where the fight's end sends it back to.
void CAIState_Partrol::Leave() {
    StopAllRoutines();
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
    CEntity* pEntity = GetEntity();
    if (m_pAIData && pEntity) m_pAIData->QuitFight_v3TargetPos = pEntity->GetNode().Position();
    if (pEntity && pEntity->animationPart) pEntity->animationPart->SetAnimatorEnable(true);
}

void CAIState_Partrol::OnRelease() {
    if (m_pPartolBehavior) {
        m_pPartolBehavior->Release();
        StopAllRoutines();
    }
    m_pAIData = nullptr;
}

CAIState_PartrolTickFindTarget::CAIState_PartrolTickFindTarget(std::string szStandBehaviorName,
                                                               std::string szMoveBehaviorName, float fGap,
                                                               bool bWatching, bool bTarget)
    : CAIState_Partrol(std::move(szStandBehaviorName), std::move(szMoveBehaviorName)),
      m_fGap(fGap),
      m_bWatching(bWatching),
      m_bTarget(bTarget) {}

void CAIState_PartrolTickFindTarget::OnActive() {
    CAIState_Partrol::OnActive();
    m_fTimeCount = 0;
}

void CAIState_PartrolTickFindTarget::OnUpdate() {
    m_fTimeCount += engine::Time::Delta();
    if (m_fGap > m_fTimeCount) return;
    if (IFightObj* pFight = FightOf(*this)) {
        if (m_bWatching) pFight->TickFindWatching();
        if (m_bTarget) pFight->TickFindTarget();
    }
    m_fTimeCount = 0;
}
