#pragma once

namespace engine {
class Registry;
}

/// The items, their containers and the crafting widgets.
void RegisterItems(engine::Registry& registry);
