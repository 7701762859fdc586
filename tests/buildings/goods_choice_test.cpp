/*
 * Tests two windows in which goods are chosen from the bag: one where a merchant buys them and one
 * that lists goods for sale. Both have a list of what is left to choose and a second list of what
 * is chosen, and a click moves one unit or opens the count picker, depending on the material.
 * GoodsChoice adds its own materials, prices and sale rows, and its helpers read and click the
 * lists as the screen shows them. SaleSelect builds on it and checks the sale system as well,
 * which keeps its entries when the window closes.
 */
#include <gmock/gmock.h>

#include "buildings/staff/sale_system.h"
#include "buildings/trade/goods_choice_windows.h"
#include "buildings/trade/trade_window_records.h"
#include "data/language_mgr.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/windows/item_window_kit.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/ui_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

constexpr int kButton = 9951;  ///< Picked one at a time.
constexpr int kWatch = 9952;   ///< Picked one at a time, and never stacks.
constexpr int kBell = 9953;    ///< Picked by count, and never stacks.
// The group under which the fixture adds its own price rows, so the merchant deals in just those
// three materials.
constexpr int kMerchant = 95;

/// Goods in a list: (receipt, count) of each slot in order.
using Slots = std::vector<std::pair<std::uint64_t, int>>;

class GoodsChoice : public GameTest {
protected:
    GoodsChoice() {
        game.ArriveHome();
        AddTableRows(eGameConfigType::Materiel, R"(Id,Name_Text,Desc_Text,Class,Type,Icon,PickType,CannotCombine
            9951,铜扣,一枚铜扣。,1,4,icon_gear.png,0,
            9952,旧怀表,还在走。,1,4,icon_gear.png,0,1
            9953,铜铃,叮当响。,1,4,icon_gear.png,1,1)");
        // The rows' order is the order of the merchant's list. Stone has a price of 0: it is
        // accepted, but nothing is paid for it.
        AddTableRows(eGameConfigType::Recovery, R"(GroupID,MaterialId,Price
            95,5001,2
            95,9951,5
            95,5002,0)");
        // Only materials with a sale row can be offered. The button has none here, and the test
        // that needs one adds it.
        AddTableRows(eGameConfigType::Sale, R"(Id,Price,NumberMin,NumberMax
            9952,30,1,1
            9953,20,1,1
            5001,3,1,5)");
    }

    static int Me() { return ItemWindows::CurrentCharacter(); }
    static void Give(int nConfigID, int nNum) {
        Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nConfigID, nNum, false);
    }
    static int Count(int nConfigID) {
        return Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, nConfigID);
    }
    // Slots without data are left out. What the receipt holds depends on the list: the material's
    // id in the merchant's window and in the sale list, but the single item's unique id in the
    // sale window's warehouse list.
    Slots ListOf(std::string_view szList) const {
        Slots listSlot;
        for (auto* pSlot : game.Shown(szList).GetAllInChildren<CUIMaterialItem>())
            if (pSlot->GetData()) listSlot.emplace_back(pSlot->GetData()->receiptID, pSlot->GetData()->nNum);
        return listSlot;
    }
    /// The merchant's rows as (material, units chosen, faded).
    std::vector<std::tuple<int, int, bool>> MerchantRows() const {
        // An empty number counts as zero units. A row that lacks its label gives "?", on which
        // stoi throws, so the test fails instead of reading a wrong count. A row without a canvas
        // group counts as not faded.
        std::vector<std::tuple<int, int, bool>> listRow;
        for (auto* pRow : game.Shown("ScrollList_Recovery").GetAllInChildren<CUIRecoveryItem>()) {
            const auto* pNum = pRow->m_pLb_Num.Get();
            const auto* pGroup = pRow->m_pCanvasGroup.Get();
            const std::string szNum = pNum ? pNum->GetText() : "?";
            listRow.emplace_back(pRow->indentity(), szNum.empty() ? 0 : std::stoi(szNum), pGroup && pGroup->alpha < 1);
        }
        return listRow;
    }
    void ClickSlot(std::string_view szList, std::uint64_t receiptID) {
        for (auto* pSlot : game.Shown(szList).GetAllInChildren<CUIMaterialItem>()) {
            if (pSlot->GetData() && pSlot->GetData()->receiptID == receiptID) {
                game.Click(pSlot->GetNode());
                game.Step(2);
                return;
            }
        }
        // A missing slot ends the test here, so that the checks after the click are not run on a
        // list that never changed.
        throw std::runtime_error("no such slot");
    }
    std::vector<std::string> RowPrices() const {
        std::vector<std::string> listPrice;
        for (auto* pRow : game.Shown("ScrollList_Recovery").GetAllInChildren<CUIRecoveryItem>())
            listPrice.push_back(pRow->m_pLb_Price ? pRow->m_pLb_Price->GetText() : "?");
        return listPrice;
    }
    void ClickRow(int nMaterialID) {
        for (auto* pRow : game.Shown("ScrollList_Recovery").GetAllInChildren<CUIRecoveryItem>()) {
            // Rows are found by material id, as the merchant's list has one row for each material.
            if (pRow->indentity() == static_cast<std::uint64_t>(nMaterialID)) {
                game.Click(pRow->GetNode());
                game.Step(2);
                return;
            }
        }
        throw std::runtime_error("no such row");
    }
    /// Takes all that the count picker offers, and gives that count back.
    int PickAll() {
        EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_PickNumber));
        const std::string szUpTo = game.Shown("UI_Game_PickNumber/Lb_Own").Get<engine::Text>()->GetText();
        int nAll = 0;
        // The count is shown only inside a translated sentence, so each number from 1 to 99 is put
        // into that sentence until it equals the label. If none fits, the result is 0 and the
        // caller's check fails.
        for (int n = 1; n < 100 && nAll == 0; ++n)
            if (szUpTo == Tr(5046, n)) nAll = n;
        // This button settles the choice by itself; Bt_Confirm is not needed after it.
        game.Click("UI_Game_PickNumber/Bt_All");
        game.Step(2);
        return nAll;
    }
    void OpenMerchant() {
        ShowWnd(eUIWnd::UI_Game_Recovery,
                sUI_Game_Recovery{.nAvatarID = 12, .nStringDesc = 1164, .nGroupID = kMerchant});
        game.Step(3);
    }
};

TEST_F(GoodsChoice, AMerchantBuysAllThatIsChosenInOneSale) {
    Give(kWood, 6);
    Give(kButton, 2);
    OpenMerchant();
    EXPECT_THAT(ListOf("ScrollList_Warehouse"), ElementsAre(Pair(kWood, 6), Pair(kButton, 2)));
    EXPECT_THAT(MerchantRows(),
                ElementsAre(std::tuple{kWood, 0, true}, std::tuple{kButton, 0, true}, std::tuple{kStone, 0, true}));

    // A button is taken one at a time without the picker, so two clicks are needed for two units.
    ClickSlot("ScrollList_Warehouse", kButton);
    ClickSlot("ScrollList_Warehouse", kButton);
    ClickSlot("ScrollList_Warehouse", kWood);
    EXPECT_EQ(PickAll(), 6);
    EXPECT_THAT(ListOf("ScrollList_Warehouse"), IsEmpty());
    EXPECT_THAT(MerchantRows(),
                ElementsAre(std::tuple{kWood, 6, false}, std::tuple{kButton, 2, false}, std::tuple{kStone, 0, true}));
    // A click on a chosen row puts units back. The picker stands at one after Bt_Reduce, so one
    // wood returns and five stay chosen: 5 x 2 + 2 x 5 = 20.
    ClickRow(kWood);
    game.Click("UI_Game_PickNumber/Bt_Reduce");
    game.Click("UI_Game_PickNumber/Bt_Confirm");
    EXPECT_EQ(game.Shown("Panel_Total/Lb_Price").Get<engine::Text>()->GetText(), "x20");
    // The rows show the price of one unit, whatever number is chosen.
    EXPECT_THAT(RowPrices(), ElementsAre("x2", "x5", "x0"));
    game.Screenshot("buildings/recovery");

    game.Click("UI_Game_Recovery/Bt_Confirm");
    // Confirming in the merchant's window only asks the question; the sale is made on Bt_Yes.
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Step(2);

    EXPECT_EQ(Count(kWood), 1);
    EXPECT_EQ(Count(kButton), 0);
    EXPECT_EQ(Count(6001), 20);
    EXPECT_TRUE(game.Sees(Tr(5008, "铜币", 20)));
    // The window stays open after the sale, with an empty choice and the one wood that was not
    // sold.
    EXPECT_TRUE(FindWnd<CUI_Game_Recovery>()->GetChoice().empty());
    EXPECT_THAT(ListOf("ScrollList_Warehouse"), ElementsAre(Pair(kWood, 1)));
}

// The count follows the knob down to the whole number below it: halfway along a slider of one to six is 3.5, and
// takes three.
TEST_F(GoodsChoice, ADragOnTheCountSliderTakesTheWholeNumberBelowIt) {
    Give(kWood, 6);
    OpenMerchant();
    ClickSlot("ScrollList_Warehouse", kWood);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_PickNumber));
    game.Click("UI_Game_PickNumber/Slider_Number");
    game.Step(2);
    EXPECT_EQ(game.Shown("UI_Game_PickNumber/InputField_Num").Get<engine::InputField>()->GetText(), "3");
    // The knob itself moves to the whole number too, so the slider and the field agree.
    EXPECT_FLOAT_EQ(game.Shown("UI_Game_PickNumber/Slider_Number").Get<engine::Slider>()->GetValue(), 3);
    game.Click("UI_Game_PickNumber/Bt_Confirm");
    EXPECT_THAT(MerchantRows(),
                ElementsAre(std::tuple{kWood, 3, false}, std::tuple{kButton, 0, true}, std::tuple{kStone, 0, true}));
}

TEST_F(GoodsChoice, AMerchantPaysOnlyForWhatIsStillInTheBagAndEvenNothingForWhatIsWorthNothing) {
    Give(kWood, 6);
    Give(kStone, 2);
    OpenMerchant();
    // With nothing chosen, confirming shows a message and does not ask whether to sell.
    game.Click("UI_Game_Recovery/Bt_Confirm");
    EXPECT_TRUE(game.Sees(Tr(2704)));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));

    ClickSlot("ScrollList_Warehouse", kWood);
    PickAll();
    ClickSlot("ScrollList_Warehouse", kStone);
    PickAll();
    // Four of the six chosen woods leave the bag while the window is open. The sale takes the two
    // that are left and pays 2 x 2 = 4; the stones go as well and add nothing.
    Containers().RemoveMaterialFromContainer(Me(), eContainerTypeEnum::Bag, kWood, 4, true);
    game.Click("UI_Game_Recovery/Bt_Confirm");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Step(2);
    EXPECT_EQ(Count(kWood), 0);
    EXPECT_EQ(Count(kStone), 0);
    EXPECT_EQ(Count(6001), 4);
}

TEST_F(GoodsChoice, PuttingEveryUnitBackReturnsTheGoodsAndReopeningForgetsTheChoice) {
    Give(kButton, 1);
    Give(kWood, 3);
    OpenMerchant();
    ClickSlot("ScrollList_Warehouse", kButton);
    // The button goes back as it came, one unit for a click and without the picker.
    ClickRow(kButton);
    ClickSlot("ScrollList_Warehouse", kWood);
    PickAll();
    ClickRow(kWood);
    EXPECT_EQ(PickAll(), 3);
    // The button was given first, yet wood is listed first, so this list does not follow the order
    // in which goods came into the bag.
    EXPECT_THAT(ListOf("ScrollList_Warehouse"), ElementsAre(Pair(kWood, 3), Pair(kButton, 1)));
    EXPECT_THAT(MerchantRows(),
                ElementsAre(std::tuple{kWood, 0, true}, std::tuple{kButton, 0, true}, std::tuple{kStone, 0, true}));

    // Leaves a choice behind on closing; the window must not remember it when it opens again.
    ClickSlot("ScrollList_Warehouse", kButton);
    game.Click("UI_Game_Recovery/Bt_Close");
    OpenMerchant();
    EXPECT_THAT(ListOf("ScrollList_Warehouse"), ElementsAre(Pair(kWood, 3), Pair(kButton, 1)));
}

class SaleSelect : public GoodsChoice {
protected:
    static ISaleSystem& sales() { return *Systems().saleSystem; }
    void Open() {
        // The callback notes whether the window is still visible when it runs, which tells apart a
        // call before hiding from one after it. It holds the fixture's pointer, so it must not be
        // called once the fixture is gone.
        ShowWnd(eUIWnd::UI_Game_SaleSelect, sUI_Game_SaleSelect{.onConfirmCallback = [this] {
                    ++nConfirmed;
                    bShownAtConfirm = IsWndVisible(eUIWnd::UI_Game_SaleSelect);
                }});
        game.Step(3);
    }
    /// The bag's items of a material, by unique id in bag order.
    static std::vector<std::uint64_t> Items(int nConfigID) {
        // Goods that stack share one id for the whole stack, so four wood give one entry, while
        // three watches give three.
        std::vector<std::uint64_t> listUID;
        for (const auto* pItem : Containers().GetMaterielByConfigID(Me(), eContainerTypeEnum::Bag, nConfigID))
            listUID.push_back(static_cast<std::uint64_t>(pItem->UID()));
        return listUID;
    }

    int nConfirmed = 0;
    bool bShownAtConfirm = false;
};

TEST_F(SaleSelect, StartsFromAnEmptyListAndShowsOnlyGoodsThatSell) {
    Give(kStone, 3);
    Give(kWood, 4);
    // Puts an entry into the sale system before the window opens, to show that opening clears it.
    sales().AddItem(kWood, 2);
    Open();
    EXPECT_THAT(sales().GetAllItem(), IsEmpty());
    ASSERT_EQ(Items(kWood).size(), 1u);
    // The stones are in the bag but have no sale row, so they are not listed.
    EXPECT_THAT(ListOf("ScrollList_Warehouse"), ElementsAre(Pair(Items(kWood)[0], 4)));

    ClickSlot("ScrollList_Warehouse", Items(kWood)[0]);
    EXPECT_EQ(PickAll(), 4);
    EXPECT_THAT(ListOf("ScrollList_Warehouse"), IsEmpty());
    EXPECT_THAT(ListOf("ScrollList_Sale"), ElementsAre(Pair(kWood, 4)));
    // Offering goods does not take them out of the bag; the warehouse list just stops showing
    // them.
    EXPECT_EQ(Count(kWood), 4);
}

TEST_F(SaleSelect, OfferingOneOfSeveralItemsThatDoNotStackHidesOnlyThatOne) {
    Give(kWatch, 3);
    Give(kBell, 2);
    Open();
    const auto listWatch = Items(kWatch);
    const auto listBell = Items(kBell);
    ASSERT_EQ(listWatch.size(), 3u);
    ClickSlot("ScrollList_Warehouse", listWatch[1]);
    // The second watch was clicked, but the slot that goes is the first. What is offered is kept
    // as a count for each material, and one offered watch covers the first of its items in bag
    // order.
    EXPECT_THAT(ListOf("ScrollList_Warehouse"),
                ElementsAre(Pair(listWatch[1], 1), Pair(listWatch[2], 1), Pair(listBell[0], 1), Pair(listBell[1], 1)));
    EXPECT_THAT(ListOf("ScrollList_Sale"), ElementsAre(Pair(kWatch, 1)));

    ClickSlot("ScrollList_Warehouse", listBell[0]);
    // Two bells are in the bag, but each is its own item, so the picker offers one.
    EXPECT_EQ(PickAll(), 1);
    ClickSlot("ScrollList_Warehouse", listBell[1]);
    EXPECT_EQ(PickAll(), 1);
    game.Screenshot("buildings/sale_select");
    EXPECT_THAT(ListOf("ScrollList_Warehouse"), ElementsAre(Pair(listWatch[1], 1), Pair(listWatch[2], 1)));
    // The two bells offered separately share one entry with a count of two.
    EXPECT_THAT(ListOf("ScrollList_Sale"), ElementsAre(Pair(kWatch, 1), Pair(kBell, 2)));
}

TEST_F(SaleSelect, TakingGoodsBackOneAtATimeEmptiesTheirEntryAndOnlyConfirmCallsBack) {
    Give(kButton, 2);
    Give(kWatch, 1);
    // Makes the button saleable, and must come before Open so that the list includes it.
    AddTableRows(eGameConfigType::Sale, "Id,Price,NumberMin,NumberMax\n9951,4,1,2");
    Open();
    ClickSlot("ScrollList_Warehouse", Items(kButton)[0]);
    ClickSlot("ScrollList_Warehouse", Items(kButton)[0]);
    ClickSlot("ScrollList_Sale", kButton);
    EXPECT_EQ(sales().GetItemNum(kButton), 1);
    // Taking back the last unit removes the entry altogether instead of leaving it at zero.
    ClickSlot("ScrollList_Sale", kButton);
    EXPECT_THAT(sales().GetAllItem(), IsEmpty());

    ClickSlot("ScrollList_Warehouse", Items(kWatch)[0]);
    // Closing does not call back, but the offered watch stays in the sale system.
    game.Click("UI_Game_SaleSelect/Bt_Close");
    EXPECT_EQ(nConfirmed, 0);
    EXPECT_EQ(sales().GetItemNum(kWatch), 1);

    Open();
    // Opening has cleared the list again, so the watch has to be chosen anew.
    ClickSlot("ScrollList_Warehouse", Items(kWatch)[0]);
    game.Click("UI_Game_SaleSelect/Bt_Confirm");
    EXPECT_EQ(nConfirmed, 1);
    // The callback runs while the window is still shown, and the window hides after it.
    EXPECT_TRUE(bShownAtConfirm);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_SaleSelect));
    EXPECT_EQ(sales().GetItemNum(kWatch), 1);
}

}  // namespace
