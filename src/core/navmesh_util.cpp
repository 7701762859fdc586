#include "core/navmesh_util.h"

#include "core/game_config.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/registry.h"

using engine::Vec2;

namespace {

constexpr float kGapBeforeObstacle = 0.01f;
constexpr float kOnMeshDistance = 0.1f;

bool BlocksSight(const engine::Collider& collider) {
    if (collider.IsTrigger()) return false;
    const engine::Registry& registry = engine::Registry::Shared();
    const int nLayer = collider.GetNode().Layer();
    return nLayer != registry.FindLayer(DGameConfig::LayerName_Unit) &&
           nLayer != registry.FindLayer(DGameConfig::LayerName_Player);
}

}  // namespace

bool CNavmeshUtil::CheckLOS(Vec2 posA, Vec2 posB) {
    Vec2 pointPos;
    return CheckLOS(posA, posB, pointPos);
}

bool CNavmeshUtil::CheckLOS(Vec2 posA, Vec2 posB, Vec2& pointPos) {
    for (const engine::RayHit& hit : CheckLOS_GetRaycastHits(posA, posB)) {
        if (!BlocksSight(*hit.collider)) continue;
        pointPos = hit.point - engine::Normalized(posB - posA) * kGapBeforeObstacle;
        return false;
    }
    pointPos = posB;
    return true;
}

std::vector<engine::RayHit> CNavmeshUtil::CheckLOS_GetRaycastHits(Vec2 posA, Vec2 posB) {
    return engine::CastRay(posA, posB - posA, glm::distance(posA, posB));
}

bool CNavmeshUtil::PointIsOnNavmesh(Vec2 v2Point) {
    return engine::Navigation::NearestPoint(v2Point, kOnMeshDistance).has_value();
}

bool CNavmeshUtil::PointIsValid(Vec2 v2Start, Vec2 v2End) try {
    return engine::Navigation::FindPath(v2Start, v2End).status == engine::PathStatus::Complete;
} catch (const std::exception&) {
    return false;
}
