#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Looks straight down on the world, centred on its node and always upright. Screen points are in pixels from the
/// bottom left.
class Camera : public Component {
public:
    static void Describe(Schema<Camera>& schema);

    /// The one that the world is drawn through: of the enabled cameras with the highest priority, the latest. Or null.
    static Camera* Main();

    /// What it shows of the world.
    Rect View() const;
    /// Screen points are in pixels from the bottom left, y up, as the view's rectangle maps onto the screen.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;

    /// Half the height of the view, in world units.
    float size = 5;
    Color background{0.09f, 0.1f, 0.11f};
    int priority = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
