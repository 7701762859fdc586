#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "ui/ui_define.h"

/// Whether `a` stands over some of `b`: two that only touch, or meet by no more than the pixel that an edge's rounding
/// may give, are clear of each other.
inline bool StandsOver(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kEdge = 1.5f;
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kEdge &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kEdge;
}

/// The play screens, of one player or two, of the turret and of the wagon's gun, are drawn at or below this order,
/// under every window.
constexpr int kPlayScreensTop = static_cast<int>(eUIWnd::UI_Game_Input_DaBa);

/// What a shown window draws over the screen, in pixels, whatever it is built on.
struct sWindowCover {
    eUIWnd eWnd = eUIWnd::Null;
    /// Its drawing order.
    int nOrder = 0;
    /// Each picture and word of it that is seen, cut where it is clipped and at the screen's edges. A shade or a fade
    /// over the whole screen has no edge there to cut with, and a frame's soft shadow fades into what lies beside it:
    /// neither is here.
    std::vector<engine::Rect> listDrawn;
    /// All of them together.
    engine::Rect bounds;
    /// Its panel, which holds what it shows: the common frame of the game's windows where it is built on one, else
    /// `bounds`.
    engine::Rect panel;
    /// What it shows, its rows, lists, buttons and words, the title on its banner too: all of `listDrawn` but the wood,
    /// parchment and title banner of its frame. Where it is built on no frame, all of `listDrawn`.
    std::vector<engine::Rect> listShown;
    /// The title banner over the top of its frame, where it has one.
    std::optional<engine::Rect> banner;

    /// Whether anything of it stands over some of `rect`.
    bool StandsOver(const engine::Rect& rect) const;
    /// Whether anything that it shows, beyond its frame, stands over some of `rect`.
    bool ShowsOver(const engine::Rect& rect) const;
};

/// Some of the windows' covers, the front-most last. They stay as they are until the next frame.
using WindowCoverList = std::vector<const sWindowCover*>;

/// The windows shown now whose drawing order lies above `nAbove` and below `nBelow`, each with what it covers, the
/// front-most last. Those that are drawn across the play screen by design, the marks and notes that follow the world
/// or fly over it, cover nothing and are not here; nor is a window of which nothing is seen. What every shown window
/// covers is worked out once a frame, when it is first asked for, and shared by all who ask in that frame.
WindowCoverList WindowCoversBetween(int nAbove, int nBelow);

/// Whether any of `listCover` stands over some of `rect`.
bool AnyStandsOver(const WindowCoverList& listCover, const engine::Rect& rect);
