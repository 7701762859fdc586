#pragma once

#include <memory>
#include <vector>

#include "engine/physics/backend/collider_state.h"

class b2DynamicTree;

namespace engine {

/// Finds colliders by their bounds. Searches give some near misses too, and are sorted by serial.
class ColliderIndex {
public:
    /// Takes the member in which a collider keeps its place in this index.
    explicit ColliderIndex(int ColliderState::* leaf);
    ~ColliderIndex();

    /// Adds the collider, or follows its shape.
    void Place(ColliderState& state);
    void Remove(ColliderState& state);

    std::vector<ColliderState*> Near(const Rect& area) const;
    std::vector<ColliderState*> Along(Vec2 start, Vec2 end) const;

private:
    int ColliderState::* leaf_;
    std::unique_ptr<b2DynamicTree> tree_;
};

}  // namespace engine
