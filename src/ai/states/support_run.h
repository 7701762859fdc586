#pragma once

#include "engine/base/math.h"
#include "engine/base/plane.h"

// How a creature runs to the ally that it helps, alike in both games.
namespace support_run {

/// The run is renewed this often, in seconds.
inline constexpr float kRenewSeconds = 0.5f;
/// How near the point of the run counts as there.
inline constexpr float kStoppingDist = 1;

/// Whether an ally there wants a run from here: none once nearer than two units.
inline bool NeedsRun(engine::Vec3 v3From, engine::Vec3 v3Ally) {
    return engine::PlanarDistance(v3From, v3Ally) >= 2;
}

/// Whether a run that has ended there left the ally too far, more than three units, so that another is due.
inline bool StillFar(engine::Vec3 v3From, engine::Vec3 v3Ally) {
    return engine::PlanarDistance(v3From, v3Ally) > 3;
}

}  // namespace support_run
