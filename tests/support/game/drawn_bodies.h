#pragma once

namespace engine {
class Node;
}  // namespace engine

/// Paints every solid body of the scenes where it lies now, over the pictures, so that a screenshot shows where each
/// holds a walker up: the scenery's in red, those that move in blue. The paint is on a node of its own at the top of
/// the scene, which it gives back for the test to destroy.
engine::Node& DrawBodies();
