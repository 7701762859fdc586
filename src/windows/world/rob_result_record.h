#pragma once

#include <string>

/// What the robbery result window is opened with.
struct sUI_Game_RobResult {
    /// The haul, one material a line.
    std::string szContent;
};
