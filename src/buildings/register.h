/*
 * Declares the one call that registers building displays and windows.
 */
#pragma once

namespace engine {
class Registry;
}

void RegisterBuildings(engine::Registry& registry);
