#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "combat/entity.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "journeys/yard_building.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"
#include "world/scene_system.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kPlotID = 10113;
/// Where one stands at the furnace's plot behind the woodpile, within its reach.
constexpr engine::Vec2 kBeforeThePlot{23.6f, 19.65f};

/// Ahe in the yard with the HUD up, the stone and wood that a furnace costs, more wood to burn and some ore.
class FurnaceJourney : public GameTest {
protected:
    FurnaceJourney() {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        Grant(kStone, 12);
        Grant(kWood, 10);
        Grant(kIronOre, 3);
    }

    static void Grant(int nConfigID, int nNum) {
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nConfigID, nNum, true);
    }
    static int Bag(int nConfigID) {
        return Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, nConfigID);
    }
    static IBuildingSystem& buildings() { return *Systems().buildingSystem; }
    static int FurnaceAtThePlot() { return buildings().GetBuildingID(kHome, kPlotID); }
    void WalkTo(engine::Vec2 v2To) { WalkRoundWithKeys(game, hero->GetNode(), v2To, {.fReach = 0.3f}); }
    /// The operate button comes up once she stands within reach of a point: she waits for the button's next look
    /// round, as one who has just walked out of another point's reach sees that one's button go and this one's come.
    void Operate() {
        game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
        game.Step(3);
    }
    /// The cell of that receipt in a list of the window that is shown.
    engine::Node& Cell(std::string_view szList, int nIdentity) const {
        for (auto* pRow : game.Shown(szList).GetAllInChildren<CScrollListItem>())
            if (pRow->GetNode().IsActiveInHierarchy() && pRow->indentity() == static_cast<std::uint64_t>(nIdentity))
                return pRow->GetNode();
        throw std::runtime_error("no such cell");
    }
    /// Holds the build button's bar until the building stands and the window has gone.
    void BuildTheChosenKind() {
        game.Click("UI_Game_Build/Bt_ButtonConfirm");
        EXPECT_TRUE(game.IsShown("UI_Game_Build/Bt_Cancel"));
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Build); }, 5);
        game.Step(3);
    }

    CEntity* hero = nullptr;
};

TEST_F(FurnaceJourney, BuildsAFurnaceSmeltsOreTakesItDownAndPutsItUpAgainForNothing) {
    // The furnace's plot behind the woodpile opens the build window; the furnace costs twelve stones and four logs.
    WalkTo(kBeforeThePlot);
    game.Screenshot("journeys/furnace_0_plot");
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Build));
    game.Click(Cell("ScrollList_Building", kFurnace));
    game.Step(2);
    game.Screenshot("journeys/furnace_1_build_window");
    BuildTheChosenKind();
    const int nFurnace = FurnaceAtThePlot();
    ASSERT_NE(nFurnace, 0);
    EXPECT_EQ(buildings().GetBuildingConfigID(nFurnace), kFurnace);
    EXPECT_EQ(Bag(kStone), 0);
    EXPECT_EQ(Bag(kWood), 6);

    // Ahe stands before the new furnace: three units of ore in, two logs for fuel, and the fire lit.
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Furnace));
    FeedTheOpenFurnace(game, 3, 2);
    game.Pass(5);
    game.Screenshot("journeys/furnace_2_burning");
    EXPECT_TRUE(buildings().IsWorking(nFurnace));
    EXPECT_EQ(Bag(kIronOre), 0);
    EXPECT_EQ(Bag(kWood), 4);

    // Three ingots come out as the fire burns, and one click takes them all into the bag.
    game.StepUntil([&] { return !buildings().IsWorking(nFurnace); }, 60);
    game.Step(60);
    game.Screenshot("journeys/furnace_3_ingots");
    game.Click(Cell("ScrollList_Output", 0));
    game.Step(2);
    EXPECT_EQ(Bag(kIngot), 3);
    EXPECT_THAT(buildings().GetWorkingOutputDataList(nFurnace), IsEmpty());
    EXPECT_THAT(buildings().GetWorkingInputDataList(nFurnace), IsEmpty());
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Furnace));

    // Once she has been to the town she may take the furnace down; the plot comes back.
    Systems().sceneSystem->GetScene(kTown)->RecordArrived();
    Operate();
    game.Click("UI_Game_Furnace/Bt_UnBind");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Step(3);
    EXPECT_EQ(FurnaceAtThePlot(), 0);
    EXPECT_THAT(buildings().GetUnBindBuildingAll(), ElementsAre(nFurnace));

    // The same plot, from a step nearer, puts the stored furnace back up, and takes nothing for it.
    WalkTo(kBeforeThePlot);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Build));
    game.Click(Cell("ScrollList_Building", kFurnace));
    game.Step(2);
    game.Screenshot("journeys/furnace_4_put_back");
    BuildTheChosenKind();
    EXPECT_EQ(FurnaceAtThePlot(), nFurnace);
    EXPECT_THAT(buildings().GetUnBindBuildingAll(), IsEmpty());
    EXPECT_EQ(Bag(kWood), 4);
    EXPECT_EQ(Bag(kStone), 0);
    game.Step(30);
    game.Screenshot("journeys/furnace_5_standing_again");
}

}  // namespace
