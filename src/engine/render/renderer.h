#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/appearance.h"
#include "engine/scene/component.h"

namespace engine {

class Painter;
class Renderer;
class RendererList;
class SortingGroup;

/// Whether the first is drawn over the second in the world, as the sorting goes: by layer, order, y and age, each as
/// one with the group that draws it.
bool DrawnOver(Renderer& upper, Renderer& lower);

/// The layers of the world, from the bottom up.
enum class SortingLayer {
    Ground,   ///< Soil, water, paths and whatever lies flat on them.
    ShengWu,  ///< Bodies, and everything that stands among them.
    Canopy,   ///< Roofs and treetops.
    Effects,
    Night,
    UI,
};

/// Something that is drawn in the world: by layer, then by order, then from high y to low, then the oldest first.
/// A subclass that overrides one of the hooks below calls this class's too.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;
    static void Describe(Schema<Renderer>& schema);

    /// The layer and the order within it that sort it against other renderers; a change of layer regroups every sorting
    /// group.
    SortingLayer GetSortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(SortingLayer layer);
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    /// Must not change the scene.
    virtual void Draw(Painter& painter) = 0;
    /// It is drawn only while this rectangle meets the view. The default is everywhere.
    virtual Rect WorldBounds() const;
    /// WorldBounds as the list of shown renderers keeps it, worked out again only once it has moved or changed: for
    /// what asks it of many renderers in a frame. One that is not shown works it out each time.
    Rect KeptWorldBounds() const;
    /// Whether WorldBounds is worked out from what it draws in its node's own space alone, so that it moves with the
    /// node and changes otherwise only where the drawing says so: not for what is drawn in the world's own space.
    virtual bool BoundsMoveWithNode() const { return false; }

protected:
    /// Has WorldBounds asked again before the next drawing. Moving the node does that by itself.
    void InvalidateBounds();
    /// The upright world rectangle around one in the node's own space.
    Rect BoundsOf(const Rect& local) const;
    /// The upright rectangle around one in a space that `toFrame` maps into another.
    static Rect UprightBounds(const Rect& local, const Affine& toFrame);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;
    void OnTransformChanged() override;

private:
    friend class DrawnArea;
    friend class RendererList;
    friend class SortingGroup;
    friend class SwitchedOffList;
    friend bool DrawnOver(Renderer& upper, Renderer& lower);

    /// Keeps it among the renderers switched off while it is one.
    void OnSwitchedOffChanged() override;

    /// The group that draws it, if any.
    SortingGroup* Group();

    SortingLayer sortingLayer_ = SortingLayer::ShengWu;
    int order_ = 0;
    int slot_ = -1;
    int birth_ = 0;
    int queuedInPass_ = 0;
    int groupVersion_ = 0;
    SortingGroup* group_ = nullptr;
    /// Its place among the renderers switched off, or -1.
    int switchedOffAt_ = -1;
};

/// The renderers switched off on nodes that are shown, in no particular order: what asks where the pictures that are
/// not drawn now lie, as well as those that are, finds them here rather than by visiting every node that may hold one.
const std::vector<Renderer*>& SwitchedOffRenderers();

/// Makes the renderers of its layer, on its node and below, sort as one by its node's y. Among themselves they go by
/// their order and then as they stand in the tree. Those of other layers, such as a shadow or a bar, sort by
/// themselves.
class SortingGroup : public Renderer {
public:
    void Draw(Painter& painter) override;

private:
    // It is not listed itself: a visible member brings it in. Its bounds are endless, so its moves concern no one.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
};

/// A renderer with a colour and a way of blending.
class TintedRenderer : public Renderer, public Tintable {
public:
    static void Describe(Schema<TintedRenderer>& schema);

    /// The colour that its drawing is multiplied by.
    Color GetColor() const final { return color_; }
    void SetColor(Color color) final { color_ = color; }

    Blend blend = Blend::Normal;

private:
    Color color_;
};

/// The world rectangle that the shown renderers on a node and below it cover, for what asks it of the same node in
/// every frame, such as a name that keeps clear of others: the renderers are gathered again only after a renderer
/// under the node has been shown or hidden, or one anywhere has been given another parent, and the bounds of each are
/// those that the drawing keeps until it moves or changes, so that a still crowd's frame reads two dense lists in
/// place of every node and component under each name, and a battle that shows and hides pictures somewhere in every
/// frame does not send every name to gather its own again. Where the top node above them has only moved, without a
/// change of scale and without a turn unless they all lie under one level child of it, and nothing below it on their
/// way has changed its own place or drawing since the area was last worked out, the area moves by as much: a walking
/// crowd's names neither measure their texts and plates again in each step nor have their nodes' world places worked
/// out, which also spares each step of the walk from reaching down to them.
class DrawnArea {
public:
    DrawnArea() = default;
    DrawnArea(const DrawnArea&) = delete;
    DrawnArea& operator=(const DrawnArea&) = delete;
    /// Stops watching its node.
    ~DrawnArea();

    /// None when nothing is shown there.
    std::optional<Rect> Of(const Node& node);

private:
    /// More than any name or a fighter's plate holds; a node with more is visited whole each time.
    static constexpr int kMostKept = 12;

    void Gather(const Node& node, RendererList& list);
    /// Whether nothing has changed since the area was last worked out but where the top node stands.
    bool OnlyMoved(const Affine& topToWorld) const;
    void Keep(const std::optional<Rect>& box, const Affine& topToWorld);

    const Node* node_ = nullptr;
    std::uint64_t shown_ = 0;
    /// Where the list keeps the version of what is shown under the node, and its value when it was gathered.
    int watched_ = -1;
    std::uint64_t under_ = 0;
    /// Places in the list of shown renderers, which stay while nothing is shown or hidden.
    std::array<int, kMostKept> slots_{};
    int count_ = 0;
    /// Whether every renderer found is kept in the list: one that draws through others is not.
    bool kept_ = false;

    /// The top node above the node, when every renderer found is kept and moves with its node; none otherwise. The
    /// nodes on the way from each renderer up to it are watched, so that a change of their own places shows in it.
    const Node* top_ = nullptr;
    /// The child of the top node that every way passes, if one does.
    const Node* underTop_ = nullptr;
    /// The area last worked out, and what it was worked out from: where the top node stood, the versions of each
    /// renderer's drawing and of the watched places under the top node.
    bool known_ = false;
    std::optional<Rect> box_;
    Affine at_;
    std::array<std::uint32_t, kMostKept> shapeVersions_{};
    std::uint32_t placeVersion_ = 0;
    /// Whether the child that every way passes was level then, and the top node's scale: below a level node, a turn
    /// of the top node changes nothing while its scale stays.
    bool levelUnderTop_ = false;
    Vec3 topScale_{};
};

/// The enabled renderers of the world whose bounds meet this rectangle, in no particular order.
std::vector<Renderer*> RenderersMeeting(const Rect& area);

}  // namespace engine
