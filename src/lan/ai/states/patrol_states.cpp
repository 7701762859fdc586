/*
 * Chooses where an idle networked creature walks, while the patrol state does the moving. A
 * strategy hands its goal to the state through `MoveTo`, together with its own arrival handler. On
 * arrival the strategy may turn the creature or begin a pause, and the pausing strategies count
 * that pause in `OnUpdate` before they set off again. The following strategies instead measure the
 * distance to their leader on each update and ask for a new walk when it calls for one.
 */
#include "lan/ai/states/patrol_states.h"

#include "ai/places/navmesh_point_finder.h"
#include "ai/states/patrol_state_base_impl.h"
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

template class TAIState_Partrol<LAN::CLanAIState_Partrol, LAN::CLanAIState, LAN::CLanAIPartrolBehavior>;
template class TAIState_PartrolTickFindTarget<LAN::CLanAIState_Partrol>;

namespace LAN {

namespace {

// A post nearer than this is reached already.
constexpr float kAtPost = 0.1f;

}  // namespace

std::unique_ptr<CLanAIPartrolBehavior> CLanAIPartrolBehavior::New(eAIPartrolType eType) {
    // The strategies are matched by position, with `void` in the place of a type that has none, so
    // a changed order would give creatures the wrong kind of walk.
    return NewPartrolStrategy<CLanAIPartrolBehavior, CAIPartrolBehavior_Point, CAIPartrolBehavior_WayPoint,
                              CAIPartrolBehavior_Area, void, CAIPartrolBehavior_Follow,
                              CAIPartrolBehavior_FollowCharacter>(eType);
}

void CLanAIPartrolBehavior::MoveTo(engine::Vec3 v3Destination) {
    // `OnArriveCallback` is virtual, so the arrival reaches the derived strategy's override. The
    // lambda holds a plain `this`: the strategy must outlive any walk that can still report back.
    if (m_pMaster) m_pMaster->SetDestination_Move(v3Destination, {m_pMaster, [this] { OnArriveCallback(); }});
}

const CAIData* CLanAIPartrolBehavior::Data() const {
    return m_pMaster ? m_pMaster->GetData() : nullptr;
}

bool CLanAIPartrolBehavior::PauseOver(bool bStand, float& fPauseTimeCount) const {
    if (!bStand) {
        // Clearing the count while the creature walks makes each stand begin with a full pause.
        fPauseTimeCount = 0;
        return false;
    }
    const CAIData* pData = Data();
    return engine::PollDue(fPauseTimeCount, pData ? pData->Partrol_fPauseTime : 0);
}

engine::Vec3 CLanAIPartrolBehavior::Position() const {
    return transform ? transform->Position() : engine::Vec3{};
}

void CAIPartrolBehavior_Point::OnActive() {
    // From 0.05 away there is no walk to wait for, so the arrival runs at once and the creature
    // still turns to its direction; from 0.5 away it walks first and turns on arrival.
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
    // The creature's own place is the goal until a valid point replaces it, so a bad index or a
    // point whose node is gone still ends in a `MoveTo`.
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
    // The index moves on at arrival and not at departure, so a walk that was broken off is taken
    // up again towards the same point. With three points it runs 0, 1, 2 and then (2 + 1) % 3 = 0.
    // The test also keeps an empty list away from the modulo.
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
    // The stand flag is already cleared here, so without an area `PauseOver` stays false and no
    // further walk is tried until the strategy is activated again.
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
    // The goal lies on the creature's own side of the leader, at the keeping distance: with the
    // leader at x = 10, the creature at x = 4 and a distance of 2, the direction is -1 and the
    // goal x = 8.
    MoveTo(v3Leader + engine::Normalized(Position() - v3Leader) * m_fKeepDist);
}

void CAIPartrolBehavior_FollowCharacter::OnActive() {
    m_bMoving2PlayerPos = false;
    // This is where the character is looked up; while there is none, `OnUpdate` returns early and
    // the creature is not moved.
    if (CLanEntity* pCharacter = LocalCharacter()) m_pCharacterTransform = &pCharacter->GetNode();
    DrawDistances(Data());
}

void CAIPartrolBehavior_FollowCharacter::OnUpdate() {
    const engine::Node* pCharacter = m_pCharacterTransform.Get();
    if (!pCharacter) return;
    const engine::Vec3 v3Character = pCharacter->Position();
    const float fDist = glm::distance(Position(), v3Character);
    if (const auto v3Goal = Step(Position(), v3Character, Data(), engine::Time::Delta())) MoveTo(*v3Goal);
    // Arrival can come from the walk's own callback or from this distance check, so
    // `OnArriveCallback` has to bear being run more than once for one approach.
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

}  // namespace LAN
