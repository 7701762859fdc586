/*
 * Registers the player and unit layers, which the sight mask looks up by name, and two scene
 * types.
 */
#include "core/register.h"

#include "core/client_global.h"
#include "core/game_config.h"
#include "core/prefab_template_pool.h"
#include "engine/scene/registry.h"

void RegisterCore(engine::Registry& registry) {
    registry.AddLayer(DGameConfig::LayerName_Player, 8);
    registry.AddLayer(DGameConfig::LayerName_Unit, 9);
    registry.Add<CGameWorldLauncher>();
    registry.Add<CPrefabTemplatePool>();
}
