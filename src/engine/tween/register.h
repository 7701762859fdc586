/*
 * Declares the call that adds tweens to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterTweens(Registry& registry);

}  // namespace engine
