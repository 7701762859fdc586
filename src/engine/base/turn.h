#pragma once

namespace engine {

/// One whole turn, in degrees.
inline constexpr float kFullTurn = 360.0f;

}  // namespace engine
