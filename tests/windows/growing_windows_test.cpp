/*
 * Checks the windows of the field and the pen themselves: the rows they draw for inputs and
 * products, and the buttons that collect, enlarge and unbind. Each test puts a building into a
 * known state through the building system or the clock, opens its window and compares the rows
 * with that state. Clicks are then followed through to the bag and to the building's outputs. The
 * contents have to be in place before the window opens, except where a test is about how an open
 * window follows a change.
 */
#include "data/text_ids.h"
#include "farming_test.h"

#include "buildings/building_system.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

constexpr int kTextNothingToHarvest = 1503;
constexpr int kTextHarvestAll = 1504;
constexpr int kTextNothingBredYet = 2285;
constexpr int kTextCollectAll = 2284;

class FarmlandWindow : public FarmingTest {
protected:
    void Open(int nBuildingID) {
        ShowWnd(eUIWnd::UI_Game_Farmland, sUI_Game_Farmland{.nBuildingID = nBuildingID});
        game.Step(3);
    }
    /// A field that has borne a round of potatoes and one of corn.
    int HarvestedField() {
        const int nField = Build(kFarmland);
        Put(nField, kPotatoSeed);
        Put(nField, kCornSeed);
        // A potato needs 240 ticks, so 360 bring one harvest of 2 potatoes and leave the second
        // round half grown. The corn has borne once as well, 3 cobs.
        Systems().clockSystem->AddGameTime(360 * kGameSecondsPerTick);
        game.Step();
        return nField;
    }
    std::string CollectLabel() const {
        return game.Shown("SB_Collect/Bt_ButtonConfirm").GetInChildren<engine::Text>()->GetText();
    }
};

TEST_F(FarmlandWindow, ShowsEachCropThenOneAddRowAndFillsTheRestOfThePlots) {
    // Rows and fillers together make up the plots of the level: 2 crops, 1 add row and 3 fillers
    // are the 6 of level 2, while 1 add row and 1 filler are the 2 of level 0. A full field has no
    // add row.
    struct Case {
        int nLevel;
        std::vector<int> listSeed;
        int nRows;
        bool bAddRow;
        int nFillers;
    };
    for (const Case& tried : {Case{0, {}, 1, true, 1}, Case{0, {kPotatoSeed, kCornSeed}, 2, false, 0},
                              Case{2, {kPotatoSeed, kCornSeed}, 3, true, 3}}) {
        // Names the case in a failure by level and number of seeds: level 2 with two seeds is
        // traced as 22.
        SCOPED_TRACE(tried.nLevel * 10 + static_cast<int>(tried.listSeed.size()));
        const int nField = Build(kFarmland, tried.nLevel + 1);
        buildings().SetBuildingLevel(nField, tried.nLevel);
        for (const int nSeed : tried.listSeed) Put(nField, nSeed);
        Open(nField);

        const auto listPlace = Places();
        ASSERT_EQ(std::ssize(listPlace), tried.nRows);
        // The add row comes last and is told by its id of -1; in a full field the last row is a
        // crop with an index of its own.
        EXPECT_EQ(listPlace.back().nReceiptID == -1, tried.bAddRow);
        EXPECT_EQ(listPlace.back().bShowPanel_Empty, tried.bAddRow);
        EXPECT_EQ(Fillers(), tried.nFillers);
        HideWnd(eUIWnd::UI_Game_Farmland);
    }
}

TEST_F(FarmlandWindow, FollowsTheGrowthOnTheClockAndShowsTheSpeedUp) {
    const int nField = Build(kFarmland);
    Put(nField, kPotatoSeed);
    Put(nField, kCornSeed);
    // Speeds up index 1 only, so the potato at index 0 keeps its plain rate of 1/240 a tick for
    // the sums below.
    buildings().SpeedUpInputData(nField, 1, 50, Systems().clockSystem->GetGameTimeReal().seconds() + 3000);
    Open(nField);
    game.Screenshot("buildings/farmland");
    EXPECT_EQ(Places()[0].szSpeedUp, "");
    EXPECT_EQ(Places()[1].szSpeedUp, "+50%");
    EXPECT_EQ(game.Shown("Lb_BuildingTitle").Get<engine::Text>()->GetText(), "农田");
    EXPECT_TRUE(game.Sees("种下一次，就能一直收获。"));

    Tick(24);

    // The window is told of a tick before the field grows on it.
    EXPECT_FLOAT_EQ(Places()[0].fProgress, 23.0f / 240);
    // The same lag seen from the building: after 24 ticks it holds 24/240 while the row still
    // shows 23/240.
    EXPECT_FLOAT_EQ(Places()[0].fProgress, buildings().GetWorkingInputData(nField, 0).fProgress - 1.0f / 240);
    EXPECT_FLOAT_EQ(game.Shown("ScrollList_Input").GetAllInChildren<engine::Slider>()[0]->GetValue(),
                    Places()[0].fProgress);
    HideWnd(eUIWnd::UI_Game_Farmland);
    // These 24 ticks pass with the window hidden; a row that still followed the clock would have
    // moved on from 23/240.
    Tick(24);
    // Rows of a hidden window are inactive, so the search has to include those to find them.
    const auto listHidden =
        FindWnd<CUI_Game_Farmland>()->GetRootNode()->GetAllInChildren<CUIBreedInputItem>(engine::Inactive::Include);
    EXPECT_FLOAT_EQ(listHidden[0]->GetData()->fProgress, 23.0f / 240) << "not followed once closed";
}

TEST_F(FarmlandWindow, LeavesOutACropWithoutItsRowButKeepsTheIndicesOfTheOthers) {
    const int nField = Build(kFarmland);
    buildings().SetBuildingLevel(nField, 1);
    // The hen takes index 0 of the field's inputs but has no row among the crops, so the window
    // draws nothing for it.
    buildings().AddWorkingInputData(nField, kHen, 1, -1);
    Put(nField, kCornSeed);
    Open(nField);
    const auto listPlace = Places();
    ASSERT_EQ(listPlace.size(), 2u);
    // The corn is the first row drawn and yet carries 1, its index in the building. An id counted
    // from the rows would make a click act on the hen's plot.
    EXPECT_EQ(listPlace[0].nReceiptID, 1);
    EXPECT_EQ(listPlace[1].nReceiptID, -1);
}

TEST_F(FarmlandWindow, TakesOneProductRowAtATimeIntoTheBag) {
    const int nField = HarvestedField();
    Open(nField);
    EXPECT_THAT(ProductCounts(), ElementsAre(2, 3));

    // Index 1 is the corn, so the 2 potatoes have to stay in the field and in the list.
    ClickAndStep(Product(1));

    EXPECT_EQ(BagCount(kCorn), 3);
    EXPECT_EQ(BagCount(kPotato), 0);
    EXPECT_THAT(Outputs(nField), ElementsAre(Pair(kPotato, 2)));
    EXPECT_THAT(ProductCounts(), ElementsAre(2));
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, "玉米", 3)));
}

TEST_F(FarmlandWindow, CollectsAllProductsWithATipEachAndClearsThoseWithoutAnItemRow) {
    const int nField = HarvestedField();
    // The output is added through the concrete class, reached by a cast of the reference, which
    // throws if the system is of another type. No item has the id 99999.
    dynamic_cast<CBuildingSystem&>(buildings()).GetBuilding(nField)->AddWorkingOutputData(99999, 4, false);
    Open(nField);
    EXPECT_EQ(CollectLabel(), Tr(kTextHarvestAll));
    EXPECT_THAT(ProductCounts(), ElementsAre(2, 3)) << "no row for the unknown product";

    ClickAndStep("SB_Collect/Bt_ButtonConfirm");

    EXPECT_EQ(BagCount(kPotato), 2);
    EXPECT_EQ(BagCount(kCorn), 3);
    // The unknown product is removed with the others although nothing can be put in the bag for
    // it; otherwise the field would never count as empty.
    EXPECT_THAT(Outputs(nField), IsEmpty());
    EXPECT_THAT(ProductCounts(), IsEmpty());
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, "土豆", 2)));
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, "玉米", 3)));

    // With the outputs gone the same button only gives the tip that there is nothing to harvest.
    ClickAndStep("SB_Collect/Bt_ButtonConfirm");
    EXPECT_TRUE(game.Sees(Tr(kTextNothingToHarvest)));
}

TEST_F(FarmlandWindow, ShowsTheSeedOrTheProductBesideTheRowWhileHeld) {
    const int nField = HarvestedField();
    Open(nField);

    HoldOn(Place(0));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    EXPECT_TRUE(game.Sees("土豆种块"));
    EXPECT_GT(game.PositionOf("UI_Game_FlowInformation/Panel_Infomation").x, game.PositionOf(Place(0)).x)
        << "to the right: the slot is on the window's left";
    // The information lasts only while the pointer is held, and the release must not be taken for
    // a click on the row.
    game.ReleasePointer();
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FarmlandSelectItem)) << "a long press is no click";

    HoldOn(Product(0));
    EXPECT_TRUE(game.Sees("饱食+6，烤过以后顶饱得多。"));
    game.ReleasePointer();
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    // Holding a product row shows it without taking it, so both counts are unchanged.
    EXPECT_THAT(Outputs(nField), ElementsAre(Pair(kPotato, 2), Pair(kCorn, 3)));
}

TEST_F(FarmlandWindow, EnlargesForItsPriceAndHidesTheUpgradeAtTheLastLevel) {
    const int nField = Build(kFarmland);
    // Pays for both enlargements together: none of the 12 planks is left at the end.
    Give(kPlank, 12);
    Give(kCompost, 1);
    Give(5105, 1);
    Open(nField);
    auto* pGrid = game.Shown("ScrollList_Input/Items").Get<engine::GridLayout>();
    const engine::Node& panel = game.Shown("Panel_Upgrade");
    // The list keeps room below its last row for the upgrade panel that lies over it, the panel's
    // height and 12 more.
    EXPECT_FLOAT_EQ(pGrid->padding.bottom, panel.FindRect()->Size().y + 12);

    for (int nLevel = 1; nLevel <= 2; ++nLevel) {
        ClickAndStep("Bt_Upgrade");
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
        game.Click("Panel_SliderButton/Bt_ButtonConfirm");
        game.Pass(1.5f);
        EXPECT_EQ(buildings().GetBuildingLevel(nField), nLevel);
    }
    EXPECT_EQ(Places().size(), 1u);
    // The add row and five fillers make the six plots.
    EXPECT_EQ(Fillers(), 5) << "six plots at level 2";
    EXPECT_FALSE(game.IsShown("Panel_Upgrade"));
    // With the panel hidden at the last level, the room kept for it is given back.
    EXPECT_FLOAT_EQ(pGrid->padding.bottom, 0);
    EXPECT_EQ(BagCount(kPlank), 0);
}

TEST_F(FarmlandWindow, AsksBeforeTakingTheFieldOffItsPointWithEverythingInIt) {
    const int nField = HarvestedField();
    Open(nField);
    ClickAndStep("Bt_UnBind");
    ClickAndStep("UI_Game_TipsWnd/Bt_No");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Farmland));
    // After a no the field still stands on point 1 of the home map.
    EXPECT_EQ(buildings().GetBuildingID(kHome, 1), nField);

    ClickAndStep("Bt_UnBind");
    ClickAndStep("UI_Game_TipsWnd/Bt_Yes");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Farmland));
    EXPECT_THAT(buildings().GetUnBindBuildingAll(), ElementsAre(nField));
    // Unbinding takes the field off its point but leaves its two crops and two products inside it.
    EXPECT_EQ(Inputs(nField).size(), 2u);
    EXPECT_EQ(Outputs(nField).size(), 2u);
}

TEST_F(FarmlandWindow, ClosesWithEscapeAndTheCloseButton) {
    const int nField = Build(kFarmland);
    // The second round also shows that a window closed by Escape opens again for the same field.
    for (const bool bEscape : {true, false}) {
        Open(nField);
        if (bEscape)
            game.Press(engine::Key::Escape);
        else
            ClickAndStep("UI_Game_Farmland/Bt_Close");
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Farmland));
    }
}

class BreedWindow : public FarmingTest {
protected:
    void Open(int nBuildingID) {
        ShowWnd(eUIWnd::UI_Game_Breed, sUI_Game_Breed{.nBuildingID = nBuildingID});
        game.Step(3);
    }
};

TEST_F(BreedWindow, ShowsTheAnimalsWithoutADescriptionAndCollectsWhatTheyGave) {
    const int nPen = Build(kPen);
    Put(nPen, kHen);
    Open(nPen);
    EXPECT_FALSE(game.IsShown("Lb_BuildingDesc"));
    EXPECT_EQ(game.Shown("SB_Collect/Bt_ButtonConfirm").GetInChildren<engine::Text>()->GetText(), Tr(kTextCollectAll));
    const auto listPlace = Places();
    // One hen and the add row: a pen of level 0 has two places.
    ASSERT_EQ(listPlace.size(), 2u);
    EXPECT_EQ(listPlace[0].szIcon, "icon_hen.png");
    EXPECT_EQ(listPlace[0].szSpeedUp, "");
    EXPECT_EQ(listPlace[1].nReceiptID, -1);

    // Clicked before anything is laid, which gives the pen's own tip and not the field's.
    ClickAndStep("SB_Collect/Bt_ButtonConfirm");
    EXPECT_TRUE(game.Sees(Tr(kTextNothingBredYet)));

    // The hen lays her second egg by tick 361, so the single product row counts 2.
    Tick(361);
    game.Screenshot("buildings/breed");
    EXPECT_THAT(ProductCounts(), ElementsAre(2));
    HoldOn(Place(0));
    EXPECT_TRUE(game.Sees("放进畜栏就会下蛋。"));
    game.ReleasePointer();
    ClickAndStep("SB_Collect/Bt_ButtonConfirm");
    EXPECT_EQ(BagCount(kEgg), 2);
    EXPECT_THAT(Outputs(nPen), IsEmpty());
}

TEST_F(BreedWindow, OpensTheSwapPopupOnAStockedPlaceAndRefreshesWhenItCloses) {
    const int nPen = Build(kPen);
    Put(nPen, kHen);
    Open(nPen);

    ClickAndStep(Place(0));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_BreedSelectFertilizer));
    // Added behind the popup, so the pen's window learns of the goat only by refreshing when the
    // popup closes.
    buildings().AddWorkingInputData(nPen, kGoat, 1, -1);
    game.Press(engine::Key::Escape);
    game.Step(2);

    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_BreedSelectFertilizer));
    // Hen and goat fill both places, so the goat's row stands where the add row was.
    ASSERT_EQ(Places().size(), 2u);
    EXPECT_EQ(Places()[1].szIcon, "icon_goat.png");
}

}  // namespace
