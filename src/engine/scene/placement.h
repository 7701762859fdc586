#pragma once

#include "engine/scene/node.h"

namespace engine {

/// Puts a node at its parent's origin, unturned, at scale 1: where a copy of a template goes under its new parent.
inline void ResetLocalPlacement(Node& node) {
    node.SetLocalPosition({});
    node.SetLocalAngles({});
    node.SetLocalScale({1, 1, 1});
}

/// Turns a node about z to that angle, in degrees, keeping its other angles.
inline void SetLocalTurn(Node& node, float degrees) {
    const Vec3 angles = node.LocalAngles();
    node.SetLocalAngles({angles.x, angles.y, degrees});
}

}  // namespace engine
