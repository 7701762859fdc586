/*
 * Adds the scene export's five component types and the decoder for `.asset` data to the registry
 * it is given.
 */
#include "world/map/register.h"

#include "engine/scene/registry.h"
#include "world/map/scene_export.h"

void RegisterSceneExport(engine::Registry& registry) {
    registry.Add<CSmallMapWorldPanel, CSmallMapCollider, CSceneDataExporter_IgnoreSmallmap,
                 CSceneDataExporter_IgnoreNavmesh, CSceneDataExporter_CutNavmesh>();
    registry.AddAssetKind(".asset", &CSceneData::Decode);
}
