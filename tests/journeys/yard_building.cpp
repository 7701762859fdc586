/*
 * Plays the game through keys and clicks to put up and work buildings in the yard. A kind of
 * building is looked up in a fixed table of plots, which gives the way there, the spot to stand on
 * and the key that turns her to the plot; the walk then waits for the operate button, which the
 * caller clicks. The overload that takes no kind goes to one fixed spot instead. Nothing is kept
 * between calls, as her place is read from her node each time. Feeding the furnace needs its
 * window to be open already.
 */
#include "yard_building.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "buildings/building_system.h"
#include "combat/entity.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "world/game_scene_mgr.h"

namespace {

/// A plot of the yard: its point, where one stands to work it, and the way she turns there to face it.
struct sYardPlot {
    // Also the key by which the building system is asked, after building, what now stands here.
    int nPointID = 0;
    engine::Vec2 v2Before;
    bool bOutsideTheGate = false;
    engine::Key turnTo = engine::Key::W;
    /// Where the way there turns, as round the north end of the west fence and the room for guests to its door: up,
    /// then across to each.
    std::vector<engine::Vec2> listBy;
};

sYardPlot PlotFor(int nConfigID) {
    switch (nConfigID) {
        case kGuestRoom:
            return {.nPointID = 10116,
                    .v2Before = {6.4f, 17},
                    .listBy = {{12, 12.8f}, {12, 20.1f}, {4.6f, 20.1f}, {4.6f, 17}}};
        case kFarmland: return {.nPointID = 21, .v2Before = {14.2f, 17.2f}, .listBy = {{15.2f, 12.8f}, {15.2f, 17.2f}}};
        case kPen:
            return {.nPointID = 22, .v2Before = {15.2f, 15}, .turnTo = engine::Key::A, .listBy = {{15.2f, 12.8f}}};
        case kStall: return {.nPointID = 10115, .v2Before = {14.4f, 1.4f}, .bOutsideTheGate = true};
        case kRefitBench: return {.nPointID = 10117, .v2Before = {15.3f, 19.5f}};
        case kFurnace: return {.nPointID = 10113, .v2Before = {23.6f, 19.65f}};
        // Both kinds share one point, so the plot holds one or the other.
        case kLumberYard:
        case kBeeBox: return {.nPointID = 10114, .v2Before = {32, 16.8f}};
        default: throw std::runtime_error(fmt::format("no plot of the yard takes building {}", nConfigID));
    }
}

/// The cell of that receipt in a list of the window that is shown, if it lists it.
engine::Node* CellOf(const Game& game, std::string_view szList, int nIdentity) {
    for (auto* pRow : game.Shown(szList).GetAllInChildren<CScrollListItem>()) {
        // A row that is hidden does not count, even if its identity matches.
        if (pRow->GetNode().IsActiveInHierarchy() && pRow->indentity() == static_cast<std::uint64_t>(nIdentity))
            return &pRow->GetNode();
    }
    return nullptr;
}

// Looked up anew at each call rather than held, and needs a current character in the scene.
engine::Node& Walker() {
    return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
}

/// Round what stands in the way, and through the gate first for a plot out by the lane.
void WalkToThePlot(Game& game, const sYardPlot& plot) {
    const bool bOutside = Walker().Position().y < 8.5f;
    // Crosses only when she and the plot are on different sides of y 8.5. From inside she lines up
    // at (20, 9.6), then goes straight down to (20, 7.4); from outside, the reverse.
    if (plot.bOutsideTheGate != bOutside) {
        WalkRoundWithKeys(game, Walker(), bOutside ? engine::Vec2{20, 7.4f} : engine::Vec2{20, 9.6f});
        WalkWithKeys(game, Walker(), bOutside ? engine::Vec2{20, 9.6f} : engine::Vec2{20, 7.4f});
    }
    // Within 2 units of the spot the turns are left out, or she would walk back to the first of
    // them. From the guest room's last turn, (4.6, 17), the spot is 1.8 away.
    const bool bNear = glm::distance(engine::Vec2(Walker().Position()), plot.v2Before) < 2;
    for (const engine::Vec2& v2By : bNear ? std::vector<engine::Vec2>{} : plot.listBy)
        WalkWithKeys(game, Walker(), v2By, {.bAcrossFirst = false, .fReach = 0.3f});
    WalkRoundWithKeys(game, Walker(), plot.v2Before, {.fReach = 0.4f});
    game.HoldFor(plot.turnTo, 0.1f);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 3);
}

}  // namespace

int BuildOnTheYardPlot(Game& game, int nConfigID) {
    // An unknown kind throws here, before she has taken a step.
    const sYardPlot plot = PlotFor(nConfigID);
    WalkToThePlot(game, plot);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Build); }, 3);
    engine::Node* pRow = CellOf(game, "ScrollList_Building", nConfigID);
    if (!pRow) throw std::runtime_error(fmt::format("the build window does not list building {}", nConfigID));
    game.Click(*pRow);
    game.Step(3);
    game.Click("UI_Game_Build/Bt_ButtonConfirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Build); }, 5);
    game.Step(3);
    const int nID = Systems().buildingSystem->GetBuildingID(kHome, plot.nPointID);
    if (nID <= 0) throw std::runtime_error(fmt::format("building {} did not go up", nConfigID));
    return nID;
}

void OperateTheYardBuilding(Game& game, int nConfigID) {
    WalkToThePlot(game, PlotFor(nConfigID));
    game.Click("Joystick_Operate");
    game.Step(3);
}

void OperateTheYardBuilding(Game& game) {
    WalkWithKeys(game, Walker(), {11, 14}, {.bAcrossFirst = false});
    game.Step(3);
    game.Click("Joystick_Operate");
    game.Step(3);
}

void FeedTheOpenFurnace(Game& game, int nOre, int nFuel) {
    engine::Node* pOre = CellOf(game, "ScrollList_Warehouse", kIronOre);
    if (!pOre) throw std::runtime_error("the furnace's window lists no ore in the bag");
    game.Click(*pOre);
    // Counts from 1, so 3 ore is two clicks on Add, and 1 is none; the fuel below goes the same
    // way.
    for (int i = 1; i < nOre; ++i) game.Click("UI_Game_FurnacePickNumber/Bt_Add");
    game.Click("UI_Game_FurnacePickNumber/Bt_Confirm");
    game.Step(2);
    game.Click("UI_Game_Furnace/Bt_Fuel");
    for (int i = 1; i < nFuel; ++i) game.Click("UI_Game_FuelPickNumber/Bt_Add");
    game.Click("UI_Game_FuelPickNumber/Bt_Confirm");
    game.Step(2);
    game.Click("UI_Game_Furnace/Bt_Fire");
}
