#include "player/register.h"

#include "engine/scene/registry.h"
#include "player/half_body_part_point.h"

void RegisterPlayer(engine::Registry& registry) {
    registry.Add<CHalfBodyPartPoint>();
}
