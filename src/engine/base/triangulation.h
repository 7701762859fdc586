#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// Positive when the outline runs counter-clockwise.
float SignedArea(std::span<const Vec2> outline);

/// Three indices for each counter-clockwise triangle of an outline, which may be concave and run either way. Of one
/// that crosses itself, a part may stay uncovered.
std::vector<int> Triangulate(std::span<const Vec2> outline);

}  // namespace engine
