/*
 * Checks the sale stall from both ends: the counter, where goods from the bag are queued and the
 * sale is started and stopped, and the earnings window, which pays out what was sold. The fixture
 * puts one stall on the home site for each test. Goods to be sold are the building's working input
 * and sold goods its working output, so tests fill the output directly to get takings without
 * running a sale. After clicks they compare the window's rows with the bag, the coins and the
 * building's own lists.
 */
#include <gmock/gmock.h>

#include "buildings/building_base.h"
#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "data/text_ids.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/building_window_records.h"
#include "windows/buildings/sale_windows.h"
#include "windows/character/worker_windows.h"

namespace {

constexpr int kTextOpen = 1934;

class SaleWindows : public GameTest {
protected:
    // Gives each test a stall of its own, already bound, so nStall is valid from the first line of
    // a test body.
    SaleWindows() {
        game.ArriveHome();
        nStall = buildings().CreateBuilding(kStall);
        buildings().BindBuilding(nStall, kHome, 1);
    }

    static CBuildingSystem& buildings() { return dynamic_cast<CBuildingSystem&>(*Systems().buildingSystem); }
    static int Me() { return ItemWindows::CurrentCharacter(); }
    static int Coins() { return Containers().GetZCoinNum(Me()); }
    static int InBag(int nItemID) {
        return Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, nItemID);
    }
    static void Grant(int nItemID, int nNum) {
        Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nItemID, nNum, false);
    }
    // Puts an entry among the stall's outputs as a finished sale would leave it, kept apart from
    // earlier entries of the same item.
    void Sold(int nItemID, int nNum) const {
        buildings().GetBuilding(nStall)->AddWorkingOutputData(nItemID, nNum, false);
    }
    // The pay state is set before the worker is assigned, and AddWorker of the worker system has
    // to come before both.
    void Staff(int nWorkerID) const {
        Systems().workerSystem->AddWorker(nWorkerID);
        Systems().workerSystem->GetWorker(nWorkerID)->SetPayState(true);
        buildings().AddWorker(nStall, nWorkerID);
    }
    /// Shown afresh, as walking up to the stall again does.
    void OpenStall() {
        // Hidden first, so that the list of goods is built from what the bag holds now. Tests call
        // this again after granting more goods.
        HideWnd(eUIWnd::UI_Game_BuildingSale);
        game.Step(2);
        ShowWnd(eUIWnd::UI_Game_BuildingSale, sUI_Game_BuildingSale{.nBuildingID = nStall, .nEnum = 1});
        game.Step(3);
    }
    void OpenEarnings() {
        ShowWnd(eUIWnd::UI_Game_BuildingSaleEarn, sUI_Game_BuildingSaleEarn{.nBuildingID = nStall});
        game.Step(3);
    }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
    // Gives the item ids in the order of the rows, so tests can check the order as well as the
    // contents.
    std::vector<std::uint64_t> GoodsListed() const {
        std::vector<std::uint64_t> listID;
        for (auto* pRow : game.Shown("UI_Game_BuildingSale/ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>())
            listID.push_back(pRow->GetData()->receiptID);
        return listID;
    }
    // Throws when the item is not listed, so a click is never sent to a wrong or null row.
    engine::Node& Goods(int nItemID) const {
        for (auto* pRow : game.Shown("UI_Game_BuildingSale/ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>())
            if (pRow->GetData()->receiptID == static_cast<std::uint64_t>(nItemID)) return pRow->GetNode();
        throw std::runtime_error("not listed");
    }
    // Without an argument this reads the entries on the stall; the overload further down, which
    // takes an item id, puts one there.
    std::vector<CUIBuildingSaleItem*> Queue() const {
        return game.Shown("UI_Game_BuildingSale/ScrollList_Sale").GetAllInChildren<CUIBuildingSaleItem>();
    }
    // Joins the two labels of a row with a space. The first already holds the name and the count,
    // so three pieces of raw meat read as the name followed by x3 +15.
    std::vector<std::string> EarnRows() const {
        std::vector<std::string> listRow;
        for (auto* pRow :
             game.Shown("UI_Game_BuildingSaleEarn/ScrollList_Pay").GetAllInChildren<CUIBuildingSaleEarnItem>())
            listRow.push_back(pRow->m_pLb_Name->GetText() + " " + pRow->m_pLb_Num->GetText());
        return listRow;
    }
    /// Puts goods on the stall through the count picker, taking all that the bag holds.
    void Queue(int nItemID) {
        ClickAndStep(Goods(nItemID));
        // A failed ASSERT leaves only this helper; the test that called it goes on with its next
        // line.
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_PickNumber));
        ClickAndStep("UI_Game_PickNumber/Bt_All");
    }
    static std::string Name(int nItemID) { return FindConfig<sMaterialConfig>(nItemID)->szStringName; }

    int nStall = 0;
};

TEST_F(SaleWindows, TheTakingsAreListedAndPaidFromTheLastEntry) {
    Sold(kRawMeat, 3);
    // Wood lies between the two priced goods, so paying has to remove the entries on both sides of
    // one that stays, without losing its place in the list.
    Sold(kWood, 2);
    Sold(kHoney, 2);
    const int nBefore = Coins();
    OpenEarnings();
    game.Screenshot("sale_earnings");

    EXPECT_FLOAT_EQ(FindWnd<CUI_Game_BuildingSaleEarn>()->Percent(), 1) << "no shopkeeper, no talent";
    // Raw meat brings 3 x 5 = 15 and honey 2 x 9 = 18, 33 together. Wood gets no row.
    EXPECT_THAT(EarnRows(), testing::ElementsAre(Name(kRawMeat) + "x3 +15", Name(kHoney) + "x2 +18"));
    EXPECT_TRUE(game.Sees(Tr(kTextTotal, "+33")));
    EXPECT_FALSE(game.IsShown("UI_Game_BuildingSaleEarn/Bt_Close")) << "left only by taking the coins";

    ClickAndStep("UI_Game_BuildingSaleEarn/Bt_Confirm");

    EXPECT_EQ(Coins(), nBefore + 33);
    EXPECT_TRUE(game.Sees(Tr(kTextTakingsReceived, 33)));
    ASSERT_EQ(buildings().GetWorkingOutputDataList(nStall).size(), 1u) << "wood has no price here and stays";
    EXPECT_EQ(buildings().GetWorkingOutputData(nStall, 0).nConfigID, kWood);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_BuildingSaleEarn));
}

TEST_F(SaleWindows, NothingSoldPaysNothing) {
    const int nBefore = Coins();
    OpenEarnings();
    EXPECT_TRUE(EarnRows().empty());
    EXPECT_TRUE(game.Sees(Tr(kTextTotal, "+0")));
    ClickAndStep("UI_Game_BuildingSaleEarn/Bt_Confirm");
    EXPECT_EQ(Coins(), nBefore);
    // Confirming with nothing sold still reports the takings, as 0.
    EXPECT_TRUE(game.Sees(Tr(kTextTakingsReceived, 0)));
}

TEST_F(SaleWindows, TheShopkeepersTalentRaisesThePriceByADrawAtEachOpening) {
    Staff(kShopkeeper);
    Sold(kHoney, 10);
    // A set keeps equal values once, so its size is the number of different draws.
    std::set<float> setPercent;
    // The window is hidden and not confirmed in each round, so the ten honeys are still there for
    // the next one and for the payment at the end.
    for (int n = 0; n < 12; ++n) {
        OpenEarnings();
        const float fPercent = FindWnd<CUI_Game_BuildingSaleEarn>()->Percent();
        EXPECT_GE(fPercent, 1.05f);
        EXPECT_LT(fPercent, 1.15f);
        setPercent.insert(fPercent);
        // Honey costs 9, so ten of them at a draw of 1.08 make 97.2 and are listed as 97.
        const int nListed = engine::FloorToInt(fPercent * 9.0f * 10.0f);
        EXPECT_THAT(EarnRows(), testing::ElementsAre(fmt::format("{}x10 +{}", Name(kHoney), nListed)));
        HideWnd(eUIWnd::UI_Game_BuildingSaleEarn);
        game.Step(2);
    }
    EXPECT_GT(setPercent.size(), 1u) << "drawn anew each time";

    const int nBefore = Coins();
    OpenEarnings();
    // Read before confirming, so the coins prove that the payment uses the draw the window showed
    // and not a new one.
    const float fPercent = FindWnd<CUI_Game_BuildingSaleEarn>()->Percent();
    ClickAndStep("UI_Game_BuildingSaleEarn/Bt_Confirm");
    EXPECT_EQ(Coins(), nBefore + engine::FloorToInt(fPercent * 90.0f));
}

TEST_F(SaleWindows, TheCounterListsTheBagsGoodsOfItsKindAndQueuesThemUpToItsSlots) {
    // Prices an item under kind 2. The bag will hold it, but a counter opened for kind 1 must
    // leave it out; wood is left out as well.
    AddTableRows(eGameConfigType::BuildingSale, "Id,Enum,Price\n4008,2,6");
    Grant(kRawMeat, 4);
    Grant(kHoney, 2);
    Grant(kWood, 5);
    Grant(4008, 1);
    OpenStall();
    EXPECT_THAT(GoodsListed(), testing::ElementsAre(kRawMeat, kHoney)) << "in table order, of kind 1 only";

    Queue(kRawMeat);
    EXPECT_EQ(InBag(kRawMeat), 0);
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0]->m_pLb_Num->GetText(), "4");
    EXPECT_EQ(Queue()[0]->m_pLb_Price->GetText(), "x5");
    EXPECT_THAT(GoodsListed(), testing::ElementsAre(kHoney));
    // Three slots less the one entry queued so far.
    EXPECT_EQ(game.Shown("UI_Game_BuildingSale/ScrollList_Sale").Get<CScrollList>()->FillCount(), 2)
        << "a filler for each free slot";

    Queue(kHoney);
    // One more raw meat takes a slot of its own and does not join the four already queued. Meat,
    // honey and meat fill all three slots, and the fish finds none.
    Grant(kRawMeat, 1);
    Grant(kFish, 1);
    // Opened again so that the meat and fish just granted appear among the goods.
    OpenStall();
    Queue(kRawMeat);
    game.Screenshot("sale_counter");
    ClickAndStep(Goods(kFish));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_PickNumber)) << "the three slots are taken";
    EXPECT_TRUE(game.Sees(Tr(kTextSlotsFull)));
    EXPECT_EQ(InBag(kFish), 1);
}

TEST_F(SaleWindows, GoodsTakenBackReturnToTheBag) {
    Grant(kRawMeat, 7);
    OpenStall();
    Queue(kRawMeat);

    // Clicking a queued entry asks before it takes the goods back; the bag gets them only after
    // the yes.
    ClickAndStep(Queue()[0]->GetNode());
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    ClickAndStep("UI_Game_TipsWnd/Bt_Yes");

    EXPECT_EQ(InBag(kRawMeat), 7);
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, Name(kRawMeat), 7)));
    EXPECT_TRUE(buildings().GetWorkingInputDataList(nStall).empty());
    EXPECT_TRUE(Queue().empty());
}

TEST_F(SaleWindows, TheSaleStartsWithGoodsAndAShopkeeperWhoStaysWhileItRuns) {
    OpenStall();
    // Neither goods nor a shopkeeper are there yet, and the missing goods are what the message
    // names.
    ClickAndStep("UI_Game_BuildingSale/Bt_Start");
    EXPECT_TRUE(game.Sees(Tr(kTextNothingQueued)));

    Grant(kRawMeat, 2);
    OpenStall();
    Queue(kRawMeat);
    ClickAndStep("UI_Game_BuildingSale/Bt_Start");
    // With goods queued, the missing shopkeeper is the next thing that stops the start.
    EXPECT_TRUE(game.Sees(Tr(kTextNoShopkeeper)));
    EXPECT_FALSE(buildings().IsWorking(nStall));

    Systems().workerSystem->AddWorker(kShopkeeper);
    Systems().workerSystem->GetWorker(kShopkeeper)->SetPayState(true);
    // The logger is hired as someone the picker must not offer first: the test clicks the first
    // row and expects the shopkeeper to be assigned.
    Systems().workerSystem->AddWorker(kLogger);
    ClickAndStep("UI_Game_BuildingSale/Bt_Worker");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_SelectIdleWorker));
    ClickAndStep(
        game.Shown("UI_Game_SelectIdleWorker/ScrollList_Worker").GetInChildren<CUIIdleWorkerItem>()->GetNode());
    EXPECT_THAT(buildings().GetWorkerList(nStall), testing::ElementsAre(kShopkeeper));

    ClickAndStep("UI_Game_BuildingSale/Bt_Start");
    EXPECT_TRUE(buildings().IsWorking(nStall));
    EXPECT_TRUE(game.IsShown("UI_Game_BuildingSale/Bt_Stop"));
    EXPECT_FALSE(game.IsShown("UI_Game_BuildingSale/Bt_Start"));
    EXPECT_TRUE(game.Sees(Tr(kTextOpen)));
    game.Screenshot("sale_open");

    // The same click opened the picker before the sale started; now it may only bring up a
    // message.
    ClickAndStep("UI_Game_BuildingSale/Bt_Worker");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_SelectIdleWorker));
    EXPECT_TRUE(game.Sees(Tr(kTextNoChangeWhileSelling)));

    ClickAndStep("UI_Game_BuildingSale/Bt_Stop");
    EXPECT_FALSE(buildings().IsWorking(nStall));
    // The sale is stopped but the meat has not all been sold, so leaving has to be confirmed.
    // Escape is answered with no, and the close button then with yes.
    game.Press(engine::Key::Escape);
    game.Step(3);
    EXPECT_TRUE(game.Sees(Tr(kTextLeaveClosed))) << "an idle stall with goods asks first";
    ClickAndStep("UI_Game_TipsWnd/Bt_No");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_BuildingSale));
    ClickAndStep("UI_Game_BuildingSale/Bt_Close");
    ClickAndStep("UI_Game_TipsWnd/Bt_Yes");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_BuildingSale));
}

TEST_F(SaleWindows, TakingsWaitingOpenOnTopOfTheCounter) {
    Sold(kHoney, 1);
    // Goes through the building and not through OpenStall, because it is the building that has to
    // open the earnings as well when outputs are waiting.
    buildings().ReqOpearte(nStall);
    game.Step(3);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_BuildingSale));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_BuildingSaleEarn));
    game.Screenshot("sale_takings_on_top");
}

}  // namespace
