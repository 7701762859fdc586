/*
 * Makes the director and four kinds of track known to the registry, and runs AdvanceDirectors in
 * the Timelines phase.
 */
#include "engine/timeline/register.h"

#include "engine/scene/registry.h"
#include "engine/timeline/director.h"
#include "engine/timeline/engine_tracks.h"

namespace engine {

void RegisterTimelines(Registry& registry) {
    registry.Add<Director>();
    registry.Add<AnimationTrack, ActivationTrack, AudioTrack, SignalTrack>();
    registry.AddStep(Phase::Timelines, &AdvanceDirectors);
}

}  // namespace engine
