#pragma once

namespace engine {
class Registry;
}

/// Puts the game together: the components of every folder, and the list of game systems.
void RegisterGame(engine::Registry& registry);
