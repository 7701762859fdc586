/*
 * Declares the call that hands the world code its registry.
 */
#pragma once

namespace engine {
class Registry;
}

void RegisterWorld(engine::Registry& registry);
