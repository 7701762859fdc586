/*
 * Checks that the building templates exist and that their displays follow the state of the
 * buildings. The fixture enters the game world and loads a meadow with a camera; the tests then
 * either place bare templates or create buildings in the building system and tie a template to
 * each by its number. Child nodes such as the level, plot and fire nodes are inspected after a few
 * frames, and screenshots record the result.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/displays/building_displays.h"
#include "core/client_global.h"
#include "data/tables/building_config.h"
#include "data/tables/material_config.h"
#include "data/tables/production_config.h"
#include "engine/scene/document.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "world/game_scene_mgr.h"

namespace {

/// Every template that a row of the building, field, animal and furniture tables names.
std::vector<std::string> NamedTemplates() {
    std::vector<std::string> listName;
    for (const auto& pRow : Table<CBuildingConfigLoader>().GetAllConfig()) listName.push_back(pRow->szPrefab);
    for (const auto& pRow : Table<CFarmlandConfigLoader>().GetAllConfig()) listName.push_back(pRow->szPrefab_Input);
    for (const auto& pRow : Table<CMaterialConfigLoader>().GetAllConfig()) {
        // The material table mixes several kinds of row behind one base type, so the cast picks
        // out the animals and the next one the furniture. Other materials are passed over.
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
        // The building system that the tests ask for belongs to the game world, so the world is
        // entered before the scene is loaded and stepped.
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("looks.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Presentation: {from: scene/presentation, children: {Camera: {at: [0, 0, -10], Camera: {size: 7}}}}
  Meadow: {from: ground/meadow, SpriteRenderer: {size: [28, 16]}, ScatterRenderer: {size: [28, 16]}})");
        // The name is that of the scene text provided above, without its ending.
        EXPECT_TRUE(engine::Scenes::Load("looks"));
        game.Step();
    }
    /// The template of a building, told which building it shows, as its building point does.
    template <class Display>
    static engine::Node& Show(std::string_view szTemplate, int nBuildingID, engine::Vec2 at) {
        engine::Node& node = Place(szTemplate, at);
        // The display must sit on the template's root node, since it is looked up there and used
        // without a check.
        node.Get<Display>()->SetBuildingID(nBuildingID);
        return node;
    }
    static engine::Node& Place(std::string_view szTemplate, engine::Vec2 at) {
        return Spawn(fmt::format("from: buildings/{}\nat: [{}, {}]", szTemplate, at.x, at.y));
    }
};

TEST_F(BuildingLooks, EveryTemplateThatTheTablesNameIsThere) {
    const auto listName = NamedTemplates();
    // Without a lower bound, empty tables would let the loop below pass without testing a single
    // name. The sum asks for at least 23.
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
        // Five buildings stand in a row, and the whole-number division i / 5 picks the row. Number
        // 7 gets column 2 and row 1, which puts it at (0, -1).
        const float x = -9.6f + 4.8f * static_cast<float>(i % 5);
        listBuilding.push_back(&Place(listName[i], {x, 3.4f - 4.4f * static_cast<float>(i / 5)}));
    }
    // These templates are tied to no building, so the fire of the second furnace is switched on by
    // hand to show both looks in one picture.
    listBuilding[3]->FindChild("Fire")->SetActive(true);
    game.Step();
    game.Screenshot("buildings/yard");
}

// The displays of the templates show each building as it stands: its level, its fire, its crops and its animals.
TEST_F(BuildingLooks, FieldsPensTentsAndFurnacesShowTheirBuildings) {
    IBuildingSystem& buildings = *Systems().buildingSystem;
    const int listSeed[] = {kPotatoSeed, kCornSeed, kHerbSeed, kPotatoSeed, kCornSeed, kHerbSeed};
    std::vector<engine::Node*> listField;
    for (int nLevel = 0; nLevel < 3; ++nLevel) {
        const int nID = buildings.CreateBuilding(kFarmland);
        buildings.SetBuildingLevel(nID, nLevel);
        // A field of level 0, 1 or 2 gets 2, 4 or 6 crops. The largest uses up the whole seed
        // list, so a further level would need more seeds.
        for (int i = 0; i < 2 * (nLevel + 1); ++i) buildings.AddWorkingInputData(nID, listSeed[i], 1, -1);
        listField.push_back(&Show<CFarmlandSceneDisplay>("building_farmland", nID, {-7.0f + 6.5f * nLevel, 3.6f}));
    }
    std::vector<engine::Node*> listPen;
    for (int nLevel = 0; nLevel < 2; ++nLevel) {
        const int nID = buildings.CreateBuilding(kPen);
        buildings.SetBuildingLevel(nID, nLevel);
        // Hens and goats take turns: the pen of level 1 gets a hen, a goat and a hen, the three
        // animals counted below.
        for (int i = 0; i < 2 + nLevel; ++i) buildings.AddWorkingInputData(nID, i % 2 == 0 ? kHen : kGoat, 1, -1);
        listPen.push_back(&Show<CBreedSceneDisplay>("building_pen", nID, {-7.0f + 6.5f * nLevel, -0.6f}));
    }
    const int nTent = buildings.CreateBuilding(kTent);
    buildings.SetBuildingLevel(nTent, 2);
    engine::Node& tent = Show<CTentSceneDisplay>("building_tent", nTent, {6.5f, -0.6f});
    const int nFurnace = buildings.CreateBuilding(kFurnace);
    engine::Node& furnace = Show<CFurnaceSceneDisplay>("building_furnace", nFurnace, {-7, -4.6f});
    const char* listPiece[] = {"furniture_rug", "furniture_bed", "furniture_table", "furniture_lantern"};
    for (int i = 0; i < 4; ++i) Place(listPiece[i], {-2.0f + 3.0f * static_cast<float>(i), -4.6f});
    game.Step(2);

    for (int nLevel = 0; nLevel < 3; ++nLevel) {
        // Exactly one of the three level nodes may be on, the one for the building's own level.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(listField[nLevel]->FindChild(fmt::format("Level{}", i))->IsActiveSelf(), i == nLevel);
        // Plots are numbered from 1 and fill up in order: at level 1, Plot1 to Plot4 hold one crop
        // each, and Plot5 and Plot6 stay empty.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(listField[nLevel]->FindChild(fmt::format("Plot{}", i + 1))->Children().size(),
                      i < 2 * (nLevel + 1) ? 1u : 0u);
        }
    }
    EXPECT_EQ(listPen[1]->Get<CBreedSceneDisplay>()->m_listGO.size(), 3u);
    EXPECT_TRUE(listPen[1]->FindChild("Level1")->IsActiveSelf());
    EXPECT_TRUE(tent.FindChild("Level2")->IsActiveSelf());
    EXPECT_FALSE(tent.FindChild("Level0")->IsActiveSelf());
    EXPECT_FALSE(furnace.FindChild("Fire")->IsActiveSelf());
    // Fuel goes in before the furnace is started. No frame passes before the next check, so the
    // display has to light the fire during the call to StartWorking.
    buildings.AddFuel(nFurnace, 1);
    buildings.StartWorking(nFurnace);
    EXPECT_TRUE(furnace.FindChild("Fire")->IsActiveSelf());
    game.Step();
    game.Screenshot("buildings/fields_and_pens");
}

}  // namespace
