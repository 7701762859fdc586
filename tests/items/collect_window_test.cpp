/*
 * Plays the loot window by clicking it, then reads the screen and the containers to see what
 * moved. A test stocks the chest's Drop container or the character's Bag, shows the window for
 * that chest and lets a few steps pass before it looks anything up. The window is told only the
 * chest's id, so the containers are the state that the window and the checks share. Loot is
 * clicked through its slot in the scroll list, found by the item's UID, and the results are read
 * back as (row, count) pairs.
 */
#include "engine/canvas/controls.h"
#include "item_test.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "ui/ui_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

// Owner number of the Drop container. Loot(), Open() and LootSlot() must agree on it, or the
// window shows something other than what was stocked.
constexpr int kChest = 901;

class CollectWindow : public ItemTest {
protected:
    CollectWindow() { game.ArriveHome(); }

    // The bag's owner is asked for at each call, because Bag() and Stacks() fall back to kPlayer
    // when no owner is given.
    static int Me() { return ItemWindows::CurrentCharacter(); }
    static void Loot(int nConfigID, int nNum) {
        containers().AddMaterialToContainer(kChest, eContainerTypeEnum::Drop, nConfigID, nNum, false);
    }
    void Open() {
        ShowWnd(eUIWnd::UI_Game_Collect, sUI_Game_Collect{.nCustomID_Drop = kChest});
        game.Step(3);
    }
    /// The loot slot of the first item of that row.
    engine::Node& LootSlot(int nConfigID) {
        // Goes from the row to the first such item in the chest, then by its UID to the list
        // entry. The window must be open and the item still in the chest: at(0) throws when none
        // is left.
        const auto listItem = containers().GetMaterielByConfigID(kChest, eContainerTypeEnum::Drop, nConfigID);
        auto* pList = game.Shown("ScrollList_Drop").Get<CScrollList>();
        return pList->GetItemByIdentity(static_cast<std::uint64_t>(listItem.at(0)->UID()))->GetNode();
    }
};

TEST_F(CollectWindow, TakesAWholeStackAtEachClickAndSendsABlueprintToItsOwnPlace) {
    Loot(kWood, 5);
    Loot(kClub, 1);
    Loot(kBlueprint, 1);
    containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, kWood, 2, false);
    Open();
    game.Screenshot("items/collect");

    game.Click(LootSlot(kWood));
    // No step lies between the two clicks. The slot is found by UID, so taking the wood cannot
    // turn this click onto a neighbour.
    game.Click(LootSlot(kBlueprint));
    game.Step(3);

    // Two logs in the bag and five from a single click make 7. The one pair also shows that the
    // blueprint did not land in the Bag.
    EXPECT_THAT(Bag(Me()), ElementsAre(Pair(kWood, 7)));
    EXPECT_TRUE(containers().IsOwnBlueprint(Me(), kBlueprint));
    EXPECT_THAT(Stacks(eContainerTypeEnum::Drop, kChest), ElementsAre(Pair(kClub, 1)));
    EXPECT_EQ(game.Shown("ScrollList_Drop").Get<CScrollList>()->ItemCount(), 1);
}

TEST_F(CollectWindow, TakeAllEmptiesTheLootIntoTheBagAndTellsOfEachStackTheCoinsToo) {
    Loot(kWood, 5);
    Loot(kCoin, 30);
    Open();
    // Starts after the window is open, so what it holds comes from the taking.
    const CEventLog told({eMSG::ShowTips_Drop});
    game.Click("UI_Game_Collect/Bt_TakeAll");
    game.Step(3);

    EXPECT_THAT(Stacks(eContainerTypeEnum::Drop, kChest), IsEmpty());
    EXPECT_EQ(containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kWood), 5);
    EXPECT_EQ(containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kCoin), 30);
    // Two stacks, two tips. The assertion stops the test before index 1 is read from a shorter
    // list.
    ASSERT_EQ(told.listPayload.size(), 2u);
    EXPECT_THAT(told.listPayload[1].Get<eMSG::sShowTips_Drop>()->szText, testing::HasSubstr("30"));
    game.Screenshot("items/collect_taken");
}

// A newcomer pressed Take all in a chest already emptied and nothing happened: once nothing is left it shows as spent.
TEST_F(CollectWindow, TakeAllShowsAsSpentOnceNothingIsLeftToTake) {
    // Finds the button anew at each call, since the window is closed and opened again in between.
    const auto TakeAllPressable = [this] {
        return game.Shown("UI_Game_Collect/Bt_TakeAll").Get<engine::Control>()->IsInteractable();
    };
    Loot(kWood, 5);
    Open();
    EXPECT_TRUE(TakeAllPressable());

    game.Click(LootSlot(kWood));
    game.Step(3);
    EXPECT_FALSE(TakeAllPressable()) << "the last stack taken by hand";
    game.Screenshot("items/collect_emptied");
    const CEventLog told({eMSG::ShowTips_Drop});
    game.Click("UI_Game_Collect/Bt_TakeAll");
    game.Step(3);
    EXPECT_TRUE(told.listPayload.empty());
    game.Click("UI_Game_Collect/Widget_OpenEffect/Bt_Close");
    game.Step(3);

    // The chest opened again, already empty, and again once it holds something.
    Open();
    EXPECT_FALSE(TakeAllPressable());
    game.Click("UI_Game_Collect/Widget_OpenEffect/Bt_Close");
    game.Step(3);
    // The same chest id is stocked again, so the button has to follow what the chest holds now,
    // not that it was once emptied.
    Loot(kStone, 2);
    Open();
    EXPECT_TRUE(TakeAllPressable());
}

TEST_F(CollectWindow, ShowsTheEmptyBagUntilTheFirstLootLandsAndClosesWithEscape) {
    Loot(kBerries, 2);
    bool bClosed = false;
    // Shown directly rather than through Open(), which passes no callback for the closing.
    ShowWnd(eUIWnd::UI_Game_Collect, sUI_Game_Collect{.nCustomID_Drop = kChest}, [&] { bClosed = true; });
    game.Step(3);
    EXPECT_TRUE(game.IsShown("Panel_WarehouseEmpty"));
    for (const char* szTab : {"Tab_Gear", "Tab_Food", "Tab_Goods"}) EXPECT_FALSE(game.IsShown(szTab)) << szTab;

    game.Click(LootSlot(kBerries));
    game.Step(3);
    EXPECT_FALSE(game.IsShown("Panel_WarehouseEmpty"));
    EXPECT_TRUE(game.Sees("食材"));
    EXPECT_TRUE(game.IsShown("Tab_Food"));
    EXPECT_FALSE(game.IsShown("Tab_Gear"));

    game.Press(engine::Key::Escape);
    EXPECT_TRUE(bClosed);
    // Closing puts nothing back: the berries taken by hand stay out of the chest.
    EXPECT_THAT(Stacks(eContainerTypeEnum::Drop, kChest), IsEmpty());
}

TEST_F(CollectWindow, KeepsAFoldedGroupFoldedWhenOpenedAgain) {
    containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, kBerries, 2, false);
    Open();
    game.Click("Panel_Title");
    game.Step(3);
    HideWnd(eUIWnd::UI_Game_Collect);
    Open();
    EXPECT_FALSE(game.IsShown("Grid"));
    // Unfolding brings the grid back, which shows that the fold hid it and not an empty bag.
    game.Click("Panel_Title");
    game.Step(3);
    EXPECT_TRUE(game.IsShown("Grid"));
}

// A newcomer could not tell which of the bag's tabs beside the loot was open: the open tab wears its mark, and the
// mark moves with a click on another.
TEST_F(CollectWindow, TheOpenTabOfTheBagIsMarked) {
    containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, kBerries, 2, false);
    containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, kWood, 2, false);
    Open();
    const auto Marked = [&](const char* szTab) { return game.IsShown(std::string(szTab) + "/On"); };
    ASSERT_TRUE(game.IsShown("Tab_Food"));
    ASSERT_TRUE(game.IsShown("Tab_Goods"));
    // Two bools that differ mean that exactly one of the two tabs is marked, whichever opens
    // first.
    EXPECT_NE(Marked("Tab_Food"), Marked("Tab_Goods"));
    const char* szOther = Marked("Tab_Food") ? "Tab_Goods" : "Tab_Food";
    game.Click(szOther);
    game.Step(3);
    EXPECT_TRUE(Marked(szOther));
    // Compared as a std::string, because two char pointers would compare addresses and not text.
    EXPECT_FALSE(Marked(szOther == std::string("Tab_Food") ? "Tab_Goods" : "Tab_Food"));
    game.Screenshot("items/collect_tab_marked");
}

}  // namespace
