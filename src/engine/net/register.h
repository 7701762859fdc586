#pragma once

namespace engine {

class Registry;

/// The networked components and transports, and the steps that pump the network: it reads what arrived in the input
/// phase and sends what the frame produced once drawing is done, also while the game is paused.
void RegisterNetwork(Registry& registry);

}  // namespace engine
