/*
 * Declares the call that adds canvas components and steps to a registry.
 */
#pragma once

namespace engine {

class Registry;

void RegisterCanvas(Registry& registry);

}  // namespace engine
