#pragma once

#include <memory>

#include "engine/base/math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The operate button of the input windows and its guide line, which both games draw alike.

/// Lays the line from the button towards a point of the world as the main camera shows it (the screen origin without
/// a camera): its length reaches the point and it turns to face it.
void AimOperateLine(engine::Node& line, const engine::Node& button, engine::Vec3 v3PointWorld,
                    const engine::Node& windowRoot);

/// Shows the button for a newly offered point: the point's icon and angle, a short pop from a third of its size, and
/// the line fading and filling in.
void PopOperateButton(engine::Node& button, engine::Node& line, const std::shared_ptr<engine::Sprite>& pIcon,
                      engine::Vec3 v3IconAngles);
