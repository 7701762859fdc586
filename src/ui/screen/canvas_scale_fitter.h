#pragma once

#include "engine/scene/component.h"

/// Scales the interface by the screen's width up to 16:9, and more and more by its height on wider screens.
class CCanvasScaleFitter : public engine::Component {
public:
    static constexpr float PERFECT_WIDTH = 1920;
    static constexpr float PERFECT_Height = 1080;
    /// From this shape on, the height alone decides.
    static constexpr float MAX_WIDTH = 2340;
    static constexpr float MAX_Height = 1080;

    /// Sets the CanvasScaler on its node for the present screen size; nothing without one.
    void CalculateScale();
};
