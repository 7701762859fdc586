#pragma once

namespace engine {
class Node;
}

/// Puts the current character on the spot at once, without walking there, facing the way the spot faces. Nothing
/// when there is no character.
void PlaceCurrentCharacter(const engine::Node& spot);
