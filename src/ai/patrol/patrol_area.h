#pragma once

#include <vector>

#include "engine/base/math.h"

class CAIData;
namespace engine {
class PolygonCollider;
}

/// Reads a patrol area, in world points of the collider's own points shifted by the collider object's place (its
/// rotation and scale are not applied), and its triangles. A polygon of fewer than three corners, or one that yields no
/// triangle, is no area: both lists are left empty and the result is false.
bool ReadPartrolArea(const engine::PolygonCollider* pArea, std::vector<engine::Vec2>& vertices,
                     std::vector<int>& triangles);

/// The polygon that both games' area patrols wander in, with its triangles.
struct sPartrolAreaShape {
    /// The record's `Partrol_pArea`; none without a record.
    void ReadArea(const CAIData* pData);
    void ClearArea() {
        vertices.clear();
        triangles.clear();
    }
    bool HasArea() const { return !vertices.empty() && !triangles.empty(); }

    std::vector<engine::Vec2> vertices;
    std::vector<int> triangles;
};
