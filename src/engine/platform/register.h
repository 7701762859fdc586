#pragma once

namespace engine {

class Registry;

/// The step that moves the web requests on, at the start of each frame.
void RegisterPlatform(Registry& registry);

}  // namespace engine
