#pragma once

#include "pack/job.h"

namespace pack {

/// The longest side of an atlas, and the border of repeated pixels that each sprite has in it.
inline constexpr int kAtlasSide = 2048;
inline constexpr int kSpriteMargin = 2;

/// Draws the sprites of an SVG file. Each has its own PNG as its bytes; its `rect` is at the origin and it names no
/// atlas yet.
PackedAssets DrawSprites(const SourceFile& file);

}  // namespace pack
