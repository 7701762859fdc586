#pragma once

namespace engine {
class Registry;
}

/// The components of the two-player mode.
void RegisterLan(engine::Registry& registry);
