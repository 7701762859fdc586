#pragma once

namespace engine {
class Registry;
}

/// The common dialogs: notices, saving, end and death screens, hints, the video and the debugging windows.
void RegisterDialogs(engine::Registry& registry);
