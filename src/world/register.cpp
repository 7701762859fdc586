#include "world/register.h"

#include "engine/scene/registry.h"
#include "world/game_scene_mgr.h"
#include "world/map/scene_export.h"
#include "world/territory.h"

void RegisterWorld(engine::Registry& registry) {
    RegisterSceneExport(registry);
    registry.Add<CGameSceneMgr>();
    registry.Add<CTerritory>();
}
