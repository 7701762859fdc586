#pragma once

namespace engine {
class Registry;
}

namespace LAN {

/// Registers every creature machine of the two-player mode, each by its own name, so that a scene's creature finds
/// the machine its template names. Called once, from `RegisterLan`.
void RegisterLanCreatures(engine::Registry& registry);

}  // namespace LAN
