/*
 * Declares the one call that adds navigation to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterNavigation(Registry& registry);

}  // namespace engine
