#pragma once

#include <span>
#include <string>

#include "engine/physics/shape.h"

namespace engine {

/// In world units. Beyond it the tiles and their polygons no longer fit the library's 32-bit references.
inline constexpr float kLongestMeshSide = 400;

bool CanBake(const Rect& bounds);

/// The stored form of a NavMesh that fills the bounds and keeps its distance from the obstacles, to within a tenth of a
/// unit. A failure throws a std::runtime_error.
std::string BakeNavMesh(const Rect& bounds, std::span<const Convex> obstacles, float clearance);

}  // namespace engine
