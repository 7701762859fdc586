#pragma once

#include <string_view>

/// The scene that the program starts with.
inline constexpr std::string_view kLaunchScene = "LaunchScene";
