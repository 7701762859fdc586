/*
 * Answers ray and overlap queries from the physics world's index, which is brought up to date by
 * each call, so changes made since the last step count. The index narrows down the candidates, and
 * each one's shape then decides.
 */
#include "engine/physics/queries.h"

#include <algorithm>

#include "engine/physics/backend/world.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

/// Longer than any scene, and short enough to keep the hits exact.
constexpr float kLongestRay = 1000;

bool IsOn(const ColliderState& state, LayerMask layers) {
    return (MaskOf(state.collider.GetNode().Layer()) & layers) != 0;
}

}  // namespace

std::vector<RayHit> CastRay(Vec2 start, Vec2 direction, float length, LayerMask layers) {
    // A negative length becomes 0.
    length = std::clamp(length, 0.0f, kLongestRay);
    const Vec2 way = Normalized(direction) * length;
    // One infinite or NaN term makes the whole sum non-finite, so a single test covers all four.
    if (!std::isfinite(start.x + start.y + way.x + way.y)) return {};

    std::vector<RayHit> hits;
    for (const ColliderState* state :
         PhysicsWorld::Shared().Colliders().Along(start, start + way, ColliderIndex::Kinds::All, layers)) {
        const std::optional<float> share = state->shape.FirstHit(start, start + way);
        if (!share) continue;
        // The share is a fraction of the way: 0.25 of a length of 10 is a hit at distance 2.5.
        const RayHit hit{&state->collider, start + way * *share, length * *share};
        // Keeps the hits sorted, nearest first. An equal distance goes after those already there:
        // a second 3 put into 1, 3, 5 lands just before the 5.
        hits.insert(std::ranges::upper_bound(hits, hit.distance, {}, &RayHit::distance), hit);
    }
    return hits;
}

// Remembers only the best hit so far, which spares the sorted list that CastRay builds.
std::optional<RayHit> CastRayToSolid(Vec2 start, Vec2 direction, float length, LayerMask layers) {
    length = std::clamp(length, 0.0f, kLongestRay);
    const Vec2 way = Normalized(direction) * length;
    if (!std::isfinite(start.x + start.y + way.x + way.y)) return std::nullopt;

    // Of hits at one distance, the first met wins, as it comes first among CastRay's.
    std::optional<RayHit> nearest;
    for (const ColliderState* state :
         PhysicsWorld::Shared().Colliders().Along(start, start + way, ColliderIndex::Kinds::Solids, layers)) {
        const std::optional<float> share = state->shape.FirstHit(start, start + way);
        if (!share || (nearest && length * *share >= nearest->distance)) continue;
        nearest = RayHit{&state->collider, start + way * *share, length * *share};
    }
    return nearest;
}

std::vector<Collider*> FindOverlaps(const Shape& area, LayerMask layers) {
    if (!area.IsValid()) return {};
    std::vector<Collider*> found;
    for (const ColliderState* state : PhysicsWorld::Shared().Colliders().Near(area.Bounds())) {
        // Near is given only bounds, so the layer and the true shape are tested here, the cheap
        // test first.
        if (IsOn(*state, layers) && state->shape.Overlaps(area)) found.push_back(&state->collider);
    }
    return found;
}

std::vector<Collider*> FindOverlaps(const Collider& collider, LayerMask layers) {
    const Shape* area = PhysicsWorld::Shared().ShapeOf(collider);
    // A collider that is out of the world overlaps nothing.
    if (!area) return {};
    std::vector<Collider*> found = FindOverlaps(*area, layers);
    // The collider is in the index itself and would be found by its own shape.
    std::erase(found, &collider);
    return found;
}

}  // namespace engine
