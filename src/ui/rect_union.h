#pragma once

#include "engine/base/math.h"

/// The smallest rectangle that holds both.
inline engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}
