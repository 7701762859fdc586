/*
 * Declares the single call that registers the online components and window.
 */
#pragma once

namespace engine {
class Registry;
}

void RegisterOnline(engine::Registry& registry);
