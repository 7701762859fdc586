#pragma once

namespace engine {
class Registry;
}

/// The characters: the main character, the merchants and the portraits' parts.
void RegisterPlayer(engine::Registry& registry);
