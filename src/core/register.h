/*
 * Declares the core registration; the forward declaration spares callers the registry header.
 */
#pragma once

namespace engine {
class Registry;
}

void RegisterCore(engine::Registry& registry);
