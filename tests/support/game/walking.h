#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/input/input.h"

class Game;
namespace engine {
class Node;
}

/// How a walk with the arrow keys goes: one axis after the other, each until the walker is within reach of the place.
struct sKeyWalk {
    bool bAcrossFirst = true;
    float fReach = 0.6f;
    /// Ends the walk early, as when someone speaks to the walker.
    std::function<bool()> stop;
};

/// Holds the arrow keys to walk there, giving up on a leg after eight seconds.
void WalkWithKeys(Game& game, const engine::Node& walker, engine::Vec2 v2To, const sKeyWalk& walk = {});

/// Holds the arrow keys in short steps toward the place, along the axis with the longer way to go; where something
/// stands in the way it steps aside along the other axis, the way round that is shorter first. It throws when it has
/// not got there within the steps allowed, and stops early as the walk's `stop` says.
void WalkRoundWithKeys(Game& game, const engine::Node& walker, engine::Vec2 v2To, const sKeyWalk& walk = {});

/// Walks with the arrow keys along the way that the ground's navigation leads to the target, finding the way again
/// after each bend as the target moves on, until the walker is within `fNear` of it or `stop` holds. It gives up
/// quietly after a dozen legs; a leg that something blocks is found afresh.
void WalkUpToWithKeys(Game& game, const engine::Node& walker, const engine::Node& target, float fNear,
                      const std::function<bool()>& stop = {});

/// Holds the arrow key that points from the walker most nearly at the target, turning as it moves, each frame until
/// `until` holds or the seconds are up. The key of the last step is left held, and returned, so that the walker can
/// act still walking; `engine::Key::None` when none was held.
engine::Key SteerWithKeys(Game& game, const engine::Node& walker, const engine::Node& target,
                          const std::function<bool()>& until, float fSeconds = 8);

/// Aims the attack stick from the striker toward the target, holds it for the charge and lets go; then waits a moment.
void StrikeWithStick(Game& game, const engine::Node& striker, const engine::Node& target, float fChargeSeconds);

/// Aims the attack stick from the striker toward that spot of the ground, holds it for the charge and lets go, as one
/// who strikes where the foe was seen a moment ago.
void StrikeTowardWithStick(Game& game, const engine::Node& striker, engine::Vec2 v2Spot, float fChargeSeconds);

/// Goes to the scene as the world map would, and steps until its loading is over and the controls are up.
void TravelTo(Game& game, int nSceneID);
