#pragma once

#include <array>
#include <span>
#include <string_view>

namespace engine {
class Node;
}

/// A part of the play screen that is seen whole or not at all.
struct sWholeHudPart {
    /// Its path below the play screen's root, as `FindHudPart` reads it.
    std::string_view szPart;
    /// The children that draw it, where its own rectangle reaches further, as a stick's pad does or a row of buttons
    /// that is wider than they are; none: itself.
    std::array<std::string_view, 5> listDrawn{};
    /// Another part that comes and goes with it, such as the use button's line.
    std::string_view szWith{};
};

/// Takes each part out of sight, and out of the pointer's way, while a window drawn in front of the play screen (a
/// drawing order above `nHudOrder`) stands over any of it, and brings it back once the window has gone: the play screen
/// lies under every window, and a part cut at a window's edge reads as a broken one. What a window covers counts, not
/// what it is built on.
void KeepHudPartsWhole(engine::Node& root, int nHudOrder, std::span<const sWholeHudPart> listPart);
