#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/client_global.h"
#include "data/tables/building_config.h"
#include "data/tables/material_config.h"
#include "data/tables/production_config.h"
#include "engine/scene/document.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

namespace {

/// Every template that a row of the building, field, animal and furniture tables names.
std::vector<std::string> NamedTemplates() {
    std::vector<std::string> listName;
    for (const auto& pRow : Table<CBuildingConfigLoader>().GetAllConfig()) listName.push_back(pRow->szPrefab);
    for (const auto& pRow : Table<CFarmlandConfigLoader>().GetAllConfig()) listName.push_back(pRow->szPrefab_Input);
    for (const auto& pRow : Table<CMaterialConfigLoader>().GetAllConfig()) {
        if (const auto* pAnimal = dynamic_cast<const sAnimalConfig*>(pRow.get())) listName.push_back(pAnimal->szPrefab);
        if (const auto* pPiece = dynamic_cast<const sFurnitureConfig*>(pRow.get()))
            listName.push_back(pPiece->szPrefab);
    }
    return listName;
}

/// A bare meadow before the camera.
class BuildingLooks : public GameTest {
protected:
    BuildingLooks() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("looks.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Presentation: {from: scene/presentation, children: {Camera: {at: [0, 0, -10], Camera: {size: 7}}}}
  Meadow: {from: ground/meadow, SpriteRenderer: {size: [28, 16]}, ScatterRenderer: {size: [28, 16]}})");
        EXPECT_TRUE(engine::Scenes::Load("looks"));
        game.Step();
    }
    static engine::Node& Place(std::string_view szTemplate, engine::Vec2 at) {
        return Spawn(fmt::format("from: buildings/{}\nat: [{}, {}]", szTemplate, at.x, at.y));
    }
};

TEST_F(BuildingLooks, EveryTemplateThatTheTablesNameIsThere) {
    const auto listName = NamedTemplates();
    EXPECT_GE(listName.size(), 14u + 3 + 2 + 4);
    for (const std::string& szName : listName) EXPECT_TRUE(engine::LoadTemplate(szName)) << szName;
}

TEST_F(BuildingLooks, TheBuildingsStandInTheYard) {
    const char* listName[] = {"building_workbench", "building_campfire",      "building_furnace",
                              "building_furnace",   "building_tent",          "building_lumber_yard",
                              "building_iron_pit",  "building_saltpetre_pit", "building_bee_box",
                              "building_stall",     "building_refit_bench",   "building_guest_room",
                              "building_inn"};
    std::vector<engine::Node*> listBuilding;
    for (int i = 0; i < std::ssize(listName); ++i) {
        const float x = -9.6f + 4.8f * static_cast<float>(i % 5);
        listBuilding.push_back(&Place(listName[i], {x, 3.4f - 4.4f * static_cast<float>(i / 5)}));
    }
    listBuilding[3]->FindChild("Fire")->SetActive(true);
    game.Step();
    game.Screenshot("buildings/yard");
}

TEST_F(BuildingLooks, FieldsPensAndTentsGrowWithTheirLevels) {
    const char* listCrop[] = {"crop_potato", "crop_corn", "crop_herb", "crop_potato", "crop_corn", "crop_herb"};
    for (int nLevel = 0; nLevel < 3; ++nLevel) {
        engine::Node& field = Place("building_farmland", {-7.0f + 6.5f * static_cast<float>(nLevel), 2.2f});
        for (int i = 0; i < 3; ++i) field.FindChild(fmt::format("Level{}", i))->SetActive(i == nLevel);
        for (int i = 0; i < 2 * (nLevel + 1); ++i) {
            Spawn(fmt::format("from: buildings/{}", listCrop[i]), field.FindChild(fmt::format("Plot{}", i + 1)));
        }
    }
    for (int nLevel = 0; nLevel < 2; ++nLevel) {
        engine::Node& pen = Place("building_pen", {-7.0f + 6.5f * static_cast<float>(nLevel), -2.6f});
        pen.FindChild("Level0")->SetActive(nLevel == 0);
        pen.FindChild("Level1")->SetActive(nLevel == 1);
        for (int i = 0; i < 4; ++i) {
            Spawn(i % 2 == 0 ? "from: buildings/pen_hen" : "from: buildings/pen_goat",
                  pen.FindChild(fmt::format("Spawn{}", i + 1)));
        }
    }
    const char* listPiece[] = {"furniture_rug", "furniture_bed", "furniture_table", "furniture_lantern"};
    for (int i = 0; i < 4; ++i) Place(listPiece[i], {5.0f + 1.8f * static_cast<float>(i % 2), -1.6f - 1.8f * (i / 2)});
    game.Step();
    game.Screenshot("buildings/fields_and_pens");
}

}  // namespace
