/*
 * Paints the world through the main camera, then the overlay, and hands the resulting list to the
 * device. Showing and capturing share this path, so a capture raises the overlay signal too and
 * replaces what LastDrawn gives.
 */
#include "engine/render/frame.h"

#include "engine/base/globals.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/renderer_list.h"

namespace engine {
namespace {

constexpr Color kBlack{0, 0, 0};

// Kept between frames, so that the list can still be read after drawing.
struct Frame {
    Painter painter;
    Signal<Painter&> onDrawOverlay;
};

/// Leaves the frame on the device, not yet shown.
Device& Paint() {
    auto& [painter, onDrawOverlay] = Global<Frame>();
    const Vec2 screen = Screen::Size();
    const Camera* camera = Camera::Main();
    painter.Begin(screen);
    // Without a camera, or with one of size 0 or less, only the overlay is painted.
    if (camera && camera->size > 0) {
        painter.LookAtWorld(camera->View());
        Global<RendererList>().Draw(painter);
        // Returns to screen pixels, which the overlay's listeners expect.
        painter.LookAt({{0, 0}, screen});
    }
    Guarded(nullptr, [&] { onDrawOverlay(painter); });
    painter.Finish();

    Device& device = Device::Shared();
    device.Draw(painter.List(), screen, camera ? camera->background : kBlack);
    return device;
}

}  // namespace

Signal<Painter&>& OnDrawOverlay() {
    return Global<Frame>().onDrawOverlay;
}

const DrawList& LastDrawn() {
    return Global<Frame>().painter.List();
}

void DrawFrame() {
    Paint().Present();
}

std::shared_ptr<Texture> CaptureFrame() {
    return Paint().ReadBack();
}

}  // namespace engine
