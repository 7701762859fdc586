#pragma once

#include "pack/job.h"

namespace pack {

/// The longest side of a sprite's picture, in pixels.
inline constexpr int kLongestSprite = 2044;

/// Draws the sprites of an SVG file. Each has its own PNG as its bytes, and its `rect` is the whole of it.
PackedAssets DrawSprites(const SourceFile& file);

}  // namespace pack
