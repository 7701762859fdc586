#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/math.h"

/// The frame of a shown window on the screen, in pixels.
struct sWindowFrame {
    /// The frame itself, its parchment and border.
    engine::Rect frame;
    /// All that it draws about itself that can hide what lies beneath: its banner and its close button too.
    engine::Rect bounds;

    /// Whether any of it stands over some of `rect`; one that only touches its edge, or comes over it by no more
    /// than the pixel that the edge's rounding may give, is clear of it.
    bool StandsOver(const engine::Rect& rect) const {
        constexpr float kEdge = 1.5f;
        return std::min(bounds.max.x, rect.max.x) - std::max(bounds.min.x, rect.min.x) > kEdge &&
               std::min(bounds.max.y, rect.max.y) - std::max(bounds.min.y, rect.min.y) > kEdge;
    }
};

/// The frames of the windows shown now whose drawing order lies above `nAbove` and below `nBelow`, the front-most
/// last. A window that is built on no frame, such as a note, a marker or a mask, has none.
std::vector<sWindowFrame> WindowFramesBetween(int nAbove, int nBelow);
