/*
 * Checks that the collecting window gathers the outputs of the buildings in one scene, puts them
 * into the bag and clears the buildings. The tests bind buildings that already hold outputs, open
 * the window for a scene, compare its rows and confirm. The world map's window for a chosen place
 * is held to the same rules, and its rows are read by the same helper.
 */
#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/collect_building_output_record.h"
#include "windows/buildings/collect_output_window.h"
#include "windows/world/go_out_windows.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

// An item ID without a definition, for outputs that can be neither shown nor put into the bag.
constexpr int kNoSuchItem = 999999;

class CollectOutput : public GameTest {
protected:
    CollectOutput() { game.ArriveHome(); }

    // The tests put outputs straight into a building, so they need the concrete system. The cast
    // is to a reference and throws if another implementation is in place.
    static CBuildingSystem& buildings() { return dynamic_cast<CBuildingSystem&>(*Systems().buildingSystem); }
    static int Bag(int nConfigID) {
        return Containers().GetMaterialNumInContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag,
                                                      nConfigID);
    }
    /// A building of that kind standing in the scene, holding these outputs.
    static int Holding(int nConfigID, int nSceneID, std::vector<std::pair<int, int>> listOutput) {
        const int nID = buildings().CreateBuilding(nConfigID);
        // The building's own ID serves as its point, so several buildings in one scene never share
        // a point.
        buildings().BindBuilding(nID, nSceneID, nID);
        for (const auto& [nItemID, nNum] : listOutput)
            buildings().GetBuilding(nID)->AddWorkingOutputData(nItemID, nNum, false);
        return nID;
    }
    /// The name and count of each row shown.
    std::vector<std::pair<std::string, std::string>> Rows() const {
        std::vector<std::pair<std::string, std::string>> listRow;
        for (auto* pRow : game.Shown("ScrollList_Item").GetAllInChildren<CUICollectBuildingnOutputItem>()) {
            // Rows that are in the list but not active are not on screen and must not count as
            // shown.
            if (!pRow->GetNode().IsActiveInHierarchy()) continue;
            listRow.emplace_back(pRow->m_pLb_Name->GetText(), pRow->m_pLb_NumDesc->GetText());
        }
        return listRow;
    }
    void OpenAtHome() {
        ShowWnd(eUIWnd::UI_Game_CollectBuildingOutput, sUI_Game_CollectBuildingOutput{kHome});
        game.Step(3);
    }
};

TEST_F(CollectOutput, TakesEveryOutputOfThePlaceAndClearsTheBuildings) {
    const int nFurnace = Holding(kFurnace, kHome, {{kIngot, 5}});
    // The yard holds a known and an unknown item: the wood gets a row, the unknown one none.
    // Confirming empties the yard of both, so the unknown item does not come back at each opening.
    const int nYard = Holding(kLumberYard, kHome, {{kWood, 3}, {kNoSuchItem, 2}});
    const int nAway = Holding(kFurnace, kRiver, {{kIngot, 1}});
    OpenAtHome();
    EXPECT_THAT(Rows(), ElementsAre(Pair(Tr(5085, "熔炉", "铁锭"), "+5"), Pair(Tr(5085, "伐木场", "木头"), "+3")));
    EXPECT_FALSE(game.IsShown("UI_Game_CollectBuildingOutput/Panel_Empty"));
    game.Screenshot("buildings/collect_output");

    game.Click("UI_Game_CollectBuildingOutput/Bt_Confirm");
    game.Step(2);

    EXPECT_EQ(Bag(kIngot), 5);
    EXPECT_EQ(Bag(kWood), 3);
    EXPECT_TRUE(game.Sees("获得 铁锭 ×5"));
    EXPECT_TRUE(game.Sees("获得 木头 ×3"));
    EXPECT_THAT(buildings().GetWorkingOutputDataList(nFurnace), IsEmpty());
    EXPECT_THAT(buildings().GetWorkingOutputDataList(nYard), IsEmpty()) << "the unknown item goes too";
    // The furnace at the river keeps its ingot, since the window was opened for home alone.
    EXPECT_EQ(buildings().GetWorkingOutputDataList(nAway).size(), 1u) << "another place";
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_CollectBuildingOutput));

    // Opened again after the taking, the window has no rows and shows its empty panel.
    OpenAtHome();
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_TRUE(game.IsShown("UI_Game_CollectBuildingOutput/Panel_Empty"));
}

TEST_F(CollectOutput, NothingToTakeIsSaidAndTheWindowStays) {
    // An unknown item is the sole output here. It counts as nothing to take, so confirming gives a
    // message and leaves the window open.
    Holding(kLumberYard, kHome, {{kNoSuchItem, 2}});
    OpenAtHome();
    game.Click("UI_Game_CollectBuildingOutput/Bt_Confirm");
    game.Step(2);
    EXPECT_TRUE(game.Sees(Tr(kTextNothingToCollect)));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_CollectBuildingOutput));
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_CollectBuildingOutput));
}

TEST_F(CollectOutput, TheWorldMapCollectsTheChosenPlace) {
    Holding(kFurnace, kHome, {{kIngot, 2}});
    Holding(kFurnace, kRiver, {{kIngot, 4}});
    // Home holds 2 ingots and the river 4. The row "+4" and the bag's 4 show that the scene handed
    // to the window decides, not the one the character is in.
    ShowWnd(eUIWnd::UI_Game_GoOutMapCollect, sUI_Game_GoOutMapScene{kRiver});
    game.Step(3);
    EXPECT_THAT(Rows(), ElementsAre(Pair(Tr(5085, "熔炉", "铁锭"), "+4")));
    game.Click("UI_Game_GoOutMapCollect/Bt_Confirm");
    game.Step(2);
    EXPECT_EQ(Bag(kIngot), 4);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutMapCollect));
}

}  // namespace
