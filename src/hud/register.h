#pragma once

namespace engine {
class Registry;
}

/// The input windows and the parts of the HUD.
void RegisterHUD(engine::Registry& registry);
