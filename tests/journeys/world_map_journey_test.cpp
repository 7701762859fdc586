#include <gmock/gmock.h>

#include <fmt/format.h>

#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "journeys/setting_out.h"
#include "player/character_system.h"
#include "story/tasks/task_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"
#include "world/game_scene_mgr.h"
#include "world/map/small_map_element.h"
#include "world/scene_system.h"

namespace {

using engine::Key;

/// Ahe at home with one worker taken on.
class WorldMapJourney : public GameTest {
protected:
    WorldMapJourney() {
        game.ArriveHome();
        Systems().workerSystem->AddWorker(kShopkeeper);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    void Operate() {
        game.Pass(0.3f);
        game.Click("Joystick_Operate");
        game.Step(3);
    }
    static bool IsIn(int nSceneID) {
        return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == nSceneID &&
               !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
    }
    /// The pins that the map shows.
    static std::vector<CWorldMapScenePoint*> Pins() {
        std::vector<CWorldMapScenePoint*> listPin;
        for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points()) {
            if (pPin->GetNode().IsActiveInHierarchy()) listPin.push_back(pPin);
        }
        return listPin;
    }
    static engine::Node& MapPoint(int nSceneID) {
        for (CWorldMapScenePoint* pPin : Pins()) {
            if (pPin->nSceneID == nSceneID) return pPin->GetNode();
        }
        throw std::runtime_error("the map does not show that place");
    }
    static std::vector<int> MapPoints() {
        std::vector<int> listID;
        for (const CWorldMapScenePoint* pPin : Pins()) listID.push_back(pPin->nSceneID);
        return listID;
    }
    /// The map under the finger follows it.
    void DragMap(engine::Vec2 v2By) {
        const engine::Vec2 v2From{640, 300};
        game.PressPointer(v2From);
        for (int i = 1; i <= 5; ++i) game.MovePointer(v2From + v2By * (static_cast<float>(i) / 5));
        game.ReleasePointer();
        game.Step();
    }
    static std::vector<int> Team() {
        const auto* pData =
            Systems().characterSystem->GetCharacterSystemData(CGameSceneMgr::GetCurrentChararcterCustomID());
        return pData ? pData->listTeamateNormal() : std::vector<int>{};
    }

    CEntity* hero = nullptr;
};

TEST_F(WorldMapJourney, SetsOutByTheSignpostAloneForTownAndComesHomeAgain) {
    // Over to the signpost inside the gate, which opens the map.
    WalkWithKeys(game, hero->GetNode(), {17.2f, 9.9f}, {.fReach = 0.15f});
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    EXPECT_THAT(MapPoints(), testing::IsSupersetOf({kHome, kTown}));
    EXPECT_TRUE(MapPoint(kHome).FindChild("Here")->IsActiveSelf()) << "home is marked";
    EXPECT_FALSE(MapPoint(kTown).FindChild("Here")->IsActiveSelf());
    game.Pass(0.5f);
    game.Screenshot("journeys/world_map_1_map");

    // A drag moves the map and opens nothing.
    const engine::Vec2 v2Home = game.PositionOf(MapPoint(kHome));
    DragMap({-150, -120});
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation));
    EXPECT_NEAR(game.PositionOf(MapPoint(kHome)).x, v2Home.x - 150, 2) << "the pin stays under the finger";
    DragMap({150, 120});

    // The town's card tells what it is; the guide of the forest lists its events.
    game.Click(MapPoint(110));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation));
    game.Pass(0.5f);
    game.Screenshot("journeys/world_map_2_forest_guide");
    game.Click("UI_Game_GoOutMapInformation/Bt_Event");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_SceneEvent));
    EXPECT_TRUE(game.Sees("林中之王"));
    game.Pass(0.5f);
    game.Screenshot("journeys/world_map_3_forest_events");
    game.Press(Key::Escape);
    game.Press(Key::Escape);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation));

    game.Click(MapPoint(kTown));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc));
    EXPECT_TRUE(game.Sees("灯笼镇"));
    game.Pass(0.5f);
    game.Screenshot("journeys/world_map_4_town");

    // Into town. No teammate may come there, so the shopkeeper is not offered to come along.
    game.Click("UI_Game_GoOutMapDesc/Bt_Go");
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutTeamate));
    game.StepUntil([] { return IsIn(kTown); }, 15);
    ASSERT_TRUE(IsIn(kTown));
    EXPECT_THAT(Team(), testing::IsEmpty());
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));

    // And home by the button in the corner.
    game.Click("Bt_Home");
    game.StepUntil([] { return IsIn(kHome); }, 20);
    EXPECT_TRUE(IsIn(kHome));
}

/// Ahe at home with the quarry's map, which puts the quarry on the world map.
class MapWithTheQuarry : public SettingOutJourney {
protected:
    MapWithTheQuarry() : SettingOutJourney(kQuarryMap) {}

    /// No pin that the open map shows is cut by the screen's edges, the banner or the close button; the quarry is
    /// among the pins and the player's own place is in sight.
    static void ExpectEveryPinWholeOrOutOfSight(int nHere) {
        const engine::Rect view = CWorldMapCamera::Instance()->View();
        const auto toMap = [&](engine::Vec2 v2At) { return view.min + view.Size() * v2At / engine::Screen::Size(); };
        const auto onTheMap = [&](std::string_view szControl) {
            const engine::Rect onScreen = FindShown(szControl).GetRect().WorldRect();
            return engine::Rect{toMap(onScreen.min), toMap(onScreen.max)};
        };
        const engine::Rect banner = onTheMap("Banner");
        const engine::Rect close = onTheMap("Bt_Close");
        bool bQuarry = false;
        bool bHere = false;
        for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points()) {
            if (!pPin->GetNode().IsActiveInHierarchy()) continue;
            bQuarry = bQuarry || pPin->nSceneID == kQuarry;
            bHere = bHere || (pPin->nSceneID == nHere && view.Contains(engine::Vec2(pPin->GetNode().Position())));
            // A pin is seen whole or not at all: its name on the screen with its pin off the edge is a place cut in
            // two.
            std::vector<std::pair<const char*, engine::Rect>> listDrawn;
            for (const char* szPart : {"Pin", "Lb_Name/Plate", "TaskMark", "Here"}) {
                const engine::Node& part = *pPin->GetNode().FindChild(szPart);
                if (part.IsActiveInHierarchy())
                    listDrawn.emplace_back(szPart, part.Get<engine::SpriteRenderer>()->WorldBounds());
            }
            if (std::ranges::none_of(listDrawn, [&](const auto& drawn) { return drawn.second.Overlaps(view); }))
                continue;
            for (const auto& [szPart, drawn] : listDrawn) {
                SCOPED_TRACE(fmt::format("{} of place {}", szPart, pPin->nSceneID));
                EXPECT_GE(drawn.min.x, view.min.x);
                EXPECT_LE(drawn.max.x, view.max.x);
                EXPECT_GE(drawn.min.y, view.min.y);
                EXPECT_LE(drawn.max.y, view.max.y);
                EXPECT_FALSE(drawn.Overlaps(banner)) << "under the banner";
                EXPECT_FALSE(drawn.Overlaps(close)) << "under the close button";
            }
        }
        EXPECT_TRUE(bQuarry) << "the map shows the quarry";
        EXPECT_TRUE(bHere) << "the player's own place stays in sight";
    }
    static engine::Node& FindShown(std::string_view szPart) {
        return *FindWnd<CUI_Game_GoOutMap>()->GetRootNode()->FindChild(fmt::format("Widget_OpenEffect/{}", szPart));
    }

    /// At the signpost inside the gate, by the use button.
    void OpenTheMap() {
        WalkTo({17.2f, 9.9f}, 0.15f);
        game.Pass(0.3f);
        game.Click("Joystick_Operate");
        game.Step(3);
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
        game.Pass(0.5f);
    }
};

// The quarry lies at the map's far corner from home: the map opens with its pin and the task's star whole in sight,
// clear of the banner, at the size that a newcomer plays at.
class TaskOnTheMap : public MapWithTheQuarry {};

TEST_F(TaskOnTheMap, OpensWithThePlaceOfTheTaskInHandWholeInSight) {
    game.ResizeScreen(1280, 720);
    Systems().taskSystem->AddAcceptTask(kQuarryTask);
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kQuarryTask));
    OpenTheMap();
    if (HasFatalFailure()) return;
    game.Screenshot("journeys/world_map_task_in_sight");

    engine::Node* pQuarry = nullptr;
    engine::Node* pHome = nullptr;
    for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points()) {
        if (!pPin->GetNode().IsActiveInHierarchy()) continue;
        if (pPin->nSceneID == kQuarry) pQuarry = &pPin->GetNode();
        if (pPin->nSceneID == kHome) pHome = &pPin->GetNode();
    }
    ASSERT_TRUE(pQuarry && pHome) << "the map shows the quarry and home";
    engine::Node& quarry = *pQuarry;
    ASSERT_TRUE(quarry.FindChild("TaskMark")->IsActiveSelf()) << "the quarry carries the task's star";
    const engine::Rect view = CWorldMapCamera::Instance()->View();
    const engine::Rect onScreen = game.Shown("UI_Game_GoOutMap/Widget_OpenEffect/Banner").GetRect().WorldRect();
    const auto toMap = [&](engine::Vec2 v2At) { return view.min + view.Size() * v2At / engine::Screen::Size(); };
    const engine::Rect banner{toMap(onScreen.min), toMap(onScreen.max)};
    for (const char* szPart : {"Pin", "TaskMark", "Lb_Name/Plate"}) {
        SCOPED_TRACE(szPart);
        const engine::Rect part = quarry.FindChild(szPart)->Get<engine::SpriteRenderer>()->WorldBounds();
        EXPECT_GE(part.min.x, view.min.x);
        EXPECT_LE(part.max.x, view.max.x);
        EXPECT_GE(part.min.y, view.min.y);
        EXPECT_LE(part.max.y, view.max.y);
        EXPECT_FALSE(part.Overlaps(banner)) << "under the banner";
    }
    EXPECT_TRUE(view.Contains(engine::Vec2(pHome->Position()))) << "home stays in sight";
}

struct sScreen {
    int nWidth;
    int nHeight;
};

// The quarry's pin lies at the top of the map as it opens from home: no pin that the map shows is cut by the screen's
// edges, the banner or the close button, at any size of the screen that the settings offer.
class PinsOnTheMap : public MapWithTheQuarry, public testing::WithParamInterface<sScreen> {};

TEST_P(PinsOnTheMap, OpenWholeOrOutOfSight) {
    game.ResizeScreen(GetParam().nWidth, GetParam().nHeight);
    OpenTheMap();
    if (HasFatalFailure()) return;
    game.Screenshot(fmt::format("journeys/world_map_pins_{}x{}", GetParam().nWidth, GetParam().nHeight));
    ExpectEveryPinWholeOrOutOfSight(kHome);
}

// Opened from the forest, the map once showed the quarry's pin under the close button, where from town it stood whole:
// wherever it opens, a pin that the map shows stands whole or out of sight.
TEST_F(MapWithTheQuarry, OpensFromTheForestWithEveryPinWholeOrOutOfSight) {
    game.ResizeScreen(1280, 720);
    TravelTo(game, kForest);
    ShowWnd(eUIWnd::UI_Game_GoOutMap);
    game.Pass(0.5f);
    game.Screenshot("journeys/world_map_pins_from_the_forest");
    ExpectEveryPinWholeOrOutOfSight(kForest);
}

INSTANTIATE_TEST_SUITE_P(
    , PinsOnTheMap, testing::Values(sScreen{1280, 720}, sScreen{1024, 768}, sScreen{1600, 900}, sScreen{1920, 1080}),
    [](const auto& screen) { return fmt::format("{}x{}", screen.param.nWidth, screen.param.nHeight); });

}  // namespace
