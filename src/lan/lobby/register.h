#pragma once

namespace engine {
class Registry;
}

/// The lobby, the room and discovery of the two-player mode.
void RegisterLanLobby(engine::Registry& registry);
