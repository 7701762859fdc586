#pragma once

namespace engine {

class Registry;

/// The director and its tracks, and the step that plays the timelines.
void RegisterTimelines(Registry& registry);

}  // namespace engine
