#include "lan/ai/states/patrol_states.h"

#include "ai/places/navmesh_point_finder.h"
#include "core/math_util.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/main_character.h"

namespace LAN {

namespace {

// A post nearer than this is reached already.
constexpr float kAtPost = 0.1f;

}  // namespace

std::unique_ptr<CLanAIPartrolBehavior> CLanAIPartrolBehavior::New(eAIPartrolType eType) {
    return NewPartrolStrategy<CLanAIPartrolBehavior, CAIPartrolBehavior_Point, CAIPartrolBehavior_WayPoint,
                              CAIPartrolBehavior_Area, void, CAIPartrolBehavior_Follow,
                              CAIPartrolBehavior_FollowCharacter>(eType);
}

void CLanAIPartrolBehavior::MoveTo(engine::Vec3 v3Destination) {
    if (m_pMaster) m_pMaster->SetDestination_Move(v3Destination, {m_pMaster, [this] { OnArriveCallback(); }});
}

const CAIData* CLanAIPartrolBehavior::Data() const {
    return m_pMaster ? m_pMaster->GetData() : nullptr;
}

bool CLanAIPartrolBehavior::PauseOver(bool bStand, float& fPauseTimeCount) const {
    if (!bStand) {
        fPauseTimeCount = 0;
        return false;
    }
    fPauseTimeCount += engine::Time::Delta();
    const CAIData* pData = Data();
    if (fPauseTimeCount < (pData ? pData->Partrol_fPauseTime : 0)) return false;
    fPauseTimeCount = 0;
    return true;
}

engine::Vec3 CLanAIPartrolBehavior::Position() const {
    return transform ? transform->Position() : engine::Vec3{};
}

void CAIPartrolBehavior_Point::OnActive() {
    if (glm::distance(Position(), m_v3TargetPos) <= kAtPost) return OnArriveCallback();
    MoveTo(m_v3TargetPos);
}

void CAIPartrolBehavior_Point::OnArriveCallback() {
    CLanEntity* pEntity = m_pMaster ? m_pMaster->GetEntity() : nullptr;
    if (pEntity && pEntity->rotationPart) pEntity->rotationPart->Rotate2Dir(m_v3TargetDir, false);
    CLanAIPartrolBehavior::OnArriveCallback();
}

void CAIPartrolBehavior_WayPoint::OnActive() {
    m_fPauseTimeCount = 0;
    m_bStand = false;
    ExPartrol();
}

void CAIPartrolBehavior_WayPoint::ExPartrol() {
    m_bStand = false;
    const CAIData* pData = Data();
    engine::Vec3 v3Goal = Position();
    if (pData && waypointIndex >= 0 && waypointIndex < static_cast<int>(pData->Partrol_listPoint.size())) {
        if (const engine::Node* pPoint = pData->Partrol_listPoint[waypointIndex].Get()) v3Goal = pPoint->Position();
    }
    MoveTo(v3Goal);
}

void CAIPartrolBehavior_WayPoint::OnArriveCallback() {
    m_fPauseTimeCount = 0;
    m_bStand = true;
    CLanAIPartrolBehavior::OnArriveCallback();
    const CAIData* pData = Data();
    const int nPoints = pData ? static_cast<int>(pData->Partrol_listPoint.size()) : 0;
    if (nPoints >= 2) waypointIndex = (waypointIndex + 1) % nPoints;
}

void CAIPartrolBehavior_WayPoint::OnUpdate() {
    if (PauseOver(m_bStand, m_fPauseTimeCount)) ExPartrol();
}

void CAIPartrolBehavior_Area::Release() {
    CLanAIPartrolBehavior::Release();
    ClearArea();
}

void CAIPartrolBehavior_Area::OnCreate() {
    ReadArea(Data());
}

void CAIPartrolBehavior_Area::OnActive() {
    m_fPauseTimeCount = 0;
    m_bStand = false;
    ExPartrol();
}

void CAIPartrolBehavior_Area::ExPartrol() {
    m_bStand = false;
    if (!HasArea()) return;
    const engine::Vec2 v2Point = CMathUtil::GetRandomPoint(vertices, triangles);
    MoveTo({v2Point.x, v2Point.y, 0});
}

void CAIPartrolBehavior_Area::OnArriveCallback() {
    CLanAIPartrolBehavior::OnArriveCallback();
    m_fPauseTimeCount = 0;
    m_bStand = true;
}

void CAIPartrolBehavior_Area::OnUpdate() {
    if (PauseOver(m_bStand, m_fPauseTimeCount)) ExPartrol();
}

void CAIPartrolBehavior_Follow::OnUpdate() {
    const CAIData* pData = Data();
    const engine::Node* pLeader = pData ? pData->Partrol_pSinglePoint.Get() : nullptr;
    if (!pLeader) return;
    const engine::Vec3 v3Leader = pLeader->Position();
    const float fDist = glm::distance(Position(), v3Leader);
    if (!CNavmeshPointFinder::IsTriggerAcceleratedMove(fDist, m_fKeepDist, m_fTriggerRadius)) return;
    MoveTo(v3Leader + engine::Normalized(Position() - v3Leader) * m_fKeepDist);
}

void CAIPartrolBehavior_FollowCharacter::OnActive() {
    m_bMoving2PlayerPos = false;
    if (CLanEntity* pCharacter = LocalCharacter()) m_pCharacterTransform = &pCharacter->GetNode();
    DrawDistances(Data());
}

void CAIPartrolBehavior_FollowCharacter::OnUpdate() {
    const engine::Node* pCharacter = m_pCharacterTransform.Get();
    if (!pCharacter) return;
    const engine::Vec3 v3Character = pCharacter->Position();
    const float fDist = glm::distance(Position(), v3Character);
    if (const auto v3Goal = Step(Position(), v3Character, Data(), engine::Time::Delta())) MoveTo(*v3Goal);
    if (ReachedCharacter(fDist)) OnArriveCallback();
}

void CAIPartrolBehavior_FollowCharacter::OnArriveCallback() {
    m_bMoving2PlayerPos = false;
    Rotate2Character();
    CLanAIPartrolBehavior::OnArriveCallback();
}

void CAIPartrolBehavior_FollowCharacter::Rotate2Character() {
    CLanEntity* pEntity = m_pMaster ? m_pMaster->GetEntity() : nullptr;
    if (m_pCharacterTransform && pEntity && pEntity->rotationPart)
        pEntity->rotationPart->Rotate2Transform(m_pCharacterTransform.Get(), false);
}

bool CLanAIState_Partrol::OnCreate() {
    const CAIData* pData = GetData();
    m_pPartolBehavior = CLanAIPartrolBehavior::New(pData ? pData->Partrol_eType : eAIPartrolType::NPCAttractArea);
    if (m_pPartolBehavior) {
        m_pPartolBehavior->Create(this, transform());
        m_pPartolBehavior->OnCreate();
    }
    return true;
}

void CLanAIState_Partrol::OnRelease() {
    if (!m_pPartolBehavior) return;
    m_pPartolBehavior->Release();
    StopAllCoroutines();
}

void CLanAIState_Partrol::OnActive() {
    if (!m_pPartolBehavior) return GoToExitState();
    m_bActive = false;
    Stand();
}

// The strategy starts on the first late frame, not inside the activation.
void CLanAIState_Partrol::OnLateUpdate() {
    if (!m_pPartolBehavior) return;
    if (!m_bActive) {
        m_pPartolBehavior->OnActive();
        m_bActive = true;
    }
    m_pPartolBehavior->OnUpdate();
}

void CLanAIState_Partrol::SetDestination_Move(engine::Vec3 destination, engine::Callback<> onArriveCallback) {
    if (!AimMove(*this, m_szMoveBehaviorName, destination, nullptr, 0)) return;
    m_onArriveCallback = std::move(onArriveCallback);
    // A move that a stun or a hit breaks off is dropped for good; the strategy takes that as the end of the walk, or
    // it would wait for an arrival that never comes.
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr,
                                    {this, &CLanAIState_Partrol::OnMoveBehaviorFinish},
                                    {this, &CLanAIState_Partrol::OnMoveBehaviorFinish}, false);
}

void CLanAIState_Partrol::OnMoveBehaviorFinish(const std::string& /*szBehaviorName*/) {
    if (!m_onArriveCallback) return;
    std::exchange(m_onArriveCallback, nullptr)();
}

void CLanAIState_Partrol::Stand() {
    PlayBehavior(*this, m_szStandBehaviorName);
}

void CLanAIState_Partrol::OnBreakOff() {
    if (m_pPartolBehavior) m_pPartolBehavior->OnBreakOff();
    Leave();
}

void CLanAIState_Partrol::OnShutDown() {
    if (m_pPartolBehavior) m_pPartolBehavior->OnShutDown();
    Leave();
}

void CLanAIState_Partrol::Leave() {
    StopAllCoroutines();
    m_onArriveCallback = nullptr;
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
    if (CAIData* pData = GetData(); pData && transform()) pData->QuitFight_v3TargetPos = transform()->Position();
}

void CLanAIState_PartrolTickFindTarget::OnActive() {
    CLanAIState_Partrol::OnActive();
    m_fTimeCount = 0;
}

void CLanAIState_PartrolTickFindTarget::OnUpdate() {
    m_fTimeCount += engine::Time::Delta();
    if (m_fTimeCount < m_fGap) return;
    m_fTimeCount = 0;
    CLanFightObj* pFight = FightOf(*this);
    if (!pFight) return;
    if (m_bWatching) pFight->TickFindWatching();
    if (m_bTarget) pFight->TickFindTarget();
}

}  // namespace LAN
