#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/render/appearance.h"
#include "engine/scene/component.h"

namespace engine {

class Graphic;
class Painter;

/// How a node of a canvas is shown. It is handed down the tree, and each canvas element may change it.
struct Look {
    Color tint;
    /// In world units. It moves the picture, not the place that catches the pointer.
    Vec2 nudge;
    std::optional<Rect> clip;
    bool catchesPointer = true;

    /// These two hold for the node's own image only: how much it is lit up, and a sprite to show in place of its own.
    float glow = 0;
    const Sprite* standIn = nullptr;
};

/// A component that has a say in how its node and everything below it is shown.
class CanvasElement : public Component {
public:
    /// Changes the look that its node inherits from above, in each drawing, while it is enabled; the children start
    /// from the changed look.
    virtual void Restyle(Look& /*look*/) const {}
};

/// Something that is drawn in its node's rectangle: parents first, then children in their order.
class Graphic : public Component, public Tintable {
public:
    static void Describe(Schema<Graphic>& schema);

    /// The colour of the graphic, which the inherited look's tint multiplies when it is drawn.
    Color GetColor() const final { return color_; }
    void SetColor(Color color) final { color_ = color; }

    /// Must not change the scene.
    virtual void Draw(Painter& painter, const Look& look) const = 0;

    /// `catches` in data: on for images, off for texts.
    bool catchesPointer = true;
    Blend blend = Blend::Normal;

protected:
    /// From the node's own space to the place where it is drawn.
    Affine Placement(const Look& look) const;

private:
    Color color_;
};

/// Fades everything on its node and below.
class CanvasGroup : public CanvasElement {
public:
    static void Describe(Schema<CanvasGroup>& schema);
    void Restyle(Look& look) const override;

    float alpha = 1;
    /// `catches` in data. When off, the pointer passes through all of it.
    bool catchesPointer = true;
};

/// Nothing on its node or below is drawn, or catches the pointer, outside the node's rectangle.
class Mask : public CanvasElement {
public:
    void Restyle(Look& look) const override;
};

/// What its node and everything below it show within its rectangle is kept as one picture on the screen while they and
/// what lies beneath them there show the same, such as a list that nobody scrolls, and copied in one piece: whatever
/// changes in it, a scroll, a hover or a count, has it drawn again. It shows the same as without it.
class StillView : public Component {};

}  // namespace engine
