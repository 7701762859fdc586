#pragma once

namespace engine {
class Registry;
}

/// The tips, the message box, the notifications and their parts.
void RegisterTips(engine::Registry& registry);
