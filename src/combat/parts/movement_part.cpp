#include "combat/parts/movement_part.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "combat/fight/fight_obj.h"
#include "core/game_config.h"
#include "engine/base/plane.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/shape.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace {

constexpr float kArriveDistance = 0.05f;
constexpr float kPushedDistance = 0.2f;
constexpr float kNearestMeshPoint = 0.5f;
constexpr float kEndTolerance = 0.01f;

}  // namespace

void CMovementPart::Describe(engine::Schema<CMovementPart>& schema) {
    schema.Field("m_fRoomForThePlayer", &CMovementPart::m_fRoomForThePlayer);
}

CMovementPart::Vec3 CMovementPart::RoundThePlayer(Vec3 v3Point) {
    if (m_fRoomForThePlayer <= 0) return v3Point;
    // In a fight it closes in as its attacks need.
    if (const CEntity* pEntity = entity(); pEntity && pEntity->fightObj && pEntity->fightObj->IsFighting())
        return v3Point;
    const std::optional<int> nPlayerLayer = engine::Registry::Shared().FindLayer(DGameConfig::LayerName_Player);
    if (!nPlayerLayer) return v3Point;
    const engine::Vec2 v2Point = engine::Flat(v3Point);
    for (const engine::Collider* pCollider :
         engine::FindOverlaps(engine::Shape::Circle(v2Point, m_fRoomForThePlayer), engine::MaskOf(*nPlayerLayer))) {
        // Her solid body, not the triggers about her.
        if (pCollider->IsTrigger() || !pCollider->GetBody()) continue;
        const engine::Vec2 v2Her = engine::Flat(pCollider->GetBody()->GetNode().Position());
        const engine::Vec2 v2Off = v2Point - v2Her;
        if (glm::length(v2Off) >= m_fRoomForThePlayer) continue;
        // Along the way it walks and across it, from her: the walk keeps its pace along the way and swings out across
        // it on a circle about her, on the side that it first came by.
        engine::Vec2 v2Way = engine::Normalized(engine::Flat(m_v3Velocity));
        if (v2Way == engine::Vec2(0)) v2Way = engine::Normalized(v2Off);
        if (v2Way == engine::Vec2(0)) continue;
        const engine::Vec2 v2Across{-v2Way.y, v2Way.x};
        const float fAlong = glm::dot(v2Off, v2Way);
        if (m_fSideRoundThePlayer == 0) m_fSideRoundThePlayer = glm::dot(v2Off, v2Across) < 0 ? -1.0f : 1.0f;
        const float fAlongRoom = std::min(std::abs(fAlong), m_fRoomForThePlayer);
        const float fAcross = std::sqrt(m_fRoomForThePlayer * m_fRoomForThePlayer - fAlongRoom * fAlongRoom);
        const engine::Vec2 v2Round = v2Her + v2Way * fAlong + v2Across * (m_fSideRoundThePlayer * fAcross);
        return Vec3{v2Round.x, v2Round.y, v3Point.z};
    }
    m_fSideRoundThePlayer = 0;
    return v3Point;
}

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
        SetPosition(RoundThePlayer(v3Point));
        return Arrive();
    }
    onDestinationUpdate();
    v3Point = RoundThePlayer(v3Point);
    SetPosition(v3Point);
    m_v3LastPos = v3Point;
}
