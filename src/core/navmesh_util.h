#pragma once

#include <vector>

#include "engine/physics/queries.h"

/// What walkers ask before they move or act. No query logs or throws.
struct CNavmeshUtil {
    /// Whether nothing solid stands between the points. Triggers, units and the player never block sight.
    static bool CheckLOS(engine::Vec2 posA, engine::Vec2 posB);
    /// Also gives how far the line is free: up to `posB`, or to just short of the first obstacle.
    static bool CheckLOS(engine::Vec2 posA, engine::Vec2 posB, engine::Vec2& pointPos);
    /// Everything on the line, the nearest first.
    static std::vector<engine::RayHit> CheckLOS_GetRaycastHits(engine::Vec2 posA, engine::Vec2 posB);

    /// Within a tenth of a unit of the walkable mesh.
    static bool PointIsOnNavmesh(engine::Vec2 v2Point);
    /// Whether a complete path leads from the start to the end.
    static bool PointIsValid(engine::Vec2 v2Start, engine::Vec2 v2End);
};
