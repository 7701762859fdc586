#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// The enabled renderers. Their bounds lie side by side, so that culling does not touch what is out of sight.
class RendererList {
public:
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void InvalidateBounds(const Renderer& renderer);

    /// Draws, in order, those that meet the painter's view.
    void Draw(Painter& painter);
    /// Those whose bounds meet the area, in no particular order.
    std::vector<Renderer*> Meeting(const Rect& area);

    int NextBirth() { return ++births_; }
    /// Changes whenever a renderer may have come into another group.
    int GroupVersion() const { return groupVersion_; }
    void InvalidateGroups() { ++groupVersion_; }

private:
    struct Entry {
        Renderer* renderer;
        bool stale;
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
