/*
 * Declares how input joins a Registry, which is needed by name only.
 */
#pragma once

namespace engine {

class Registry;

void RegisterInput(Registry& registry);

}  // namespace engine
