#pragma once

#include <memory>

#include "engine/base/signal.h"

namespace engine {

class Painter;
class Texture;

/// Raised in each drawn frame after the world, for what lies on top of it in screen pixels.
Signal<Painter&>& OnDrawOverlay();

/// Draws the world and the overlay as they are now, and shows them. A game with a window does so in every frame.
void DrawFrame();
/// Draws them into a picture of the screen's size. It needs no window.
std::shared_ptr<Texture> CaptureFrame();

}  // namespace engine
