#pragma once

namespace engine {
class Registry;
}

/// The dialogue window with its items, and the information window.
void RegisterDialogue(engine::Registry& registry);
