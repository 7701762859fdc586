/*
 * Makes Input::BeginFrame a step of the registry's Phase::Input.
 */
#include "engine/input/register.h"

#include "engine/input/input.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterInput(Registry& registry) {
    registry.AddStep(Phase::Input, &Input::BeginFrame);
}

}  // namespace engine
