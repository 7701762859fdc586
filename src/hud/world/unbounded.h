#pragma once

/// Wider than anything drawn of a body, a marker or a label, in world units: what reaches further, such as a light,
/// has no bounds of its own, and is left out where the labels of the world measure what they stand over.
inline constexpr float kUnbounded = 100;
