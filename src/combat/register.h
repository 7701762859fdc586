/*
 * Declares the function that registers combat's types, with the registry forward-declared to spare
 * includers its header.
 */
#pragma once

namespace engine {
class Registry;
}

void RegisterCombat(engine::Registry& registry);
