#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/rent_system.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "core/messages.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "story/building_scene_display.h"
#include "story/setpieces/building_points.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_base.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/build_record.h"
#include "windows/buildings/furniture_record.h"
#include "world/game_scene_mgr.h"

namespace {

// A point id of the tests' own; the next one up, 100, serves as the point where nothing may be
// built.
constexpr int kPoint = 99;

/// What a building's template shows of it: here, only which building it was told it stands for.
class CToldBuilding final : public engine::Component, public IBuildingSceneDisplay {
public:
    static void Describe(engine::Schema<CToldBuilding>& /*schema*/) {}
    void SetBuildingID(int nBuildingID) override { m_nBuildingID = nBuildingID; }
    // Stays 0 until the display is told, so a display that was passed over would show up as a 0 in
    // Told().
    int m_nBuildingID = 0;
};

/// Stands in for a window of the buildings: it keeps what it was opened with.
template <eUIWnd eWnd, class Record>
class CStandInWindow final : public CUIBase {
public:
    static constexpr eUIWnd kID = eWnd;
    CStandInWindow() : CUIBase(kID) {}
    // Static, so a test can read it without finding the window. Each window type has its own copy,
    // which outlives the window and the test.
    static inline std::optional<Record> opened;

private:
    void OnShowPre(const engine::Any& pData) override {
        // Data of another type gives null and leaves the earlier record untouched, which is why
        // tests clear it before they expect nothing.
        if (const Record* pRecord = pData.Get<Record>()) opened = *pRecord;
    }
};
using CStandInBuild = CStandInWindow<eUIWnd::UI_Game_Build, sUI_Game_Build>;
using CStandInFurniture = CStandInWindow<eUIWnd::UI_Game_Furniture, sUI_Game_Furniture>;

/// A building point and a furniture point in the yard, each with its marker and the parent of its display.
class BuildingPoints : public GameTest {
protected:
    BuildingPoints() {
        // The component and the windows are registered before any description that names them is
        // spawned or shown.
        engine::Registry::Shared().Add<CToldBuilding>();
        RegisterWindows<CStandInBuild, CStandInFurniture>();
        ProvideYaml("UI_Game_Build.prefab", "from: ui/window");
        ProvideYaml("UI_Game_Furniture.prefab", "from: ui/window");
        // The records are static and would otherwise still hold what an earlier test opened.
        CStandInBuild::opened.reset();
        CStandInFurniture::opened.reset();
        // Each building shows a sign, and a second, hidden, display that must be told too.
        for (const char* szPrefab : {"building_workbench.prefab", "building_campfire.prefab"}) {
            ProvideYaml(szPrefab, "CToldBuilding: {}\nchildren: {Hidden: {active: false, CToldBuilding: {}}}");
        }
        ProvideYaml("furniture_bed.prefab", "children: {Frame: {}}");
        game.ArriveHome();
        // Offsets of the children count from the point: a doorstep at [0, -1.5] under [20, 13]
        // puts the player at [20, 11.5]. The doubled braces are single ones once fmt has filled in
        // the ids.
        point = &Spawn(fmt::format(R"(
at: [20, 13]
CFSMSpecialFunction_Building:
  m_nPointID: {}
  m_listConfigID: [{}, {}]
  m_pEmptyRoot: Plot
  m_pSpawnTransformParent: Site
  m_pPlayerRoot: Doorstep
children:
  Plot: {{}}
  Site: {{at: [0.5, 0]}}
  Doorstep: {{at: [0, -1.5], angle: 90}}
)",
                                   kPoint, kWorkbench, kCampfire));
        bed = &Spawn(fmt::format(R"(
CFSMSpecialFunction_FurniturePoint: {{m_nRentID: {}, m_nPointID: {}, m_nFurnitureEnum: 1, m_pEmptyRoot: Bare, m_pSpawnTransformParent: Spot}}
children: {{Bare: {{}}, Spot: {{}}}}
)",
                                 kRentGuestRoom, kBedPoint));
        game.Step(2);
    }

    static IBuildingSystem& Buildings() { return *Systems().buildingSystem; }
    // Creates a building, binds it to kPoint in the given scene and steps once, so that the point
    // has had a frame to answer. Another scene may be named to test that the point there is a
    // different one.
    int BuildHere(int nConfigID, int nSceneID = kHome) {
        const int nBuildingID = Buildings().CreateBuilding(nConfigID);
        Buildings().BindBuilding(nBuildingID, nSceneID, kPoint);
        game.Step();
        return nBuildingID;
    }
    engine::Node& Site() const { return *point->Find("Site"); }
    // Reads the plot's own switch and not its parents', so the answer does not depend on whether
    // the point itself is hidden.
    bool PlotShown() const { return point->Find("Plot")->IsActiveSelf(); }
    /// The ids that the displays under the site were told, hidden ones included.
    std::vector<int> Told() const {
        std::vector<int> listID;
        // The hidden display is inactive, so a search without Include would find one id where the
        // tests expect two.
        for (const CToldBuilding* pPart : Site().GetAllInChildren<CToldBuilding>(engine::Inactive::Include)) {
            listID.push_back(pPart->m_nBuildingID);
        }
        return listID;
    }
    static engine::Vec3 HeroAt() { return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode().Position(); }

    engine::Node* point = nullptr;
    engine::Node* bed = nullptr;
};

TEST_F(BuildingPoints, ABuildingBoundHereIsShownInPlaceOfThePlotAndThePlayerStepsToItsDoor) {
    EXPECT_TRUE(PlotShown());
    EXPECT_TRUE(Told().empty());

    const int nBuildingID = BuildHere(kWorkbench);
    EXPECT_FALSE(PlotShown());
    // The same id twice: once from the sign and once from the hidden display below it.
    EXPECT_THAT(Told(), testing::ElementsAre(nBuildingID, nBuildingID));
    EXPECT_NEAR(HeroAt().x, 20, 0.01f);
    EXPECT_NEAR(HeroAt().y, 11.5f, 0.01f);

    // Showing the point again, or another building bound in its place, leaves one display standing, not two.
    point->SetActive(false);
    point->SetActive(true);
    Buildings().UnBindBuilding(nBuildingID);
    game.Step();
    const int nCampfireID = BuildHere(kCampfire);
    game.Step();
    // One child although two ids are told, because the hidden display hangs under the sign and not
    // beside it.
    EXPECT_EQ(Site().Children().size(), 1u);
    EXPECT_THAT(Told(), testing::ElementsAre(nCampfireID, nCampfireID));
}

TEST_F(BuildingPoints, UnbindingBringsThePlotBackWithoutMovingThePlayerAndOtherScenesAreNotHeard) {
    const int nBuildingID = BuildHere(kWorkbench);
    // Four away from the doorstep at x 20, so a player pulled back to the door would be noticed.
    CGameSceneMgr::GetCurrentCharacterEntity()->GetNode().SetPosition({24, 12, 0});
    Buildings().UnBindBuilding(nBuildingID);
    game.Step();
    EXPECT_TRUE(PlotShown());
    EXPECT_TRUE(Site().Children().empty());
    EXPECT_NEAR(HeroAt().x, 24, 0.01f);

    // The same point id in the forest is another place.
    BuildHere(kCampfire, 110);
    EXPECT_TRUE(PlotShown());
    EXPECT_NEAR(HeroAt().x, 24, 0.01f);
}

TEST_F(BuildingPoints, HiddenAPointMissesTheBindingButShowsItWhenShownAgain) {
    // The binding happens while the point is hidden, so it can only learn of it by asking the
    // building system when it is shown.
    point->SetActive(false);
    const int nBuildingID = BuildHere(kWorkbench);
    EXPECT_TRUE(Told().empty());
    point->SetActive(true);
    game.Step();
    EXPECT_FALSE(PlotShown());
    EXPECT_THAT(Told(), testing::ElementsAre(nBuildingID, nBuildingID));
}

TEST_F(BuildingPoints, TriggeredThePointsOpenTheirWindowsWithoutMovingAnyMachine) {
    // The points here are given no machine, so the trigger must do its work with the window alone.
    point->Get<CFSMSpecialFunction_Building>()->Trigger(0);
    ASSERT_TRUE(CStandInBuild::opened);
    EXPECT_EQ(CStandInBuild::opened->nSceneID, kHome);
    EXPECT_EQ(CStandInBuild::opened->nPointID, kPoint);
    EXPECT_THAT(CStandInBuild::opened->listConfigID, testing::ElementsAre(kWorkbench, kCampfire));

    bed->Get<CFSMSpecialFunction_FurniturePoint>()->Trigger(0);
    ASSERT_TRUE(CStandInFurniture::opened);
    EXPECT_EQ(CStandInFurniture::opened->nRentID, kRentGuestRoom);
    EXPECT_EQ(CStandInFurniture::opened->nPointID, kBedPoint);
    EXPECT_EQ(CStandInFurniture::opened->nFurnitureEnum, 1);

    // A point where nothing may be built opens nothing.
    HideWnd(eUIWnd::UI_Game_Build);
    CStandInBuild::opened.reset();
    // No m_listConfigID is given, so the list of what may be built here is empty.
    engine::Node& bare = Spawn(fmt::format("CFSMSpecialFunction_Building: {{m_nPointID: {}}}", kPoint + 1));
    game.Step(2);
    bare.Get<CFSMSpecialFunction_Building>()->Trigger(0);
    EXPECT_FALSE(CStandInBuild::opened);
}

TEST_F(BuildingPoints, AFurniturePointShowsWhatIsSetInItsOwnRoomOnly) {
    // The neighbouring room with the same point id comes first: only the room's number tells the
    // two apart.
    Systems().rentSystem->SetFurnitureID(kRentGuestRoom + 1, kBedPoint, kBed);
    game.Step();
    EXPECT_TRUE(bed->Find("Bare")->IsActiveSelf());

    Systems().rentSystem->SetFurnitureID(kRentGuestRoom, kBedPoint, kBed);
    game.Step();
    EXPECT_FALSE(bed->Find("Bare")->IsActiveSelf());
    EXPECT_EQ(bed->Find("Spot")->Children().size(), 1u);

    Systems().rentSystem->RemoveFurnitureID(kRentGuestRoom, kBedPoint);
    game.Step();
    EXPECT_TRUE(bed->Find("Bare")->IsActiveSelf());
    EXPECT_TRUE(bed->Find("Spot")->Children().empty());
}

}  // namespace

namespace {

/// A shop front that a visitor comes to every five seconds, by its one door.
class Business : public GameTest {
protected:
    Business() {
        game.ArriveHome();
        Spawn(
            "CPrefabTemplatePool: {listPrefabTemplateInfo: [{szTemplateName: visitor, pTemplateGO: Visitor}]}\n"
            "children: {Visitor: {}}");
        // The pool is given two steps to settle before a shop that asks it for visitors is
        // spawned.
        game.Step(2);
        // The waiting time is drawn between Min and Max; with both at 5 every visit falls at a
        // known time.
        shop = &Spawn(R"(
CFSMSpecialFunction_Business: {m_pRandomNum: {Min: 5, Max: 5}, m_szPrefabTemplate: visitor, m_listSpawnPoint: [Door]}
children: {Door: {at: [3, 1]}}
)");
    }

    // Lists the shop's children other than its door, visitors who have been switched off included.
    std::vector<engine::Node*> Visitors() const {
        std::vector<engine::Node*> listVisitor;
        for (engine::Node* pChild : shop->Children()) {
            if (pChild->Name() != "Door") listVisitor.push_back(pChild);
        }
        return listVisitor;
    }

    engine::Node* shop = nullptr;
};

TEST_F(Business, AVisitorComesAtTheDoorEachTimeAndOneWhoHasGoneIsSentAgainFirst) {
    game.Pass(4.9f);
    EXPECT_TRUE(Visitors().empty());
    // 4.9 and 0.2 make 5.1 seconds, just past the first visit.
    game.Pass(0.2f);
    ASSERT_EQ(Visitors().size(), 1u);
    EXPECT_NEAR(Visitors()[0]->Position().x, 3, 0.01f);
    // At 10.1 seconds the second visit is due. The first visitor is still active, so a new one has
    // to be made.
    game.Pass(5);
    EXPECT_EQ(Visitors().size(), 2u) << "the first is still about";

    engine::Node* pFirst = Visitors()[0];
    // Switching a visitor off is how it counts as gone. It is also moved away, so that its return
    // to x 3 proves it was placed at the door anew.
    pFirst->SetActive(false);
    pFirst->SetPosition({10, 10, 0});
    game.Pass(5);
    // The third visit, due at 15 seconds, takes the free visitor, so the number stays at two.
    EXPECT_EQ(Visitors().size(), 2u);
    EXPECT_TRUE(pFirst->IsActiveSelf());
    EXPECT_NEAR(pFirst->Position().x, 3, 0.01f);

    // Shown again, the shop starts afresh, with nobody about.
    shop->SetActive(false);
    shop->SetActive(true);
    game.Step();
    EXPECT_TRUE(Visitors().empty());
}

}  // namespace
