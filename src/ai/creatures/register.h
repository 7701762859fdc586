#pragma once

namespace engine {
class Registry;
}

/// The creature kinds, their tuning records and the states of their own.
void RegisterCreatures(engine::Registry& registry);
