#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "core/navmesh_util.h"
#include "engine/base/math.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "world/scenes/scene_marks.h"

// What a hired dog goes for, in both games: the nearest thing tagged for the dog that its player can see.
namespace DogTargets {

inline bool HasDogTag(int nMask) {
    return CSceneTagObject::IsEnum(eSceneTagObjEnum::Dog, nMask);
}

/// The nearest of the candidates that bear the dog's tag within the range of the player, who must see it; the first
/// in order among equals. Only a candidate nearer than the best so far pays for a look, so a nearer one out of sight
/// does not lower the best.
template <class T>
T* ClosestSeenFrom(engine::Vec3 v3Player, const std::vector<T*>& listCandidate, float fViewRange) {
    T* pBest = nullptr;
    float fBestDist = std::numeric_limits<float>::max();
    for (T* pCandidate : listCandidate) {
        if (!pCandidate || !HasDogTag(pCandidate->Tag_eSceneObj)) continue;
        const engine::Vec3 v3Pos = pCandidate->GetNode().Position();
        const float fDist = engine::PlanarDistance(v3Player, v3Pos);
        if (fDist < fBestDist && fDist < fViewRange &&
            CNavmeshUtil::CheckLOS(engine::Flat(v3Player), engine::Flat(v3Pos))) {
            pBest = pCandidate;
            fBestDist = fDist;
        }
    }
    return pBest;
}

/// A dog running to a hint is there once within the hint's keep distance in the plane and in sight of it, whether or
/// not its run has ended.
template <class TTag>
bool ReachedHint(engine::Vec3 v3Own, const TTag& hint) {
    const engine::Vec3 v3Hint = hint.GetNode().Position();
    return engine::PlanarDistance(v3Own, v3Hint) <= hint.Tag_fTriggerKeepDist &&
           CNavmeshUtil::CheckLOS(engine::Flat(v3Own), engine::Flat(v3Hint));
}

/// The searches for something to fetch or point out run this often, in seconds, besides when a point shows itself.
inline constexpr float kSearchSeconds = 1;
/// While pointing, a nearer hint is looked for this often, in seconds.
inline constexpr float kTipsRescanSeconds = 3;
/// The distance tests that send the dog after the player or back to its patrol run this often, in seconds.
inline constexpr float kDistTickSeconds = 1;

/// The least distance at which a dog's run ends short of its destination.
inline constexpr float kLeastStoppingDist = 0.1f;

/// A dog that ran to a point is there once within the point's keep distance in the plane, never taken as less than
/// the least distance at which a run ends: a point kept at 0 would otherwise be run at again and again.
template <class TPoint>
bool ReachedPoint(engine::Vec3 v3Own, const TPoint& point) {
    const float fReach = std::max(point.Tag_fTriggerKeepDist, kLeastStoppingDist);
    return engine::PlanarDistance(v3Own, point.GetNode().Position()) <= fReach;
}

}  // namespace DogTargets
