#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"

// Queries include triggers, and see what has been moved, enabled or disabled earlier in the same frame.

namespace engine {

/// One bit for each layer.
using LayerMask = int;

constexpr LayerMask MaskOf(int layer) {
    return LayerMask(1u << layer);
}
inline constexpr LayerMask kAllLayers = -1;
/// All but "NoRays".
inline constexpr LayerMask kRayLayers = ~MaskOf(2);

/// Where a ray met a collider, in world units, and how far along the ray that was.
struct RayHit {
    Collider* collider = nullptr;
    Vec2 point;
    float distance = 0;
};

/// Each collider along the ray once, the nearest first. One that contains the start is hit there, at distance 0; a ray
/// without length or direction finds only those.
std::vector<RayHit> CastRay(Vec2 start, Vec2 direction, float length, LayerMask layers = kRayLayers);
/// The first of those hits that is not a trigger, or none: what a line of sight asks, without the hits beyond it.
std::optional<RayHit> CastRayToSolid(Vec2 start, Vec2 direction, float length, LayerMask layers = kRayLayers);

/// The colliders that overlap an area of the world, in the order in which they were first enabled.
std::vector<Collider*> FindOverlaps(const Shape& area, LayerMask layers = kAllLayers);
/// The same for the area of a collider, which is not itself among them. One that is out of the world overlaps nothing.
std::vector<Collider*> FindOverlaps(const Collider& collider, LayerMask layers = kAllLayers);

}  // namespace engine
