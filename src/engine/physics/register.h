/*
 * Declares the call that adds physics to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterPhysics(Registry& registry);

}  // namespace engine
