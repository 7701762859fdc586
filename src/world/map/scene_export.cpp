/*
 * Bakes the small map's grid of solid cells from the colliders in a scene. The panel's position
 * and scale give the area and the number of cells; then each root is walked down through its
 * children, and the enabled colliders of marked nodes are painted into the one grid.
 */
#include "world/map/scene_export.h"

#include "core/game_config.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

using engine::Vec2;

namespace {

constexpr float kCellsPerUnit = DGameConfig::SMALLMAP_UNIT;

template <class Mark>
bool IsMarked(const engine::Node& node) {
    const Mark* pMark = node.Get<Mark>();
    return pMark && pMark->active;
}

/// A cell is solid when the shape contains its lower left corner.
void Paint(const engine::Shape& shape, Vec2 v2Origin, CSceneData::sSmallMapData& grid) {
    const Vec2 v2First = (shape.Bounds().min - v2Origin) * kCellsPerUnit;
    const Vec2 v2Last = (shape.Bounds().max - v2Origin) * kCellsPerUnit;
    // The range is cut to the grid, so a shape partly or wholly outside writes nothing beyond its
    // edges: with 10 columns, a last column of 12 becomes 9.
    const int nLastX = std::min(engine::CeilToInt(v2Last.x), grid.unitWidth - 1);
    const int nLastY = std::min(engine::CeilToInt(v2Last.y), grid.unitHeight - 1);
    for (int y = std::max(engine::FloorToInt(v2First.y), 0); y <= nLastY; ++y) {
        for (int x = std::max(engine::FloorToInt(v2First.x), 0); x <= nLastX; ++x) {
            if (shape.Contains(v2Origin + Vec2(x, y) / kCellsPerUnit)) grid.mapData[y].lineData[x] = 1;
        }
    }
}

void PaintTree(const engine::Node& node, Vec2 v2Origin, CSceneData::sSmallMapData& grid) {
    // Returning here skips the children as well, so one inactive or ignored node leaves out its
    // whole branch.
    if (!node.IsActiveSelf() || IsMarked<CSceneDataExporter_IgnoreSmallmap>(node)) return;
    if (IsMarked<CSmallMapCollider>(node)) {
        for (const engine::Collider* pCollider : node.GetAll<engine::Collider>()) {
            if (pCollider->IsEnabled()) Paint(pCollider->WorldShape(), v2Origin, grid);
        }
    }
    for (const engine::Node* pChild : node.Children()) PaintTree(*pChild, v2Origin, grid);
}

}  // namespace

void CSceneExportMark::Describe(engine::Schema<CSceneExportMark>& schema) {
    schema.Field("active", &CSceneExportMark::active);
}

CSceneData::sSmallMapData CSmallMapWorldPanel::CreateSmallmapData(const std::vector<engine::Node*>& listRoot) const {
    // A negative scale counts as 0 and gives a grid without cells.
    const Vec2 v2Size = glm::max(Vec2(GetNode().LocalScale()), Vec2(0));
    CSceneData::sSmallMapData grid{engine::CeilToInt(v2Size.x * kCellsPerUnit),
                                   engine::CeilToInt(v2Size.y * kCellsPerUnit)};
    grid.mapData.assign(grid.unitHeight, {std::vector<std::uint8_t>(grid.unitWidth)});
    // The panel's position is the centre of its area, so taking off half the size gives the lower
    // left corner, where cell (0, 0) lies.
    for (const engine::Node* pRoot : listRoot) PaintTree(*pRoot, Vec2(GetNode().Position()) - v2Size / 2.0f, grid);
    return grid;
}
