#pragma once

// What a scene tells the packer about its maps. The packer is built with this file, so it may use only the engine.

#include "data/scene_data.h"
#include "engine/navigation/navigation.h"

/// A mark that content can switch off.
class CSceneExportMark : public engine::Component {
public:
    static void Describe(engine::Schema<CSceneExportMark>& schema);

    bool active = true;
};

/// The colliders on its node are drawn on the small map.
class CSmallMapCollider final : public CSceneExportMark {};

/// Nothing on its node or below is drawn on the small map.
class CSceneDataExporter_IgnoreSmallmap final : public CSceneExportMark {};

/// Nothing on its node or below is cut out of the navigation mesh: for gates, and for whatever can be cleared away.
class CSceneDataExporter_IgnoreNavmesh final : public CSceneExportMark, public engine::NavigationFilter {
public:
    bool HidesFromNavigation() const override { return active; }
};

/// The solid colliders on its node are cut out of the navigation mesh although they lie on the units' layer: for water
/// that nobody wades, while sight and shots pass over it.
class CSceneDataExporter_CutNavmesh final : public CSceneExportMark, public engine::NavigationFilter {
public:
    bool HidesFromNavigation() const override { return false; }
    bool CutsFromNavigation() const override { return active; }
};

/// The rectangle that the small map shows: its node's position is the centre and its scale the size. The HUD expects
/// the lower left corner at the world's origin.
class CSmallMapWorldPanel final : public engine::Component {
public:
    /// Samples the marked colliders in these trees, which need not be in a scene.
    CSceneData::sSmallMapData CreateSmallmapData(const std::vector<engine::Node*>& listRoot) const;
};
