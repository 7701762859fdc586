/*
 * Declares the call that adds the engine's drawing to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterRender(Registry& registry);

}  // namespace engine
