#include "engine/physics/backend/collider_index.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>

#include "engine/physics/backend/box2d_bridge.h"

namespace engine {
namespace {

/// Collects the leaves that a search of the tree reaches. The tree dictates the names of the two calls.
struct Collector {
    bool QueryCallback(int leaf) {
        found.push_back(static_cast<ColliderState*>(tree.GetUserData(leaf)));
        return true;
    }
    float RayCastCallback(const b2RayCastInput& ray, int leaf) {
        QueryCallback(leaf);
        return ray.maxFraction;
    }
    std::vector<ColliderState*> TakeSorted() {
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
        return std::move(found);
    }

    const b2DynamicTree& tree;
    std::vector<ColliderState*> found;
};

}  // namespace

ColliderIndex::ColliderIndex(int ColliderState::* leaf) : leaf_(leaf), tree_(std::make_unique<b2DynamicTree>()) {}
ColliderIndex::~ColliderIndex() = default;

void ColliderIndex::Place(ColliderState& state) {
    const b2AABB bounds = ToBox2D(state.shape.Bounds());
    if (state.*leaf_ == ColliderState::kNoLeaf) {
        state.*leaf_ = tree_->CreateProxy(bounds, &state);
    } else {
        tree_->MoveProxy(state.*leaf_, bounds, b2Vec2_zero);
    }
}

void ColliderIndex::Remove(ColliderState& state) {
    const int leaf = std::exchange(state.*leaf_, ColliderState::kNoLeaf);
    if (leaf != ColliderState::kNoLeaf) tree_->DestroyProxy(leaf);
}

std::vector<ColliderState*> ColliderIndex::Near(const Rect& area) const {
    // Wide enough for whatever counts as touching.
    constexpr float kReach = 0.05f;
    Collector collector{*tree_};
    tree_->Query(&collector, ToBox2D(Rect{area.min - kReach, area.max + kReach}));
    return collector.TakeSorted();
}

std::vector<ColliderState*> ColliderIndex::Along(Vec2 start, Vec2 end) const {
    // The tree cannot follow a ray that is too short to have a direction.
    if (glm::distance(start, end) < b2_linearSlop) return Near({start, start});
    Collector collector{*tree_};
    tree_->RayCast(&collector, {ToBox2D(start), ToBox2D(end), 1});
    return collector.TakeSorted();
}

}  // namespace engine
