/*
 * Declares the AI registration entry point, needing only a forward-declared registry.
 */
#pragma once

namespace engine {
class Registry;
}

void RegisterAI(engine::Registry& registry);
