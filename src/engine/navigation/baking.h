#pragma once

#include <glm/ext/vector_int2.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/physics/shape.h"

namespace engine {

/// In world units. Beyond it the tiles and their polygons no longer fit the library's 32-bit references.
inline constexpr float kLongestMeshSide = 400;

bool CanBake(const Rect& bounds);

/// The stored form of a NavMesh that fills the bounds and keeps its distance from the obstacles, to within a tenth of a
/// unit. A failure throws a std::runtime_error.
std::string BakeNavMesh(const Rect& bounds, std::span<const Convex> obstacles, float clearance);

/// The tiles of such a mesh whose ground an obstacle within the area would change.
std::vector<glm::ivec2> TilesUnder(const Rect& bounds, const Rect& area, float clearance);
/// The world area of a tile.
Rect AreaOfTile(const Rect& bounds, glm::ivec2 tile);
/// One tile of such a mesh, as BakeNavMesh would store it; empty when nothing of it can be walked on. Obstacles that
/// lie too far away to change it are passed over.
std::string BakeTile(const Rect& bounds, glm::ivec2 tile, std::span<const Convex> obstacles, float clearance);

}  // namespace engine
