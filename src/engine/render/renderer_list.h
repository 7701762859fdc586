#pragma once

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
    /// Changes whenever a renderer is shown or hidden, joins or leaves a group, or gets another parent: what a
    /// DrawnArea gathered stays good while this does. It never comes back to a value, even across a reset.
    static std::uint64_t ShownVersion();
    static void NoteShownChange();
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

    /// Stale bounds are endless, so that one test finds both the visible and the stale.
    std::vector<Rect> bounds_;
    std::vector<Entry> entries_;
    std::vector<Queued> queue_;
    int births_ = 0;
    int pass_ = 0;
    int groupVersion_ = 1;
};

}  // namespace engine
