#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/render/renderer.h"

namespace engine {

/// The top of a tree of graphics that lies over the world. The outermost canvas keeps its rectangle over the whole
/// screen, so that below it a world position is in pixels from the bottom left. None of it minds a pause.
class Canvas : public Component {
public:
    static void Describe(Schema<Canvas>& schema);

    /// Pixels to one canvas unit, as it is drawn: a nested canvas drawn smaller than the one around it has fewer.
    float ScaleFactor() const;
    /// Has an outermost canvas cover the screen now rather than in the next frame.
    void Fit();

    /// Higher is drawn later. With an order, a nested canvas leaves its place in the tree and the masks above it.
    std::optional<int> order;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;
};

/// Scales the outermost canvas, on the same node, with the screen.
class CanvasScaler : public Component {
public:
    static void Describe(Schema<CanvasScaler>& schema);

    /// Takes effect at once. `match` is 0 to follow the width alone and 1 for the height; beyond that it acts as these.
    void Set(Vec2 reference, float match);
    Vec2 Reference() const { return reference_; }
    float Match() const { return match_; }
    /// Pixels to a canvas unit on a screen of that size, between the width's and the height's ratio to the reference
    /// as `match` weighs them; a side below one pixel counts as one.
    float FactorFor(Vec2 screenSize) const;

private:
    Vec2 reference_{1920, 1080};
    float match_ = 0;
};

/// Draws the graphics on its node and below in the world, as one renderer of the layer "UI". Scale the node down to
/// suit: 0.01 makes 100 canvas units a world unit. It catches no pointer.
class WorldCanvas : public Renderer {
public:
    WorldCanvas();
    void Draw(Painter& painter) override;
};

/// A graphic as it is on show.
struct ShownGraphic {
    Graphic* graphic;
    Look look;
};

/// Everything on the screen's canvases, from the back to the front.
std::vector<ShownGraphic> ShownGraphics();

/// Paints a tree as the screen would show it, whether it is shown or not: the node itself may be hidden, and below it
/// what is hidden is left out as in a frame. What is faded out altogether is painted as it is once faded in.
void PaintAsShown(const Node& top, Painter& painter);

/// For the frame steps.
void FitCanvases();
void DrawCanvases(Painter& painter);

}  // namespace engine
