#pragma once

#include <string_view>

#include "engine/base/math.h"

class Game;
namespace engine {
class Node;
}

/// Swings the barrel of the gun that stands there on to the target with the left stick, and rakes it with the right
/// one for a while.
void RakeWithTheGun(Game& game, engine::Vec2 v2Gun, const engine::Node& target);
/// Rakes the fighters under the node that still stand and are shown, nearest to the gun first, until none does; whether
/// that came within the limit.
bool RepelWithTheGun(Game& game, engine::Vec2 v2Gun, std::string_view szWave, float fLimitSeconds);
