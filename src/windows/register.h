#pragma once

namespace engine {
class Registry;
}

/// The components of the building, character and world windows.
void RegisterGameWindows(engine::Registry& registry);
