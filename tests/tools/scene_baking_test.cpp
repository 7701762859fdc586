/*
 * Packs a one-scene content folder, starts an engine on the result, and reads back two things that
 * packing derives from the scene's colliders: the small map grid and the navigation mesh. The
 * scene in kYard spaces its cases two units apart, so a rule that goes wrong shows at one known
 * spot. SetUp has to pack before it creates the engine.
 */
#include <gmock/gmock.h>

#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "tools/content_folder.h"
#include "world/map/register.h"
#include "world/map/scene_export.h"

namespace {

using namespace testing;

constexpr char kYard[] = R"(
children:
  Ground: {NavigationArea: {bounds: [0, 0, 10, 5]}}
  Map: {at: [5.05, 2.5], scale: [10.1, 5], CSmallMapWorldPanel: {}}
  Wall: {from: wall, at: [1, 1]}
  Unmarked: {from: wall, at: [3, 1], CSmallMapCollider: {active: false}}
  Ignored: {at: [5, 1], CSceneDataExporter_IgnoreSmallmap: {}, children: {Wall: {from: wall}}}
  Heeded: {at: [7, 1], CSceneDataExporter_IgnoreSmallmap: {active: false}, children: {Wall: {from: wall}}}
  Gate: {from: wall, at: [1, 3], CSceneDataExporter_IgnoreNavmesh: {}}
  Guard: {at: [3, 3], layer: Unit, CircleCollider: {}}
  Ford: {at: [5, 3], layer: Unit, BoxCollider: {}, CSceneDataExporter_CutNavmesh: {active: false}}
  Pool: {at: [7, 3], layer: Unit, BoxCollider: {}, CSceneDataExporter_CutNavmesh: {}}
)";

class SceneBaking : public Test {
protected:
    void SetUp() override {
        const ContentFolder::Files files{{"templates/wall.yaml", "{BoxCollider: {}, CSmallMapCollider: {}}"},
                                         {"scenes/yard.yaml", kYard}};
        ASSERT_THAT(content.Pack(files).faults, IsEmpty());
        running.emplace(content.Options(), [](engine::Registry& registry) {
            registry.AddLayer("Unit", 9);
            RegisterSceneExport(registry);
        });
    }

    // Declared before the engine, so it is destroyed after it.
    ContentFolder content;
    std::optional<engine::Engine> running;
};

TEST_F(SceneBaking, TheSmallMapShowsTheMarkedColliders) {
    const auto data = engine::LoadAsset<CSceneData>("scenedata_yard.asset");
    ASSERT_TRUE(data);
    const auto& grid = data->pSmallmapData;

    // The panel is 10.1 by 5 units at 7 cells to a unit: 70.7 becomes 71 cells across, and 5 gives
    // 35.
    EXPECT_EQ(grid.unitWidth, 71);
    EXPECT_EQ(grid.unitHeight, 35);
    std::string row;
    // Row 7 lies at y = 1. The wall at x = 1 fills cells 4 to 10 and the one under Heeded, at x =
    // 7, fills 46 to 52; Unmarked and Ignored leave no cells.
    for (const int cell : grid.mapData[7].lineData) row += cell ? '#' : '.';
    EXPECT_EQ(row, "....#######...................................#######..................");
    EXPECT_THAT(grid.mapData[3].lineData, Each(0));
}

TEST_F(SceneBaking, TheSceneWalksOnTheMeshThatWasPacked) {
    engine::Scenes::Load("yard");
    // The mesh was made with the wall in place, so (1, 1) stays closed after the node is gone.
    engine::Scenes::FindNode("Wall")->DestroyNow();

    EXPECT_FALSE(engine::Navigation::NearestPoint({1, 1}, 0.1f));
    // Gate carries an active ignore marker, Guard has only its layer, and Ford's cutting marker is
    // switched off, so none of the three makes a hole.
    EXPECT_TRUE(engine::Navigation::NearestPoint({1, 3}, 0));
    EXPECT_TRUE(engine::Navigation::NearestPoint({3, 3}, 0));
    EXPECT_TRUE(engine::Navigation::NearestPoint({5, 3}, 0));
    EXPECT_FALSE(engine::Navigation::NearestPoint({7, 3}, 0.1f)) << "water on the units' layer that is marked";
}

}  // namespace
