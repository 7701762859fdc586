#pragma once

#include <cstdint>

namespace engine {

class Registry;

/// The networked components and transports, and the steps that pump the network: it reads what arrived in the input
/// phase and sends what the frame produced once drawing is done, also while the game is paused.
void RegisterNetwork(Registry& registry);

/// The commands, remote calls and synchronised fields of every class of the shared registry, as the wire numbers them,
/// in one number: two builds that differ in any of them would read each other's calls as others, and must not play
/// together. The handshake carries it.
std::uint64_t TableDigest();

}  // namespace engine
