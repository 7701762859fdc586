#pragma once

#include <string>

class Game;
namespace engine {
class Node;
}

/// Turns the scene's camera on something for a moment and saves what it sees. With `pBackTo` the camera follows that
/// again afterwards, as it did before.
void LookAt(Game& game, engine::Node& thing, const std::string& szName, engine::Node* pBackTo = nullptr);
