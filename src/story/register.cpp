#include "story/register.h"

#include "engine/scene/registry.h"
#include "story/fsm/fsm_function.h"
#include "story/fsm/fsm_part.h"

void RegisterStory(engine::Registry& registry) {
    registry.Add<CFSMPart, CFSMFunction_Base>();
}
