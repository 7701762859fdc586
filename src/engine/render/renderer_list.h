#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// The enabled renderers. Their bounds lie side by side, so that culling does not touch what is out of sight.
class RendererList {
public:
    /// A new list has other places: what was gathered from the one before is good no longer.
    RendererList() { NoteShownChange(); }

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    /// Its bounds are worked out again when next asked: it has moved, or with `reshaped` drawn something else.
    void InvalidateBounds(const Renderer& renderer, bool reshaped);
    /// Changes whenever a renderer joins or leaves a group or gets another parent, and when a list is made. It never
    /// comes back to a value, even across a reset.
    static std::uint64_t ShownVersion();
    static void NoteShownChange();
    /// Watches the node, once however often it is asked, and gives the place of its version: that changes whenever a
    /// renderer on the node or below it is shown or hidden or takes another place in the list, so that with
    /// ShownVersion what a DrawnArea gathered there stays good while it does, however much is shown and hidden
    /// elsewhere. A version never comes back to a value, so a place that has since been let go or given to another
    /// node, or that this list never had, never reads as unchanged.
    int Watch(const Node& node);
    std::uint64_t VersionAt(int place) const;
    void Unwatch(const Node& node);
    /// The bounds of the renderer in that place of the list, worked out again only when stale.
    Rect KeptBounds(int slot);
    /// Whether the bounds kept for the renderer in that place are to be worked out again.
    bool IsStale(int slot) const { return entries_[slot].stale; }
    /// Changes whenever the renderer in that place draws something else, though not when it only moves.
    std::uint32_t ShapeVersion(int slot) const { return entries_[slot].shape; }

    /// Draws, in order, those that meet the painter's view.
    void Draw(Painter& painter);
    /// Those whose bounds meet the area, in no particular order.
    std::vector<Renderer*> Meeting(const Rect& area);

    int NextBirth() { return ++births_; }
    /// Changes whenever a renderer may have come into another group.
    int GroupVersion() const { return groupVersion_; }
    void InvalidateGroups() {
        ++groupVersion_;
        NoteShownChange();
    }

private:
    struct Entry {
        Renderer* renderer;
        bool stale;
        std::uint32_t shape;
    };
    struct Queued {
        SortingLayer layer;
        int order;
        float y;
        int birth;
        Renderer* renderer;
    };

    void Enqueue(Renderer& renderer);
    /// A renderer has been shown or hidden, or has another place: the nodes watched above it change.
    void NoteShownUnder(const Renderer& renderer);

    /// Stale bounds are endless, so that one test finds both the visible and the stale.
    std::vector<Rect> bounds_;
    std::vector<Entry> entries_;
    std::vector<Queued> queue_;
    int births_ = 0;
    int pass_ = 0;
    int groupVersion_ = 1;
    /// The nodes that DrawnAreas gather under: each frame a crowd's names ask, and a battle shows and hides its
    /// pictures every frame somewhere, so a name gathers again only for what happens under it.
    std::unordered_map<const Node*, int> watched_;
    std::vector<std::uint64_t> versions_;
    std::vector<int> freeVersions_;
};

}  // namespace engine
