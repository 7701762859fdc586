#include "combat/parts/movement_part.h"

#include <limits>
#include <utility>

#include "engine/base/plane.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/body.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace {

constexpr float kArriveDistance = 0.05f;
constexpr float kPushedDistance = 0.2f;
constexpr float kNearestMeshPoint = 0.5f;
constexpr float kEndTolerance = 0.01f;

}  // namespace

void CMovementPart::OnCreated() {
    m_pRigidbody = GetNode().Get<engine::Body>();
    m_bUseRigidbody = m_pRigidbody.Get() != nullptr;
    engine::Navigation::OnRebaked().Add(this, &CMovementPart::OnGroundRebaked);
}

void CMovementPart::OnGroundRebaked(std::span<const engine::Rect> listArea) {
    if (m_bIsStopped || m_bRePathDue) return;
    m_bRePathDue = engine::Navigation::Crosses(m_arrayPathPoint, listArea);
}

engine::Vec2 CMovementPart::Position2D() const {
    return engine::Flat(GetNode().Position());
}

void CMovementPart::SetPosition(Vec3 v3Pos) {
    if (engine::Body* pBody = m_pRigidbody.Get(); m_bUseRigidbody && pBody) {
        pBody->MoveTo(engine::Flat(v3Pos));
        return;
    }
    GetNode().SetPosition(v3Pos);
}

void CMovementPart::SetPositionForce(Vec3 v3Pos) {
    GetNode().SetPosition(v3Pos);
}

bool CMovementPart::SetDestination(Vec3 v3Pos) {
    m_bIsStopped = false;
    m_v3DestinationPoint = v3Pos;
    const bool bFound = RePath();
    onDestinationSet(m_v3DestinationPoint);
    return bFound;
}

bool CMovementPart::RePath() {
    const engine::Vec2 v2From = Position2D();
    engine::Vec2 v2To = engine::Flat(m_v3DestinationPoint);
    if (glm::distance(v2From, v2To) <= std::numeric_limits<float>::denorm_min()) return false;
    engine::Path path = engine::Navigation::FindPath(v2From, v2To);
    if (path.status == engine::PathStatus::Invalid) {
        if (const auto v2Near = engine::Navigation::NearestPoint(v2To, kNearestMeshPoint)) {
            path = engine::Navigation::FindPath(v2From, *v2Near);
            v2To = *v2Near;
        }
    }
    if (path.status == engine::PathStatus::Invalid || path.corners.size() < 2) return false;
    m_v3DestinationPoint = {v2To.x, v2To.y, m_v3DestinationPoint.z};
    m_arrayPathPoint = std::move(path.corners);
    m_pPath.InitWayPoint(m_arrayPathPoint);
    m_v3LastPos = GetNode().Position();
    m_fDestinationDist = 0;
    m_bRePathDue = false;
    return true;
}

void CMovementPart::StopDestination() {
    onDestinationStop(GetNode().Position());
    m_bIsStopped = true;
}

void CMovementPart::Arrive() {
    m_bIsStopped = true;
    onDestinationReach(GetNode().Position());
}

void CMovementPart::OnPhysicsStep() {
    if (m_bIsStopped) return;
    bool bAchieved = false;
    onCheckAchieve(bAchieved);
    if (bAchieved) return Arrive();
    if (glm::distance(Position2D(), engine::Flat(m_v3DestinationPoint)) < kArriveDistance) {
        SetPosition(m_v3DestinationPoint);
        return Arrive();
    }
    // Pushed, or something was built or taken down across the way: a new path from where it stands.
    const bool bPushed = glm::distance(Position2D(), engine::Flat(m_v3LastPos)) >= kPushedDistance;
    const bool bGroundChanged = std::exchange(m_bRePathDue, false);
    if ((bPushed || bGroundChanged) && !RePath()) return Arrive();

    m_fDestinationDist += _speed * engine::Time::Delta();
    Vec3 v3Point{};
    if (!m_pPath.GetInterpByDistance(m_fDestinationDist, v3Point, m_v3Velocity)) return;
    if (m_fDestinationDist >= m_pPath.GetDistance() - kEndTolerance) {
        m_pPath.GetInterEnd(v3Point, m_v3Velocity);
        SetPosition(v3Point);
        return Arrive();
    }
    onDestinationUpdate();
    SetPosition(v3Point);
    m_v3LastPos = v3Point;
}
