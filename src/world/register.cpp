#include "world/register.h"

#include "engine/scene/registry.h"
#include "world/game_scene_mgr.h"
#include "world/territory.h"

void RegisterWorld(engine::Registry& registry) {
    registry.Add<CGameSceneMgr>();
    registry.Add<CTerritory>();
#include "world/map/scene_export.h"

void RegisterWorld(engine::Registry& registry) {
    registry.Add<CGameSceneMgr>();
    RegisterSceneExport(registry);
}
