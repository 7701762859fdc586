/*
 * Turns a collider's polygon into world points and triangles to wander in, leaving both lists
 * filled or both empty.
 */
#include "ai/patrol/patrol_area.h"

#include "ai/ai_data.h"
#include "core/math_util.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"

bool ReadPartrolArea(const engine::PolygonCollider* pArea, std::vector<engine::Vec2>& vertices,
                     std::vector<int>& triangles) {
    vertices.clear();
    triangles.clear();
    if (!pArea) return false;
    const engine::Vec3 v3Origin = pArea->GetNode().Position();
    // A node at (5, 3) puts the collider point (1, -1) at (6, 2).
    for (const engine::Vec2& v2Point : pArea->Points())
        vertices.push_back({v3Origin.x + v2Point.x, v3Origin.y + v2Point.y});
    if (vertices.size() >= 3) triangles = CTrianglesUtil::Triangles(vertices);
    if (!triangles.empty()) return true;
    // Corners without triangles would be half an area, so they go too.
    vertices.clear();
    return false;
}

void sPartrolAreaShape::ReadArea(const CAIData* pData) {
    ReadPartrolArea(pData ? pData->Partrol_pArea.Get() : nullptr, vertices, triangles);
}
