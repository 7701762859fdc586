#include "combat/register.h"

#include "combat/entity.h"
#include "engine/scene/registry.h"

void RegisterCombat(engine::Registry& registry) {
    registry.Add<CEntity>();
}
