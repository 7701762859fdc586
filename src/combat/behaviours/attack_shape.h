#pragma once

#include "engine/base/math.h"

/// The area that one strike covers, and the warning shape that foretells it: a sector about a direction, a box that
/// starts at its origin and reaches along the direction, or a circle.
struct sAttackShape {
    enum class eKind { Sector, Box, Circle };

    eKind eShape = eKind::Circle;
    engine::Vec3 v3Origin{};
    engine::Vec3 v3Dir{1, 0, 0};
    /// The radius of a sector or a circle; the length of a box.
    float fReach = 0;
    /// The full opening of a sector, in degrees; the width of a box.
    float fSpread = 0;
};
