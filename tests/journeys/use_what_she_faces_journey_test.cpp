#include <gmock/gmock.h>

#include <string>

#include "combat/entity.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/input/input_main_character.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

namespace {

/// What the use button works, once it is up: the thing it belongs to and the point's own name; "" while it is down.
std::string OnTheButton(Game& game) {
    const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
    const COperatePoint* pPoint = game.IsShown("Joystick_Operate") && pHud ? pHud->GetCurOperatePoint() : nullptr;
    if (!pPoint) return "";
    const engine::Node* pOwner = pPoint->GetNode().Parent();
    return pOwner ? std::string(pOwner->Name()) + "/" + std::string(pPoint->GetNode().Name())
                  : std::string(pPoint->GetNode().Name());
}

/// One way up to something of the place: where she comes from, the arrow key she holds from there, the thing she
/// walks up to, and what the use button works once it stops her or she stands at it. A case that says "not" is one
/// where the point named must not answer there.
struct sWayUp {
    int nScene;
    const char* szWay;
    engine::Vec2 v2From;
    engine::Key key;
    engine::Vec2 v2Thing;
    const char* szAnswers;
    bool bNot = false;
    bool bLook = false;
};

constexpr engine::Key N = engine::Key::W;
constexpr engine::Key S = engine::Key::S;
constexpr engine::Key E = engine::Key::D;
constexpr engine::Key W = engine::Key::A;

/// How near what she walks up to she stops when nothing stops her first: her own half width and a hand.
constexpr float kAtIt = 0.45f;

// The ways a newcomer comes up to what the first days ask for: the stones and the hay by the gate of the home yard, the
// workbench and the gramophone above it, the signposts of the yard, the forest and the town, Old Pine's chest and
// chopping block, and the stalls of Lantern Town's square.
const sWayUp kWaysUp[] = {
    // The yard's loose stones by the cart, from the hay above them and from the east track.
    {kHome, "stones_from_the_hay", {28.9f, 12.5f}, S, {28.9f, 10.4f}, "Stones3/Point", false, true},
    {kHome, "stones_from_the_east", {31.6f, 9.7f}, W, {29.2f, 9.7f}, "Stones3/Point"},
    // The hay answers only the one who stands against it turned to it; with her back to it, or going by beside it,
    // it says nothing.
    {kHome, "hay_from_the_south", {27.5f, 11.4f}, N, {27.5f, 13.9f}, "Nap", false, true},
    {kHome, "back_to_the_hay", {27.5f, 13.0f}, S, {27.5f, 12.2f}, "Nap", true, true},
    {kHome, "beside_the_hay_going_by", {26.7f, 12.6f}, E, {28.0f, 12.6f}, "Nap", true},
    // The workbench, from each side, up against its legs and at its corners.
    {kHome, "bench_from_the_east", {20.6f, 13.2f}, W, {17.8f, 13.2f}, "building_workbench/Operate", false, true},
    {kHome, "bench_from_the_east_by_its_front_legs", {20.6f, 12.75f}, W, {17.8f, 12.75f}, "building_workbench/Operate"},
    {kHome, "bench_from_the_west", {15.4f, 13.2f}, E, {17.8f, 13.2f}, "building_workbench/Operate"},
    {kHome, "bench_from_the_south", {17.8f, 11.2f}, N, {17.8f, 13.2f}, "building_workbench/Operate"},
    {kHome, "bench_at_its_south_east_corner", {18.9f, 11.2f}, N, {18.9f, 13.2f}, "building_workbench/Operate", false,
     true},
    {kHome, "bench_at_its_south_west_corner", {16.7f, 11.2f}, N, {16.7f, 13.2f}, "building_workbench/Operate"},
    {kHome, "bench_from_the_north", {17.8f, 15.0f}, S, {17.8f, 13.2f}, "building_workbench/Operate"},
    // Half a step short of its east end, and off its south-east corner turned to it, her club over its legs.
    {kHome, "bench_half_a_step_east_of_it", {21.6f, 13.2f}, W, {19.35f, 13.2f}, "building_workbench/Operate", false,
     true},
    {kHome, "bench_off_its_south_east_corner", {19.7f, 10.8f}, N, {19.7f, 12.43f}, "building_workbench/Operate", false,
     true},
    // Along behind the bench going west, the gramophone at her back does not answer in the bench's place.
    {kHome, "along_behind_the_bench", {19.9f, 14.2f}, W, {18.4f, 14.2f}, "building_workbench/Operate", false, true},
    {kHome, "gramophone_from_the_east", {20.2f, 15.9f}, W, {18.6f, 15.9f}, "Yard/ChooseARecord", false, true},
    // The signpost inside the gate, from the gate, the bench and either side.
    {kHome, "yard_signpost_from_the_north", {16.6f, 11.6f}, S, {16.6f, 9.8f}, "Signpost/WayOut", false, true},
    {kHome, "yard_signpost_from_the_south", {16.6f, 8.0f}, N, {16.6f, 9.8f}, "Signpost/WayOut"},
    {kHome, "yard_signpost_from_the_east", {18.6f, 9.7f}, W, {16.6f, 9.7f}, "Signpost/WayOut"},
    {kHome, "yard_signpost_from_the_west", {14.9f, 9.4f}, E, {16.6f, 9.4f}, "Signpost/WayOut"},
    {kHome, "campfire_from_the_east", {26.6f, 13.3f}, W, {24.8f, 13.3f}, "building_campfire/Operate"},
    {kHome, "campfire_from_the_south", {24.8f, 11.4f}, N, {24.8f, 13.3f}, "building_campfire/Operate"},
    {kHome, "handcart_from_the_north", {25.7f, 12.4f}, S, {25.7f, 10.5f}, "Yard/GatherTheWork"},
    {kHome, "keepsakes_from_the_south", {23.3f, 13.6f}, N, {23.3f, 15.8f}, "Keepsakes"},
    // The forest: the signpost at the trailhead from each side, Old Pine's chest and his chopping block.
    {kForest, "forest_signpost_from_the_west", {24.2f, 2.8f}, E, {26.2f, 2.8f}, "Trailhead/WayOut", false, true},
    {kForest, "forest_signpost_from_the_east", {28.2f, 2.8f}, W, {26.2f, 2.8f}, "Trailhead/WayOut"},
    {kForest, "forest_signpost_from_the_north", {26.2f, 4.8f}, S, {26.2f, 2.8f}, "Trailhead/WayOut"},
    // Up the trail on its west side, the sign beside her a step off.
    {kForest, "forest_signpost_beside_her_going_up", {25.0f, 1.6f}, N, {25.0f, 3.25f}, "Trailhead/WayOut", false,
     true},
    {kForest, "pines_chest_from_the_south", {7.4f, 13.8f}, N, {7.4f, 15.9f}, "Chest/OpenIt"},
    {kForest, "pines_chest_from_the_east", {9.2f, 15.9f}, W, {7.4f, 15.9f}, "Chest/OpenIt"},
    {kForest, "pines_block_from_the_south", {4.6f, 13.4f}, N, {4.6f, 15.4f}, "Cabin/SplitLogs"},
    // Lantern Town's square: the signpost inside the gate, and the ends of the two stalls.
    {kTown, "town_signpost_from_the_west", {15.0f, 5.2f}, E, {17.0f, 5.2f}, "Trailhead/WayOut", false, true},
    {kTown, "town_signpost_from_the_east", {19.0f, 5.2f}, W, {17.0f, 5.2f}, "Trailhead/WayOut"},
    {kTown, "town_signpost_from_the_north", {17.0f, 7.2f}, S, {17.0f, 5.2f}, "Trailhead/WayOut"},
    {kTown, "town_signpost_from_the_south", {17.0f, 3.4f}, N, {17.0f, 5.2f}, "Trailhead/WayOut"},
    {kTown, "grocer_goods_from_the_west", {7.6f, 13.3f}, E, {9.4f, 13.3f}, "GuiTrade/GrocerShop"},
    {kTown, "grocer_buying_from_the_east", {14.4f, 13.3f}, W, {12.6f, 13.3f}, "GuiTrade/GrocerBuys"},
    {kTown, "smith_goods_from_the_west", {18.4f, 11.6f}, E, {20.1f, 11.6f}, "Trade/SmithShop"},
};

/// The way that the key walks her.
engine::Vec2 Heading(engine::Key key) {
    if (key == N) return {0, 1};
    if (key == S) return {0, -1};
    return key == E ? engine::Vec2{1, 0} : engine::Vec2{-1, 0};
}

/// Ahe at home with the workbench and the campfire up, as on her first evening, at 1280 by 720.
class UseWhatSheFaces : public SettingOutJourney, public testing::WithParamInterface<sWayUp> {
protected:
    UseWhatSheFaces() : SettingOutJourney(sKept{"after_the_roast"}) {
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }
};

// However she walks up to what the place has to use, the button works the thing she is turned to and stands against,
// and not what lies at her back or beside her.
TEST_P(UseWhatSheFaces, TheButtonWorksWhatSheWalkedUpToAndFaces) {
    const sWayUp& way = GetParam();
    if (way.nScene != kHome) TravelTo(game, way.nScene);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    const engine::Node& her = hero->GetNode();
    WalkRoundWithKeys(game, her, way.v2From, {.fReach = 0.2f});
    ASSERT_LT(glm::distance(engine::Flat(her.Position()), way.v2From), 0.3f) << "never came to where she sets out";
    // Straight on with the one key, until something stops her, turns her aside, or she stands at the thing.
    const engine::Vec2 v2Heading = Heading(way.key);
    for (int nStep = 0; nStep < 60; ++nStep) {
        const engine::Vec2 v2Before = engine::Flat(her.Position());
        if (glm::dot(way.v2Thing - v2Before, v2Heading) < kAtIt) break;
        game.HoldFor(way.key, 0.05f);
        if (glm::dot(engine::Flat(her.Position()) - v2Before, v2Heading) < 0.05f) break;
    }
    game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
    game.Pass(0.2f);
    const engine::Vec2 v2Here = engine::Flat(her.Position());
    const std::string szOn = OnTheButton(game);
    if (way.bLook || (szOn == way.szAnswers) == way.bNot)
        game.Screenshot(fmt::format("journeys/use_what_she_faces_{}", way.szWay));
    if (way.bNot)
        EXPECT_NE(szOn, way.szAnswers) << "at " << v2Here.x << ", " << v2Here.y;
    else
        EXPECT_EQ(szOn, way.szAnswers) << "at " << v2Here.x << ", " << v2Here.y;
}

INSTANTIATE_TEST_SUITE_P(EachWayUp, UseWhatSheFaces, testing::ValuesIn(kWaysUp),
                         [](const testing::TestParamInfo<sWayUp>& info) { return info.param.szWay; });

}  // namespace
