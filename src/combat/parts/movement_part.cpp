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
/// How many of those who stand together a walk goes round at one step.
constexpr int kRoundPasses = 3;
/// How far within its room one may stand and not be in the way: a point put round one lies on the edge of its room.
constexpr float kRoomTolerance = 0.01f;

}  // namespace

void CMovementPart::Describe(engine::Schema<CMovementPart>& schema) {
    schema.Field("m_fRoomForOthers", &CMovementPart::m_fRoomForOthers);
}

std::optional<engine::Vec2> CMovementPart::NearestInTheWay(engine::Vec2 v2Point) const {
    const std::optional<int> nPlayerLayer = engine::Registry::Shared().FindLayer(DGameConfig::LayerName_Player);
    const std::optional<int> nUnitLayer = engine::Registry::Shared().FindLayer(DGameConfig::LayerName_Unit);
    engine::LayerMask nMask = 0;
    if (nPlayerLayer) nMask |= engine::MaskOf(*nPlayerLayer);
    if (nUnitLayer) nMask |= engine::MaskOf(*nUnitLayer);
    std::optional<engine::Vec2> v2Nearest;
    float fNearest = m_fRoomForOthers - kRoomTolerance;
    for (const engine::Collider* pCollider :
         engine::FindOverlaps(engine::Shape::Circle(v2Point, m_fRoomForOthers), nMask)) {
        // Solid bodies, not the triggers about them.
        if (pCollider->IsTrigger() || !pCollider->GetBody()) continue;
        const engine::Node& other = pCollider->GetBody()->GetNode();
        if (&other == &GetNode()) continue;
        // Of the units, only those who keep room in the same way: a boar or a foe is walked up to as before.
        const bool bPlayer = nPlayerLayer && other.Layer() == *nPlayerLayer;
        if (!bPlayer) {
            const CMovementPart* pOther = other.Get<CMovementPart>();
            if (!pOther || pOther->m_fRoomForOthers <= 0) continue;
        }
        const engine::Vec2 v2Other = engine::Flat(other.Position());
        const float fApart = glm::distance(v2Point, v2Other);
        if (fApart >= fNearest) continue;
        fNearest = fApart;
        v2Nearest = v2Other;
    }
    return v2Nearest;
}

engine::Vec2 CMovementPart::RoundOne(engine::Vec2 v2Point, engine::Vec2 v2Other) {
    const engine::Vec2 v2Off = v2Point - v2Other;
    // Along the way it walks and across it, from the other: the walk keeps its pace along the way and swings out across
    // it on a circle about the other, on the side that it first came by.
    engine::Vec2 v2Way = engine::Normalized(engine::Flat(m_v3Velocity));
    if (v2Way == engine::Vec2(0)) v2Way = engine::Normalized(v2Off);
    if (v2Way == engine::Vec2(0)) v2Way = {1, 0};
    const engine::Vec2 v2Across{-v2Way.y, v2Way.x};
    const float fAlong = glm::dot(v2Off, v2Way);
    if (m_fSideRoundOthers == 0) m_fSideRoundOthers = glm::dot(v2Off, v2Across) < 0 ? -1.0f : 1.0f;
    const float fAlongRoom = std::min(std::abs(fAlong), m_fRoomForOthers);
    const float fAcross = std::sqrt(m_fRoomForOthers * m_fRoomForOthers - fAlongRoom * fAlongRoom);
    return v2Other + v2Way * fAlong + v2Across * (m_fSideRoundOthers * fAcross);
}

std::optional<CMovementPart::Vec3> CMovementPart::RoundOthers(Vec3 v3Point) {
    if (m_fRoomForOthers <= 0) return v3Point;
    // In a fight it closes in as its attacks need.
    if (const CEntity* pEntity = entity(); pEntity && pEntity->fightObj && pEntity->fightObj->IsFighting())
        return v3Point;
    engine::Vec2 v2Point = engine::Flat(v3Point);
    std::optional<engine::Vec2> v2Other = NearestInTheWay(v2Point);
    if (!v2Other) {
        m_fSideRoundOthers = 0;
        return v3Point;
    }
    // Going round one may bring it up against another who stands beside the first: it goes round that one too, on
    // the same side, as far as a few of them.
    for (int nPass = 0; nPass < kRoundPasses && v2Other; ++nPass) {
        v2Point = RoundOne(v2Point, *v2Other);
        v2Other = NearestInTheWay(v2Point);
    }
    if (v2Other) return std::nullopt;
    return Vec3{v2Point.x, v2Point.y, v3Point.z};
}

bool CMovementPart::StepTo(Vec3 v3Point) {
    const std::optional<Vec3> v3Round = RoundOthers(v3Point);
    if (!v3Round) return false;
    SetPosition(*v3Round);
    m_v3LastPos = *v3Round;
    return true;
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
        StepTo(m_v3DestinationPoint);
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
        StepTo(v3Point);
        return Arrive();
    }
    onDestinationUpdate();
    // With no room to go round them, it stops where it stands, beside them, rather than step onto one of them.
    if (!StepTo(v3Point)) Arrive();
}
