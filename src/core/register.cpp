#include "core/register.h"

#include "core/client_global.h"
#include "core/prefab_template_pool.h"
#include "engine/scene/registry.h"

void RegisterCore(engine::Registry& registry) {
    registry.Add<CGameWorldLauncher>();
    registry.Add<CPrefabTemplatePool>();
}
