#pragma once

#include "engine/base/math.h"

namespace engine {

/// The ground-plane part of a point or vector: its x and y, its height left out.
inline Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

/// The distance between two points in the ground plane, their heights left out.
inline float PlanarDistance(Vec3 from, Vec3 to) {
    return glm::length(Flat(to) - Flat(from));
}

}  // namespace engine
