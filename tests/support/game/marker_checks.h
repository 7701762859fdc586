#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

class Game;
namespace engine {
class Node;
}

/// How opaque each drawn part of a point's marker is, its tag and its icon, at three moments.
struct sMarkerLooks {
    /// Beside the player, as far from the running button on the other side.
    std::vector<float> listClear;
    /// On the running button of the play screen.
    std::vector<float> listUnder;
    /// Back beside the player.
    std::vector<float> listClearAgain;
};

/// Turns the camera a way to the player's left, so that the player stands a little short of the running button, and
/// spawns a point from `szPoint` (whose marker is its child "Marker", its range set wider than the hand reaches), near
/// enough for its marker to be up and too far to be worked, its tag first beside the player, then on the running
/// button, then back. Saves what the screen shows while the marker is on the button as `szShot`.
sMarkerLooks MarkerBesideAndOnTheRunningButton(Game& game, const engine::Node& player, std::string_view szPoint,
                                               const std::string& szShot);

/// What is drawn of the node's labels, in world units: the words, plates, tags and icons on the layer of labels that
/// are shown now; none when nothing is.
std::optional<engine::Rect> LabelsOf(const engine::Node& node);
