#pragma once

namespace engine {
class Registry;
}

/// The windows of the buildings, of the characters and workers, and of the world, with their components.
void RegisterGameWindows(engine::Registry& registry);
