#pragma once

#include "engine/base/math.h"

namespace engine {

class Node;

/// A node's rectangle, tied to that of its parent by anchors; y is up. The node's local x and y follow from it.
class RectTransform {
public:
    explicit RectTransform(Node& node) : node_(&node) {}

    /// Fractions of the parent's rectangle. Changing them keeps the anchored position and the size delta.
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max);
    /// The node's origin, as fractions of this rectangle.
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    /// From the anchors' own pivot point to the pivot.
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 position);
    /// How much larger than the span of its anchors it is.
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 delta);
    /// From the lower left anchor to the lower left corner, and likewise for the upper right.
    Vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta_; }
    void SetOffsets(Vec2 min, Vec2 max);

    /// The true size, whatever the anchors are.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    /// In the node's own space.
    Rect LocalRect() const;
    /// The upright bounds in world space: pixels, on a screen canvas.
    Rect WorldRect() const;

private:
    friend class Node;

    Rect ParentRect() const;
    /// The point of the parent's space that the anchored position starts from.
    Vec2 AnchorPoint() const;
    void Change(Vec2& member, Vec2 value);

    Node* node_;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_;
};

}  // namespace engine
