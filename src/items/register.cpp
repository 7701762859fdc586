#include "items/register.h"

#include "engine/scene/registry.h"
#include "items/make_condition_item.h"

void RegisterItems(engine::Registry& registry) {
    registry.Add<CUIMakeConditionItem>();
}
