#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

class b2Fixture;

namespace engine {

/// What the physics world keeps for one collider. It lasts as long as the collider's memory.
struct ColliderState {
    static constexpr int kNoLeaf = -1;

    explicit ColliderState(Collider& owner) : collider(owner) {}

    bool IsInWorld() const { return leaf != kNoLeaf; }
    bool IsScenery() const { return !body && !hasMoved; }

    Collider& collider;
    /// Counts up as colliders are first enabled, and orders everything that can be observed.
    std::uint64_t serial = 0;
    Ref<Body> body;
    std::optional<Shape> local;
    /// In world space, as of the last refresh.
    Shape shape;
    bool hasMoved = false;

    /// Its places in the index of all colliders and in that of the listening ones.
    int leaf = kNoLeaf;
    int listeningLeaf = kNoLeaf;

    /// The solver's copy, and the shape relative to the body from which that was made.
    std::vector<b2Fixture*> fixtures;
    Shape fitted;

    bool listenersAreKnown = false;
    std::vector<Ref<TriggerListener>> triggerListeners;
    std::vector<Ref<CollisionListener>> collisionListeners;
    std::vector<ColliderState*> partners;

    /// Whether it waits on the world's lists of work, beside the collider's own mark that it is stale.
    bool needsFitting = false;
    bool needsMatching = false;
};

}  // namespace engine
