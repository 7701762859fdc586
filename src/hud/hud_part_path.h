#pragma once

#include <string_view>

namespace engine {
class Node;
}

/// A part of the play screen by its path under the screen's root, "Panel_Task" or "Joystick_Move/Back" (a stick is
/// its ring, not the whole corner that it takes presses in); null when it is not there.
engine::Node* FindHudPart(engine::Node& root, std::string_view szPart);
