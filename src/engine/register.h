#pragma once

namespace engine {

class Registry;

/// Registers the components, asset kinds and frame steps of every engine folder.
void RegisterEngine(Registry& registry);

}  // namespace engine
