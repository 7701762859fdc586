#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// The rest of the player's computer. A game without a window has a clipboard of its own and opens nothing.
struct Desktop {
    /// The system's clipboard with a window; "" when it holds no text.
    static std::string Clipboard();
    static void SetClipboard(std::string_view text);

    /// Shows an http or https address in the browser. Anything else is refused with a warning.
    static bool OpenAddress(std::string_view address);
    /// Shows a folder that exists in the file manager.
    static bool OpenFolder(const std::filesystem::path& folder);
    /// The addresses asked for so far, folders as "file://…".
    static const std::vector<std::string>& Opened();

    /// Switches typed text and the input method on, with its candidates near this rectangle of the screen.
    static void StartTextInput(const Rect& field);
    static void StopTextInput();
};

}  // namespace engine
