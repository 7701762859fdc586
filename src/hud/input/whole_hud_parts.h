#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/object.h"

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
/// drawing order above the play screen's) stands over any of it, and brings it back once the window has gone: the play
/// screen lies under every window, and a part cut at a window's edge reads as a broken one. What a window covers
/// counts, not what it is built on. The parts, the parts that come and go with them and the children that draw them
/// are looked up once, not in every frame: again when the play screen is built anew or a part is gone, and the
/// children that draw a part again when its own children come or go.
class CWholeHudParts {
public:
    /// Keeps the parts of the play screen under `root` whole for this frame. A play screen passes the same list, which
    /// lives as long as the game, in every frame.
    void Apply(engine::Node& root, int nHudOrder, std::span<const sWholeHudPart> listPart);

private:
    struct sFoundPart {
        engine::Ref<engine::Node> pPart;
        engine::Ref<engine::Node> pWith;
        /// Whether the play screen had the part, and the one that comes with it, when they were looked up.
        bool bFound = false;
        bool bWithFound = false;
        /// The version of the part's own children when the children that draw it were looked up.
        std::uint64_t nChildrenVersion = 0;
        /// The nodes that draw the part: itself, its children named to draw it, or both.
        std::vector<engine::Ref<engine::Node>> listDrawn;
    };

    bool StillFound(const engine::Node& root, std::span<const sWholeHudPart> listPart) const;
    void FindParts(engine::Node& root);
    static void FindDrawn(sFoundPart& found, const sWholeHudPart& whole);

    std::span<const sWholeHudPart> m_listPart;
    engine::Ref<engine::Node> m_pRoot;
    /// One for each of the list's parts, in its order.
    std::vector<sFoundPart> m_listFound;
};
