/*
 * Declares the one function that adds animation to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterAnimation(Registry& registry);

}  // namespace engine
