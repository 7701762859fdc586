#pragma once

#include <memory>

#include "engine/base/signal.h"

namespace engine {

class Painter;
class Texture;
struct DrawList;

/// Raised in each drawn frame after the world, for what lies on top of it in screen pixels.
Signal<Painter&>& OnDrawOverlay();

/// Draws the world and the overlay as they are now, and shows them. A game with a window does so in every frame.
void DrawFrame();
/// Draws them into a picture of the screen's size. It needs no window.
std::shared_ptr<Texture> CaptureFrame();
/// What the last frame gave the device to draw, as it drew it: after what is hidden has been left out, with the ground
/// that the backdrop holds as the copy of its picture. It lasts until the next frame.
const DrawList& LastDrawn();

}  // namespace engine
