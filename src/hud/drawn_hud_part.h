#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/base/math.h"

namespace engine {
class Node;
}

/// How a part of the play screen is measured, which differs with what asks.
enum class eHudPartDrawn {
    /// By the pictures and words that it shows, cut at its frame where a mask cuts them, or its whole frame while it
    /// shows none. The labels of the world give way to what a player sees there: a panel made wide to hold counts
    /// beside its disc would push them off empty screen.
    Shown,
    /// By its whole frame, or the frames of what it holds where it has no size of its own. A part that is taken out
    /// of sight while a window stands over any of it must go before the window's edge can cut what it may come to
    /// show, words that come and go included.
    Frames,
};

/// Where the part is drawn on the screen, in pixels: the nodes that draw it, each measured as `how` says, together.
/// Those nodes are the children named in `listDrawn` (an empty name, or no names at all, is the part itself), for a
/// part whose own rectangle reaches further than it draws, as a stick's pad does. None while nothing of it is shown.
std::optional<engine::Rect> DrawnOfHudPart(engine::Node& part, eHudPartDrawn how,
                                           std::span<const std::string_view> listDrawn = {});
/// Where one of the nodes that draw a part is drawn, measured as `how` says; none while nothing of it is shown.
std::optional<engine::Rect> DrawnOfHudNode(const engine::Node& node, eHudPartDrawn how);
