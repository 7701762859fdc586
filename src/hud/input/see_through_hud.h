#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/scene/kinds.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

/// A part of a play screen that stands over the world, and how it lets the world be seen through it.
struct sSeeThroughPart {
    /// Its path below the play screen's root.
    std::string_view szPart;
    /// How much of the part is seen while something of note lies beneath it.
    float fSeen;
    /// The backings that fade further than the part, by their names below it or below each of its rows; none: the
    /// part fades as one.
    std::string_view szBacking{};
    /// How much of each backing is seen then.
    float fBackingSeen = 1;
    /// The least opacity that a backing keeps as it is drawn (its colour's, the part's and its own fade together), so
    /// that the words over it read clearly over whatever lies beneath; 0: none.
    float fBackingDrawnAtLeast = 0;
};

/// How opaque the backing behind a panel's words is drawn at the least while the panel fades: half the ground shows
/// through it, and a branch, a sentry or a body beneath never reads as drawn over the words.
inline constexpr float kBackingBehindWordsAlpha = 0.5f;

/// How opaque the place card's plate is drawn at the least while it fades: its words stand over a large share of it,
/// and sticks, fences or a sentry beneath must not run across them; what lies beneath still shows through.
inline constexpr float kPlaceCardPlateAlpha = 0.7f;

/// How opaque a notice card's plate is drawn at the least while it fades: its name fills the card, and only a shadow of
/// what lies beneath may show behind the words.
inline constexpr float kNoticeCardPlateAlpha = 0.9f;

/// How much of a panel's backing, of a part of words or of the small map is seen while something of note lies beneath
/// it.
inline constexpr float kSeeThroughAlpha = 0.45f;

/// How much of a control (a button, a stick's ring) is seen while something of note that is no foe of
/// hers lies beneath it: a pile, a thing to use, the name of a place, a friend, what her task marks. It lets that be
/// seen and keeps the control plain to find.
inline constexpr float kControlSeeThroughAlpha = 0.75f;

/// How much of a control, or of a panel's backings, is seen at the most while a foe that fights her or is about to
/// lies beneath it: she must see it to fight it. A panel's words keep their own fade, and its backings the least that
/// they keep behind the words to read by.
inline constexpr float kMustSeeThroughAlpha = 0.2f;

/// Fades the parts of a play screen while what each draws meets one of the places beneath it (screen pixels); a part
/// still takes the pointer while it is faded. Both games' play screens fade their controls by this one rule. The parts
/// and their backings are looked up once, not in every frame: again when the play screen is built anew or a part is
/// gone, and the backings of a part again when its rows come or go, as the task panel's rows and the notices' cards do.
class CSeeThroughHud {
public:
    /// Fades or restores each of the parts of the play screen under `root` for this frame. A play screen passes the
    /// same list, which lives as long as the game, in every frame. A part over one of `listMustSee` fades further,
    /// down to kMustSeeThroughAlpha, its words and the floors of its backings aside.
    void Apply(engine::Node& root, std::span<const sSeeThroughPart> listPart, std::span<const engine::Rect> listBeneath,
               std::span<const engine::Rect> listMustSee = {});

private:
    struct sFoundPart {
        engine::Ref<engine::Node> pPart;
        /// Whether the play screen had the part when it was looked up.
        bool bFound = false;
        /// The version of the part's children and theirs when its backings were looked up.
        std::uint64_t nChildrenVersion = 0;
        std::vector<engine::Ref<engine::Node>> listBacking;
    };

    /// Whether what was looked up still stands for these parts of the play screen under `root`.
    bool StillFound(const engine::Node& root, std::span<const sSeeThroughPart> listPart) const;
    void FindParts(engine::Node& root);
    static void FindBackings(sFoundPart& found, std::string_view szBacking);

    std::span<const sSeeThroughPart> m_listPart;
    engine::Ref<engine::Node> m_pRoot;
    /// One for each of the list's parts, in its order; a part that the play screen lacks has none.
    std::vector<sFoundPart> m_listFound;
};

/// Adds what is drawn of a fighter on the screen, with the room of the plate over it; nothing for one hidden or far
/// off the screen.
void AddBodyBeneath(std::vector<engine::Rect>& list, const engine::Camera& camera, const engine::Node& fighter);

/// Adds where the node stands on the screen, while it is shown: a marked place, a place's name, a thing to use.
void AddSpotBeneath(std::vector<engine::Rect>& list, const engine::Camera& camera, const engine::Node& node);

/// Adds what is drawn on the screen of each thing that a marker stands over, the nest that a task sends her to break
/// as much as the marker's own spot: a marker's owner that draws nothing counts by the spot alone.
void AddMarkedThings(std::vector<engine::Rect>& list, const engine::Camera& camera);

/// Adds the places that a marker stands over, with what is drawn of the things it stands over, and the names of places
/// on their plates, which a play screen must not hide. Each game adds its own fighters and things to use.
void AddMarksAndPlaceNames(std::vector<engine::Rect>& list, const engine::Camera& camera);

/// Whether a fighter is a foe of the player's that she must see through the play screen: one that fights her, watches
/// her before a fight, or is the one she fights, and one that counts her camp among its enemies and stands within the
/// reach of its search for a fight. The one rule of both games, for their fighters and their player's own.
template <class TFighter, class THer>
bool FoeOfHers(const TFighter& fighter, const THer& her) {
    if (fighter.IsDead() || static_cast<const void*>(&fighter) == static_cast<const void*>(&her)) return false;
    const auto* pHer = her.entity();
    if (pHer && (fighter.GetCurTarget() == pHer || fighter.GetCurWatching() == pHer)) return true;
    if (her.GetCurTarget() && her.GetCurTarget() == fighter.entity()) return true;
    const std::vector<int> listEnemy = fighter.ListEnemyCamp();
    if (std::ranges::find(listEnemy, her.CampID()) == listEnemy.end()) return false;
    const engine::Vec2 v2Apart =
        engine::Vec2(fighter.transform().Position()) - engine::Vec2(her.transform().Position());
    return glm::length(v2Apart) <= fighter.Target_SearchR();
}

/// On the screen, in pixels: what the player must see through any part of a play screen, each fighter of the game's
/// kind that is a foe of hers, by what is drawn of it with its plate; nothing without her.
template <class TFighter, class THer>
std::vector<engine::Rect> WhatSheMustSee(const engine::Camera& camera, const THer* pHer) {
    std::vector<engine::Rect> list;
    if (!pHer) return list;
    for (const TFighter* pFighter : engine::EnabledOfKind<TFighter>()) {
        if (FoeOfHers(*pFighter, *pHer)) AddBodyBeneath(list, camera, pFighter->GetNode());
    }
    return list;
}
