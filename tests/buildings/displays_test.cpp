/*
 * Tests the scene displays that show a building's state: fire, level objects, crops, animals, idle
 * workers and the shopkeeper. BuildingDisplays creates the buildings in its constructor, and
 * Launch later loads a scene and gives each display its building id, so a test can change a
 * building before or after its display exists. IdleWorkers loads its scene at once and follows
 * workers as they are hired and put to work. The tests act through the building and worker systems
 * or fire a message, then look at active nodes and at the lists the displays keep.
 */
#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/displays/building_displays.h"
#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "core/client_global.h"
#include "core/events.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

using testing::ElementsAre;

namespace {

constexpr int kTestHen = 9961;
constexpr int kGhost = 9962;  ///< An animal whose template is missing.

/// A yard of its own, with one display of each kind that a building's template carries, and a pen's animals.
class BuildingDisplays : public GameTest {
protected:
    BuildingDisplays() {
        CClientGlobal::Instance().EnterGameWorld();
        AddTableRows(eGameConfigType::Materiel, R"(Id,Name_Text,Class,Type,Icon
            9961,试验母鸡,5,4,icon_hen.png
            9962,幽灵羊,5,4,icon_hen.png)");
        AddTableRows(eGameConfigType::Animal, R"(Id,ProduceTime,ProductID,ProductNum,Prefab
            9961,180,4004,1,test_hen.prefab
            9962,180,4004,1,test_ghost.prefab)");
        ProvideYaml("test_hen.prefab", "SpriteRenderer: {sprite: icon_hen.png}\n");
        ProvideYaml("test_potato.prefab", "SpriteRenderer: {sprite: icon_potato_seed.png}\n");
        AddTableRows(eGameConfigType::Farmland,
                     R"(MaterialID,MakeTime,MakeMaterialID,MakeNum,FertilizerList,Prefab_Input
            5301,240,4005,2,,test_potato.prefab)");
        ProvideYaml("displays.scene", "children:\n  Manager: {CGameSceneMgr: {nSceneID: 7}}\n");
        // The id of this first furnace is dropped. The one under test is the second, so a display
        // that simply took the first furnace would stay dark.
        buildings().CreateBuilding(kFurnace);
        nFurnace = buildings().CreateBuilding(kFurnace);
        nTent = buildings().CreateBuilding(kTent);
        nField = buildings().CreateBuilding(kFarmland);
        nPen = buildings().CreateBuilding(kPen);
        nBarePen = buildings().CreateBuilding(kPen);
    }

    static IBuildingSystem& buildings() { return *Systems().buildingSystem; }
    /// Places the templates as the building points do once the scene is up, each told its building at once.
    void Launch() {
        ASSERT_TRUE(engine::Scenes::Load("displays"));
        game.Step();
        // Both nodes start inactive, so they can be seen only if the display switches them on.
        Place<CFurnaceSceneDisplay>(nFurnace, R"(
CFurnaceSceneDisplay: {m_listGO: [Fire, Smoke]}
children: {Fire: {active: false}, Smoke: {active: false}})");
        // Here all three start active, so the display has to hide the ones that do not match the
        // level.
        Place<CTentSceneDisplay>(nTent, R"(
CTentSceneDisplay: {m_listLevelObj: [Small, Big, Grand]}
children: {Small: {}, Big: {}, Grand: {}})");
        pField = &Place<CFarmlandSceneDisplay>(nField, R"(
CFarmlandSceneDisplay: {m_listLevelObj: [Plain], m_listSpawnPoint: [Plot1, Plot2]}
children: {Plain: {}, Plot1: {at: [1, 0]}, Plot2: {at: [2, 0]}})");
        pPen = &Place<CBreedSceneDisplay>(nPen, R"(
at: [10, 10]
CBreedSceneDisplay: {m_listLevelObj: [Fence, BigFence], m_listSpawnPoint: [Spot1, Spot2]}
children: {Fence: {}, BigFence: {}, Spot1: {at: [1, 1]}, Spot2: {at: [-1, 1]}})");
        pBarePen = &Place<CBreedSceneDisplay>(nBarePen, "CBreedSceneDisplay: {}");
        game.Step(2);
    }
    // Spawns the template, finds its display and sets the building id before any further step
    // runs. The reference points into the spawned node, so it is good only as long as that node
    // lives.
    template <class Display>
    static Display& Place(int nBuildingID, std::string_view szYaml) {
        auto& display = *Spawn(szYaml).Get<Display>();
        display.SetBuildingID(nBuildingID);
        return display;
    }
    // Reads the node's own flag, not that of its parents. The name must exist in the scene, as the
    // result of the search is used unchecked.
    static bool Shown(std::string_view szNode) { return engine::Scenes::FindNode(szNode)->IsActiveSelf(); }
    /// What stands for each of the pen's rows: the animal's position, or none.
    static std::vector<std::optional<engine::Vec2>> Animals(const CBreedSceneDisplay* pDisplay) {
        std::vector<std::optional<engine::Vec2>> listAnimal;
        for (const auto& pAnimal : pDisplay->m_listGO) {
            // A row without a node becomes an empty entry instead of being skipped, so that an
            // index here is still the row's index in the display.
            if (!pAnimal)
                listAnimal.emplace_back();
            else
                listAnimal.emplace_back(engine::Vec2(pAnimal->Position()));
        }
        return listAnimal;
    }

    int nFurnace = 0, nTent = 0, nField = 0, nPen = 0, nBarePen = 0;
    CFarmlandSceneDisplay* pField = nullptr;
    CBreedSceneDisplay* pPen = nullptr;
    CBreedSceneDisplay* pBarePen = nullptr;
};

TEST_F(BuildingDisplays, ShowTheFireWhileTheFurnaceWorksAndTheTentAtItsLevel) {
    // Levels count from zero: level 2 picks the third object, Grand. It is set before Launch, so
    // the display has to read the level it finds and cannot wait for a change.
    buildings().SetBuildingLevel(nTent, 2);
    Launch();
    EXPECT_FALSE(Shown("Fire"));
    EXPECT_FALSE(Shown("Small"));
    EXPECT_FALSE(Shown("Big"));
    EXPECT_TRUE(Shown("Grand"));

    // Fuel comes first because a furnace without any does not light. No material is needed for the
    // fire to show.
    buildings().AddFuel(nFurnace, 2);
    buildings().StartWorking(nFurnace);
    EXPECT_TRUE(Shown("Fire"));
    EXPECT_TRUE(Shown("Smoke"));
    buildings().StopWorking(nFurnace);
    EXPECT_FALSE(Shown("Fire"));

    // Level 3 is past the end of the three objects, so none of them is shown.
    buildings().SetBuildingLevel(nTent, 3);
    EXPECT_FALSE(Shown("Grand"));
    EXPECT_FALSE(Shown("Small"));
}

TEST_F(BuildingDisplays, PlantCropsOnlyOnThePlotsTheFieldHas) {
    Launch();
    // Three rows are planted on a field with two plots; the third row gets no crop in the scene.
    for (int i = 0; i < 3; ++i) buildings().AddWorkingInputData(nField, kPotatoSeed, 1, i);
    const auto& field = *pField;
    ASSERT_EQ(field.m_listFarmlandGO.size(), 2u);
    EXPECT_EQ(field.m_listFarmlandGO[0]->Parent(), engine::Scenes::FindNode("Plot1"));
    EXPECT_EQ(field.m_listFarmlandGO[1]->Parent(), engine::Scenes::FindNode("Plot2"));
    // Two of the three rows are left, so both plots are still in use.
    buildings().RemoveWorkingInputData(nField, 0, 1);
    EXPECT_EQ(field.m_listFarmlandGO.size(), 2u);
}

TEST_F(BuildingDisplays, KeepARowForAnAnimalThatCannotBeShownSoThatTheOthersStayWithTheirRows) {
    // The animals are in the pens before the displays exist, so the displays must build them from
    // the rows already there.
    buildings().AddWorkingInputData(nPen, kTestHen, 1, 0);
    buildings().AddWorkingInputData(nPen, kGhost, 1, 1);
    buildings().AddWorkingInputData(nBarePen, kTestHen, 1, 0);
    Launch();
    auto listAnimal = Animals(pPen);
    ASSERT_EQ(listAnimal.size(), 2u);
    ASSERT_TRUE(listAnimal[0]);
    // The spots lie at (1, 1) and (-1, 1) inside a pen at (10, 10), which gives (11, 11) and (9,
    // 11). Either one will do, so the test does not depend on which spot is taken.
    EXPECT_THAT((std::vector{engine::Vec2{11, 11}, engine::Vec2{9, 11}}), testing::Contains(*listAnimal[0]));
    EXPECT_FALSE(listAnimal[1]);
    // The bare pen has a hen but no spawn points, so not even an empty row is kept for it.
    EXPECT_TRUE(Animals(pBarePen).empty());

    buildings().AddWorkingInputData(nPen, kTestHen, 1, 2);
    game.Step(2);
    // Takes out the ghost's row. The hen of row 2 moves up to row 1, so both remaining rows now
    // have a node; a list that had skipped the ghost would have lost the wrong animal.
    buildings().RemoveWorkingInputData(nPen, 1, 1);
    listAnimal = Animals(pPen);
    ASSERT_EQ(listAnimal.size(), 2u);
    EXPECT_TRUE(listAnimal[0] && listAnimal[1]);

    // The message is fired by hand for a row the pen does not have, with no change to the
    // building. The display must leave its list alone.
    Events::Fire(eMSG::Building_RemoveInput, eMSG::sBuilding_RemoveInput{nPen, 5});
    EXPECT_EQ(Animals(pPen).size(), 2u);
    // Level 1 is the second object, BigFence.
    buildings().SetBuildingLevel(nPen, 1);
    EXPECT_FALSE(Shown("Fence"));
    EXPECT_TRUE(Shown("BigFence"));
}

}  // namespace

namespace {

/// Ahe's yard with a display of the idle workers that has no spawn points of its own.
class IdleWorkers : public GameTest {
protected:
    // The pool offers the Look node under the name test_worker, which is the name the home display
    // asks for when it spawns a worker.
    IdleWorkers() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("idle_workers.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Pool:
    CPrefabTemplatePool: {listPrefabTemplateInfo: [{szTemplateName: test_worker, pTemplateGO: Look}]}
    children: {Look: {from: characters/character}}
  Player: {from: characters/player, at: [1, 1]}
  Home: {at: [4, 3], CWorkerHomeSceneDisplay: {m_szSpawnPrefabName: test_worker}}
)");
        // An ASSERT returns from its function, which a constructor does not allow, hence the
        // EXPECT.
        EXPECT_TRUE(engine::Scenes::Load("idle_workers"));
        game.Step(2);
        pHome = engine::Scenes::FindNode("Home")->Get<CWorkerHomeSceneDisplay>();
    }

    CWorkerHomeSceneDisplay* pHome = nullptr;
};

TEST_F(IdleWorkers, StandWhereTheDisplayIsWithoutSpawnPointsAndGoWhenTheyGoToWork) {
    Systems().workerSystem->AddWorker(1001);
    Systems().workerSystem->AddWorker(1002);
    game.Step(2);
    ASSERT_EQ(pHome->m_dicWorker.size(), 2u);
    for (const auto& [nWorkerID, pShown] : pHome->m_dicWorker) {
        ASSERT_TRUE(pShown);
        EXPECT_NEAR(pShown->Position().x, 4, 0.01f) << nWorkerID;
        EXPECT_NEAR(pShown->Position().y, 3, 0.01f) << nWorkerID;
    }

    // Worker 1001 gets a job, and the message that the worker window was hidden is fired by hand,
    // so no window has to be open. After it, the display keeps only the worker who is still idle.
    const int nBench = Systems().buildingSystem->CreateBuilding(1);
    Systems().buildingSystem->AddWorker(nBench, 1001);
    Events::Fire(eMSG::UI_Wnd_Hide, eMSG::sUI_Wnd{eUIWnd::UI_Game_Worker});
    EXPECT_THAT(pHome->m_dicWorker, testing::ElementsAre(testing::Key(1002)));
}

}  // namespace

namespace {

// Uses the IdleWorkers fixture for its pool, since the stall's display spawns its shopkeeper from
// test_worker too.
TEST_F(IdleWorkers, TheStallKeepsItsFirstShopkeeperUntilNoWorkerIsLeft) {
    auto& shop = *Spawn("CBuildingSaleSceneDisplay: {m_nPointID: 3, m_szTemplateGO: test_worker}")
                      .Get<CBuildingSaleSceneDisplay>();
    game.Step(2);
    IBuildingSystem& buildings = *Systems().buildingSystem;
    const int nStall = buildings.CreateBuilding(11);
    // Point 3 is the one the display was given as m_nPointID; this is what ties the stall to it.
    buildings.BindBuilding(nStall, Systems().sceneSystem->GetCurSceneID(), 3);
    Systems().workerSystem->AddWorker(1001);
    Systems().workerSystem->AddWorker(1002);
    // Two workers are hired, but neither works at the stall yet, so nobody stands there.
    EXPECT_FALSE(shop.m_pGO);

    buildings.AddWorker(nStall, 1001);
    ASSERT_TRUE(shop.m_pGO);
    // The plain pointer is kept to compare identity later: the same node must still stand there,
    // not a new one that looks alike.
    engine::Node* pKeeper = shop.m_pGO.Get();
    EXPECT_EQ(pKeeper->Get<CEntity>()->nCustomID, 1001);
    buildings.AddWorker(nStall, 1002);
    // The worker whose id the shopkeeper carries leaves, but 1002 is still at the stall, so the
    // figure stays.
    buildings.RemoveWorker(nStall, 1001);
    EXPECT_EQ(shop.m_pGO.Get(), pKeeper);

    buildings.RemoveWorker(nStall, 1002);
    EXPECT_FALSE(shop.m_pGO);
}

}  // namespace
