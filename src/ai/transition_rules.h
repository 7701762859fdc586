#pragma once

#include <algorithm>

#include "core/navmesh_util.h"
#include "engine/base/math.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"

// The conditions that the transitions of both games' creatures test, written once.
namespace transition_rules {

/// The distance in the plane between two nodes.
inline float Distance2D(const engine::Node& from, const engine::Node& to) {
    return engine::PlanarDistance(from.Position(), to.Position());
}

/// Within the distance in the plane, with nothing solid between.
inline bool WithinReachInSight(const engine::Node& from, const engine::Node& to, float fDist) {
    if (Distance2D(from, to) > fDist) return false;
    const engine::Vec3 a = from.Position();
    const engine::Vec3 b = to.Position();
    return CNavmeshUtil::CheckLOS({a.x, a.y}, {b.x, b.y});
}

/// Current over maximum hit points, 0..1; 0 when the maximum is below 1.
inline float HPShare(int nCur, int nMax) {
    return nMax < 1 ? 0.0f : std::clamp(static_cast<float>(nCur) / static_cast<float>(nMax), 0.0f, 1.0f);
}

/// The share compared with a fraction, by either game's comparison (`Low` .. `LagerAndEqual`); another value never
/// holds.
template <class ECompare>
bool ShareCompares(float fShare, ECompare eCompare, float fTarget) {
    switch (eCompare) {
        case ECompare::Low: return fShare < fTarget;
        case ECompare::LowAndEqual: return fShare <= fTarget;
        case ECompare::Equal: return fShare == fTarget;
        case ECompare::Large: return fShare > fTarget;
        case ECompare::LagerAndEqual: return fShare >= fTarget;
    }
    return false;
}

}  // namespace transition_rules
