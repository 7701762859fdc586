#pragma once

#include "engine/scene/component.h"

/// Shrinks a window's frame, whole and evenly, where the screen is too small to hold it at its own size: on a screen
/// made wider after the interface was fitted, the interface is less high than the frames were laid out for. It never
/// grows a frame.
class CUIFitOnScreen : public engine::Component {
public:
    static void Describe(engine::Schema<CUIFitOnScreen>& schema);

    /// Sets the scale that keeps the frame, and the room above it, within the window with the margin all round.
    void Fit();

    /// Kept clear between the frame and each edge of the window, in canvas units.
    float m_fMargin = 24;
    /// What stands above the frame's top edge, such as its title banner, in canvas units.
    float m_fAbove = 48;

private:
    void OnEnabled() override { Fit(); }
    void OnFrame() override { Fit(); }
};
