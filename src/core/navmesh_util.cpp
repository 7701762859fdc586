/*
 * Answers sight questions with physics rays and walking questions with the navigation mesh. The
 * two sight checks share one ray that is filtered by layer, while the list of hits comes from a
 * call that passes no layers of its own. Nothing is kept between calls.
 */
#include "core/navmesh_util.h"

#include "core/game_config.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/registry.h"

using engine::Vec2;

namespace {

constexpr float kGapBeforeObstacle = 0.01f;
constexpr float kOnMeshDistance = 0.1f;

/// The layers of what blocks sight: all that rays meet, but for units and the player.
engine::LayerMask SightLayers() {
    const engine::Registry& registry = engine::Registry::Shared();
    engine::LayerMask layers = engine::kRayLayers;
    for (const char* szLayer : {DGameConfig::LayerName_Unit, DGameConfig::LayerName_Player}) {
        // A layer that is not registered has no bit to clear, so the mask stays as it was.
        if (const std::optional<int> nLayer = registry.FindLayer(szLayer)) layers &= ~engine::MaskOf(*nLayer);
    }
    return layers;
}

}  // namespace

bool CNavmeshUtil::CheckLOS(Vec2 posA, Vec2 posB) {
    Vec2 pointPos;
    return CheckLOS(posA, posB, pointPos);
}

bool CNavmeshUtil::CheckLOS(Vec2 posA, Vec2 posB, Vec2& pointPos) {
    const std::optional<engine::RayHit> hit =
        engine::CastRayToSolid(posA, posB - posA, glm::distance(posA, posB), SightLayers());
    if (!hit) {
        pointPos = posB;
        return true;
    }
    // Backs off along the ray: from x = 0, a hit at x = 5 gives 4.99.
    pointPos = hit->point - engine::Normalized(posB - posA) * kGapBeforeObstacle;
    return false;
}

std::vector<engine::RayHit> CNavmeshUtil::CheckLOS_GetRaycastHits(Vec2 posA, Vec2 posB) {
    return engine::CastRay(posA, posB - posA, glm::distance(posA, posB));
}

bool CNavmeshUtil::PointIsOnNavmesh(Vec2 v2Point) {
    return engine::Navigation::NearestPoint(v2Point, kOnMeshDistance).has_value();
}

// The try around the whole body turns an exception from the path query into a plain no.
bool CNavmeshUtil::PointIsValid(Vec2 v2Start, Vec2 v2End) try {
    return engine::Navigation::FindPath(v2Start, v2End).status == engine::PathStatus::Complete;
} catch (const std::exception&) {
    return false;
}
