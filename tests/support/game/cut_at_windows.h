#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {
class Node;
}

/// A graphic on the screen that can be seen, where it is drawn, in pixels.
struct sSeen {
    const engine::Node* pNode;
    engine::Rect rect;
};

/// What is seen of the graphics for which `which` holds: faded out or clipped away counts as not seen.
std::vector<sSeen> SeenGraphics(const std::function<bool(const engine::Node&)>& which);
/// What is seen of the shown windows drawn above `nOrder`, whatever they are built on: all but a shade or a fade over
/// the whole screen, which has no edge to cut with, a frame's soft shadow, and the marks and notes that are drawn
/// across the play screen by design (the markers, the tool beside a point, the icons flying to the bag, the flush of a
/// hurt, the saving note and the floating tips).
std::vector<sSeen> SeenOfWindowsAbove(int nOrder);
/// Overlapping by more than the pixel that rounding gives an edge: two rectangles that only touch cut nothing.
bool Cuts(const engine::Rect& a, const engine::Rect& b);
bool Below(const engine::Node& node, const engine::Node& top);
/// Each graphic below `screen`, a play screen, that is seen where a window drawn above `nOrder` is seen too, by its
/// path and the window's.
std::vector<std::string> CutAtWindowsAbove(const engine::Node& screen, int nOrder);
