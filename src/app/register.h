#pragma once

namespace engine {
class Registry;
}

/// Registers the components, windows and layers of every game folder.
void RegisterGame(engine::Registry& registry);
