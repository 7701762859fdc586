/*
 * Keeps a global list of the enabled cameras and turns a camera's node position and size into the
 * world rectangle it shows. Both point conversions go through that rectangle, so one undoes the
 * other while node, size and screen stay the same.
 */
#include "engine/render/camera.h"

#include "engine/base/globals.h"
#include "engine/platform/screen.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

struct EnabledCameras {
    std::vector<Camera*> list;
};

}  // namespace

void Camera::Describe(Schema<Camera>& schema) {
    schema.Field("size", &Camera::size);
    schema.Field("background", &Camera::background);
    schema.Field("priority", &Camera::priority);
}

Camera* Camera::Main() {
    Camera* chosen = nullptr;
    for (Camera* camera : Global<EnabledCameras>().list) {
        // With >= a tie goes to the camera enabled last: of priorities 0, 5, 5 the third wins.
        if (!chosen || camera->priority >= chosen->priority) chosen = camera;
    }
    return chosen;
}

Rect Camera::View() const {
    const Vec2 screen = Screen::Size();
    // On a 1920 by 1080 screen a size of 5 gives halves of about 8.89 and 5.
    const Vec2 half{size * screen.x / screen.y, size};
    const Vec2 center = GetNode().Position();
    return {center - half, center + half};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const Rect view = View();
    return (world - view.min) / view.Size() * Screen::Size();
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const Rect view = View();
    return view.min + screen / Screen::Size() * view.Size();
}

void Camera::OnEnabled() {
    Global<EnabledCameras>().list.push_back(this);
}

void Camera::OnDisabled() {
    std::erase(Global<EnabledCameras>().list, this);
}

}  // namespace engine
