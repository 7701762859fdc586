/*
 * Has web requests polled in the input phase of each frame.
 */
#include "engine/platform/register.h"

#include "engine/platform/web_request.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterPlatform(Registry& registry) {
    registry.AddStep(Phase::Input, &PollWebRequests);
}

}  // namespace engine
