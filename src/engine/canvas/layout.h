#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "engine/canvas/align.h"
#include "engine/scene/component.h"

namespace engine {

/// Indexes a Vec2.
enum LayoutAxis { kAcross, kDown };

/// Lays out the node and everything below it now, with the layouts above it that depend on it. It may be hidden.
/// Otherwise that happens by itself before each drawing, wherever something has changed.
void RebuildLayout(Node& node);
/// Does that for everything that has changed.
void UpdateLayouts();
/// Takes note that the node's content wants another size.
void InvalidateLayout(Node& node);
/// Raised in each frame once the layouts are done.
Signal<>& OnLaidOut();

/// Content that knows the size that it would like. The height is that for the node's present width.
class Measurable {
public:
    /// In canvas units, along that axis; 0 for content that wants no room.
    virtual float PreferredSize(LayoutAxis axis) const = 0;

protected:
    ~Measurable() = default;
};

/// A component that sets sizes or places, and is asked in each frame whether it needs to again.
class LayoutController : public Component {
public:
    /// Sums up what its result depends on, apart from the things that call InvalidateLayout.
    virtual std::size_t Fingerprint() const = 0;

    std::size_t settledFingerprint = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Gives its node the size that the text or layout on that node would like. It grows away from the pivot.
class SizeFitter : public LayoutController {
public:
    static void Describe(Schema<SizeFitter>& schema);

    /// Whether it sets the node's size along that axis: `width` across, `height` down.
    bool Fits(LayoutAxis axis) const { return axis == kAcross ? width : height; }
    std::size_t Fingerprint() const override;

    bool width = false;
    bool height = true;
    /// Limits; 0 is none.
    Vec2 min, max;
};

/// Shrinks its node, whole and evenly, where the node's parent is too small to hold it at its own size with a margin
/// all round and room above it (a window's frame and its title banner, on a screen made wider after the interface
/// was fitted). It never grows the node. The node stands in the middle of its parent.
class ScreenFitter : public Component {
public:
    static void Describe(Schema<ScreenFitter>& schema);

    /// Sets the scale that keeps the node, and the room above it, within its parent.
    void Fit();

    /// Kept clear between the node and each edge of its parent, in canvas units.
    float margin = 24;
    /// What stands above the node's top edge, such as a title banner, in canvas units.
    float above = 48;

private:
    void OnEnabled() override { Fit(); }
    void OnFrame() override { Fit(); }
};

/// Lays out what lies below its node as on a parent at least `height` canvas units high: where the parent is lower,
/// such as a screen made wider and less high after the interface was fitted, the node covers the parent at that
/// height, as much wider as keeps the parent's shape, and is shrunk evenly to fit it, so that what is anchored to its
/// corners keeps the room between them that it has on a screen of 16:9. Elsewhere it covers the parent as it is.
class HeightFitter : public Component {
public:
    static void Describe(Schema<HeightFitter>& schema);

    /// Covers the parent now. It happens by itself before the pointer is read in each frame.
    void Fit();

    /// In canvas units.
    float height = 1080;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Has every enabled HeightFitter cover its parent as the screen is now.
void FitHeights();

/// How the row or column above treats this node.
class LayoutItem : public Component {
public:
    static void Describe(Schema<LayoutItem>& schema);

    /// `min` in data. Where it is above 0 it takes the place of the node's own size; a SizeFitter can ask for more.
    Vec2 MinSize() const { return min_; }
    void SetMinSize(Vec2 size);
    /// `flex` in data: its share of the room that is left along the row or column.
    float Flex() const { return flex_; }
    /// `ignore` in data: every layout leaves the node where it is.
    bool IsIgnored() const { return ignore_; }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Vec2 min_;
    float flex_ = 0;
    bool ignore_ = false;
};

/// In data: one number, [sides, ends] or [left, bottom, right, top].
struct Padding {
    float left = 0, bottom = 0, right = 0, top = 0;

    /// The padding at the start of that axis (the left, or the top, since children run downwards), and of both ends.
    float Before(LayoutAxis axis) const { return axis == kAcross ? left : top; }
    float Sum(LayoutAxis axis) const { return axis == kAcross ? left + right : top + bottom; }
};

/// Places its node's active children, which it anchors to the top left.
class Layout : public LayoutController, public Measurable {
public:
    static void Describe(Schema<Layout>& schema);

    /// The width is settled throughout the tree before any height is.
    virtual void Arrange(LayoutAxis axis) = 0;
    std::size_t Fingerprint() const override;

    Padding padding;
    Align align = Align::TopLeft;

    /// An item as it was when the layouts last settled: a later pass need not look inside it while it keeps its size
    /// and nothing within it has changed, so that adding rows to a long list lays out only the new ones.
    struct SettledItem {
        ObjectId id;
        Vec2 size;
    };
    std::vector<SettledItem> settledItems;
    /// Its children's version and its own size then.
    std::uint64_t settledVersion = 0;
    std::optional<Vec2> settledSize;
    /// Notes its items as they are now. The children before the index are as they were when it last settled, and so
    /// are the items among them.
    void Settle(std::size_t keptChildren);

    /// The children that it places: the active ones that are not ignored.
    std::vector<Node*> Items() const;
    /// How many of its first children are items.
    std::size_t ItemsAmong(std::size_t children) const;

protected:
    /// The room inside the padding.
    float Room(LayoutAxis axis) const;
    /// Where something of this length begins, from the left or top edge.
    float StartOf(float length, LayoutAxis axis) const;

private:
    /// The children's part of the fingerprint, read again only once they have changed.
    std::size_t ChildrenFingerprint() const;
    /// Brings items_ up to the children.
    void ReadItems() const;

    // Each is read again from the first child that has changed since, so that a list that adds a few rows at its
    // end in each frame reads only those.
    mutable bool childrenRead_ = false;
    mutable std::uint64_t childrenVersion_ = 0;
    /// The hash of the children up to and including each.
    mutable std::vector<std::size_t> childrenHashes_;
    /// The last of them, which each frame's poll reads without going out to the list.
    mutable std::size_t childrenHash_ = 0;
    mutable bool itemsRead_ = false;
    mutable std::uint64_t itemsVersion_ = 0;
    mutable std::size_t itemsLookedAt_ = 0;
    mutable std::vector<Node*> items_;
    /// The index of each item among the children.
    mutable std::vector<std::size_t> itemChildren_;
};

/// Children side by side. Each keeps its own size unless it has a SizeFitter or a LayoutItem.
class LineLayout : public Layout {
public:
    static void Describe(Schema<LineLayout>& schema);

    float PreferredSize(LayoutAxis axis) const override;
    void Arrange(LayoutAxis axis) override;
    std::size_t Fingerprint() const override;

    float spacing = 0;
    /// Makes the children as high as the row, or as wide as the column.
    bool stretch = false;

protected:
    explicit LineLayout(LayoutAxis along) : along_(along) {}

private:
    void ArrangeAlong();
    void ArrangeAcross(LayoutAxis axis);

    LayoutAxis along_;
};

/// Children from left to right, lined up on the left unless `align` says otherwise.
class RowLayout : public LineLayout {
public:
    RowLayout() : LineLayout(kAcross) { align = Align::Left; }
};

/// Children from top to bottom, lined up at the top unless `align` says otherwise.
class ColumnLayout : public LineLayout {
public:
    ColumnLayout() : LineLayout(kDown) { align = Align::Top; }
};

/// Children in cells of one size, row after row.
class GridLayout : public Layout {
public:
    static void Describe(Schema<GridLayout>& schema);

    /// `columns` when it is above 0, else as many cells as the width holds; at least 1.
    int ColumnCount() const;
    float PreferredSize(LayoutAxis axis) const override;
    void Arrange(LayoutAxis axis) override;
    std::size_t Fingerprint() const override;

    Vec2 cell{100, 100};
    Vec2 spacing;
    /// 0 is as many as fit.
    int columns = 0;

private:
    float LengthOf(int cells, LayoutAxis axis) const;
    float PreferredSizeOf(int count, LayoutAxis axis) const;

    /// How it last placed its cells along each axis.
    struct Placing {
        int perRow = 0;
        float start = 0, cell = 0, spacing = 0;
        bool operator==(const Placing&) const = default;
    };
    std::optional<Placing> placing_[2];
};

}  // namespace engine
