#pragma once

namespace engine {
class Registry;
}

/// The window framework, its widgets, the tips and the common windows.
void RegisterUI(engine::Registry& registry);
